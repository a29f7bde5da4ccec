/*
 * Builds a zip archive on disk from name and content pairs in memory through libzip, and throws
 * std::runtime_error when it cannot be created, filled or written.
 */
#pragma once
// Writes small zip files (asset bundles) for tests, entries in the given order.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

namespace TestSupport
{

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

inline void WriteZip(const std::string& path, const ZipEntries& entries)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot create " + path);
    for (const auto& [name, bytes] : entries)
    {
        // The final 0 leaves the bytes owned by entries. libzip reads them only in zip_close(), so
        // they must stay alive until then.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
        {
            // libzip takes over the source only when the add succeeds.
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name + " to " + path);
        }
    }
    if (zip_close(zip) != 0)
    {
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(zip);
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace TestSupport
