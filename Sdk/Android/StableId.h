#pragma once
// An identifier that stays the same across calls and restarts: made at random on first use and kept in a small
// file. Device ids have Android's ANDROID_ID form (16 lower-case hexadecimal digits); advertising ids the
// hyphenated lower-case UUID form (version 4). A file that holds anything else is outside input: it is replaced by
// a new id, with one log line. The file is written atomically (temporary file, fsync, rename).
// Thread-safe (the advertising-id reader answers on its own thread).
#include <mutex>
#include <string>

namespace Sdk
{

class StableId
{
public:
    enum class Form
    {
        Hex16,
        Uuid,
    };

    StableId(std::string path, Form form) : m_Path(std::move(path)), m_Form(form) {}

    std::string Get();

    static std::string Generate(Form form);
    static bool IsValid(const std::string& id, Form form);

private:
    std::string m_Path;
    Form m_Form;
    std::mutex m_Mutex;
    std::string m_Id;
};

} // namespace Sdk
