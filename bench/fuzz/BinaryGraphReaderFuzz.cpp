// Feeds arbitrary bytes to the bundle-table graph reader: it must either return a record or throw
// BinaryGraphError; any other exception, crash, leak or sanitizer report is a finding.
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        Lumo::BinaryGraphReader::Read(std::span<const uint8_t>(data, size));
    }
    catch (const Lumo::BinaryGraphError&)
    {
    }
    return 0;
}
