// Composite format text against a fixed set of arguments of every kind; only FormatException may leave.
#include "Engine/Events/Args.h"
#include "FuzzSupport.h"
#include "LumoFramework/Scripts/Tools/StringFormat.h"

#include <any>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = Fuzz::Text(data, size);
    // Eight arguments, so indices 0 to 7 resolve. The int64 does not fit in 32 bits, and the
    // string holds a two-byte UTF-8 character, so its byte and character counts differ.
    const Engine::Args args(-7, 1234.5678, std::string("t\xC3\xA9xt"), true, 0.1f, std::uint8_t{200},
                            std::int64_t{-9000000000}, 'c');
    try
    {
        Lumo::StringFormat::Format(text, args);
    }
    catch (const Lumo::FormatException&)
    {
    }
    // Here the whole input is the format of a single value. The unsigned one is 2^64 - 1, above
    // the int64 maximum.
    for (const std::any& value : {std::any(-1e300), std::any(std::uint64_t{18446744073709551615u})})
    {
        try
        {
            Lumo::StringFormat::FormatValue(value, text);
        }
        catch (const Lumo::FormatException&)
        {
        }
    }
    try
    {
        Lumo::StringFormat::RequiredArgumentCount(text);
    }
    catch (const Lumo::FormatException&)
    {
    }
    return 0;
}
