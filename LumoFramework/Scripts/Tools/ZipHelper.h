#pragma once
// Gzip and Base64 of texts and text files. Failures (text that is not Base64 or not gzip data, a file that cannot
// be read or written) throw to the caller.
//
// Decisions:
// - Decompressed output is capped at 64 MiB, so a small hostile text cannot expand without bound.
// Any thread.
#include <string>

namespace Lumo
{

class ZipHelper
{
public:
    static constexpr size_t kMaxInflatedSize = 64u << 20;

    static std::string ZipStr(const std::string& str);
    static std::string DeZipStr(const std::string& str);
    static void ZipFile(const std::string& path);
    static void DeZipFile(const std::string& path);
};

} // namespace Lumo
