/*
 * Extracts, creates and inspects zip archives through libzip. Extraction opens an archive from a
 * file or from memory and runs one shared loop, which maps each entry name to a path under the
 * target folder before it writes anything. Creation gathers the file list, registers the files and
 * produces the archive on closing. Handles are held by owning pointers, so an exception releases
 * them, and libzip failures are thrown as ZipError.
 */
#include "LumoFramework/Scripts/Tools/ZipUtility.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <zip.h>

namespace fs = std::filesystem;

namespace Lumo
{

namespace
{

constexpr size_t kBufferSize = 4096;

// Discarding closes the archive without saving, which suits readers as well as a half-built
// archive left by an exception.
struct ZipDiscard
{
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

std::string CodeMessage(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string before the error object, which owns the text, is released.
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    return message;
}

ZipPtr OpenFile(const std::string& path, int flags)
{
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), flags, &code);
    if (!zip)
        throw ZipError("cannot open " + path + ": " + CodeMessage(code));
    return ZipPtr(zip);
}

// The archive reads `data` in place: it must outlive the returned handle.
ZipPtr OpenMemory(std::span<const uint8_t> data)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays with the caller.
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip)
    {
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        // An opened archive takes over the source; after a failed opening it is still owned here.
        if (source)
            zip_source_free(source);
        throw ZipError("cannot open the archive: " + message);
    }
    zip_error_fini(&error);
    return ZipPtr(zip);
}

struct ZipFileClose
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;

// The entry handle belongs to the open archive, so it must be closed before the archive is.
ZipFilePtr OpenEntry(zip_t* zip, zip_uint64_t index, const std::string& name)
{
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file)
        throw ZipError("cannot read " + name + ": " + zip_strerror(zip));
    return ZipFilePtr(file);
}

void WriteEntry(zip_t* zip, zip_uint64_t index, const std::string& name, int64_t size, const std::string& target,
                const ZipUtility::Progress& progress)
{
    ZipFilePtr file = OpenEntry(zip, index, name);
    // Archives need not list their folders, so the parent is created for each file.
    fs::create_directories(fs::path(target).parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
        throw ZipError("cannot write " + target);
    std::array<char, kBufferSize> buffer;
    int64_t processed = 0;
    for (;;)
    {
        const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
        if (read < 0)
            throw ZipError("cannot read " + name + ": " + zip_file_strerror(file.get()));
        if (read == 0)
            break;
        out.write(buffer.data(), static_cast<std::streamsize>(read));
        processed += read;
        // `size` is 0 when the archive does not state it. An empty file gives no process call,
        // only the completed one.
        if (progress.onProcess)
            progress.onProcess(processed, size);
    }
    // Closing flushes the last bytes, so a write error such as a full disk may only show in the
    // check after it.
    out.close();
    if (!out)
        throw ZipError("cannot write " + target);
    if (progress.onCompletedFile)
        progress.onCompletedFile();
}

void ExtractAll(zip_t* zip, const std::string& root, const std::string& password, const ZipUtility::Progress& progress)
{
    // Must come before any entry is opened, since opening an encrypted entry uses this default
    // password.
    if (!password.empty() && zip_set_default_password(zip, password.c_str()) != 0)
        throw ZipError(std::string("cannot set the password: ") + zip_strerror(zip));
    fs::create_directories(root);
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t stat;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            throw ZipError(std::string("damaged archive: ") + zip_strerror(zip));
        const std::string name = stat.name;
        std::string target;
        // An unsuitable name skips only that entry, while a damaged archive stops the extraction.
        // Files written before that remain.
        if (!ZipUtility::ResolveEntryPath(root, name, target))
        {
            Log::w("[ZipUtility] entry skipped, it would leave the folder: " + name);
            continue;
        }
        // A trailing slash marks a folder entry. With createFolders off, only folders that hold
        // files appear.
        if (name.ends_with('/') || name.ends_with('\\'))
        {
            if (progress.createFolders)
                fs::create_directories(target);
            continue;
        }
        const int64_t size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<int64_t>(stat.size) : 0;
        WriteEntry(zip, static_cast<zip_uint64_t>(i), name, size, target, progress);
    }
}

} // namespace

bool ZipUtility::ResolveEntryPath(const std::string& root, const std::string& name, std::string& target)
{
    std::string entry = name;
    // Done first, so the checks below also see parts separated by backslashes.
    std::replace(entry.begin(), entry.end(), '\\', '/');
    if (entry.empty() || entry.front() == '/' || (entry.size() >= 2 && entry[1] == ':'))
        return false;
    // Compares whole parts, so "a..b" is accepted and "a/../b" is not, even though it would stay
    // inside.
    for (const fs::path& part : fs::path(entry))
        if (part == "..")
            return false;
    std::string base = fs::absolute(fs::path(root)).lexically_normal().string();
    // Without the slash, the prefix "/data/out" would also match "/data/outer".
    if (!base.ends_with('/'))
        base += '/';
    const std::string full = (fs::path(base) / entry).lexically_normal().string();
    // The length test refuses names such as "." that resolve to the folder itself. `target` is
    // left untouched on refusal.
    if (!full.starts_with(base) || full.size() <= base.size())
        return false;
    target = full;
    return true;
}

void ZipUtility::Unzip(std::span<const uint8_t> data, const std::string& extractToPath, const std::string& password,
                       const Progress& progress)
{
    ZipPtr zip = OpenMemory(data);
    // Extraction finishes before the call returns, so `data` is needed only that long.
    ExtractAll(zip.get(), extractToPath, password, progress);
}

void ZipUtility::Unzip(const std::string& zipPath, const std::string& extractToPath, const std::string& password,
                       const Progress& progress)
{
    ZipPtr zip = OpenFile(zipPath, ZIP_RDONLY);
    ExtractAll(zip.get(), extractToPath, password, progress);
}

void ZipUtility::Zip(const std::string& sourcePath, const std::string& zipPath, const std::string& password)
{
    const fs::path source(sourcePath);
    std::vector<std::pair<fs::path, std::string>> files;
    if (fs::is_directory(source))
    {
        // Only regular files are listed, so empty folders are not stored. "src/a/b.txt" under
        // "src" gets the name "a/b.txt".
        for (const fs::directory_entry& item : fs::recursive_directory_iterator(source))
            if (item.is_regular_file())
                files.emplace_back(item.path(), fs::relative(item.path(), source).generic_string());
        // Directory iteration has no fixed order; sorting by name gives a repeatable entry order.
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    else
        files.emplace_back(source, source.filename().string());

    // Opened after the list is complete. Existing content of the archive is dropped.
    ZipPtr zip = OpenFile(zipPath, ZIP_CREATE | ZIP_TRUNCATE);
    const std::time_t now = std::time(nullptr);
    for (auto& [path, name] : files)
    {
        std::replace(name.begin(), name.end(), '\\', '/');
        // Only registers the file from start to end; its content is read in zip_close, so it must
        // stay in place until then.
        zip_source_t* data = zip_source_file(zip.get(), path.c_str(), 0, -1);
        const zip_int64_t index =
            data ? zip_file_add(zip.get(), name.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            // A successful add hands the source to the archive; after a failed one it must be
            // freed here.
            if (data)
                zip_source_free(data);
            throw ZipError("cannot add " + path.string() + ": " + zip_strerror(zip.get()));
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip.get(), entry, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_mtime(zip.get(), entry, now, 0) != 0 ||
            (!password.empty() && zip_file_set_encryption(zip.get(), entry, ZIP_EM_AES_256, password.c_str()) != 0))
            throw ZipError("cannot set up " + name + ": " + zip_strerror(zip.get()));
    }
    if (zip_close(zip.get()) != 0)
        throw ZipError("cannot write " + zipPath + ": " + zip_strerror(zip.get()));
    // A successful close has freed the handle, so it must not be discarded too. After a failed
    // close the handle is still valid and the pointer discards it.
    zip.release();
}

// Folder entries count as well, so this can exceed the number of files.
int64_t ZipUtility::CountEntries(const std::string& zipPath)
{
    ZipPtr zip = OpenFile(zipPath, ZIP_RDONLY);
    return zip_get_num_entries(zip.get(), 0);
}

std::vector<std::string> ZipUtility::EntryNames(const std::string& zipPath)
{
    ZipPtr zip = OpenFile(zipPath, ZIP_RDONLY);
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name)
            throw ZipError("cannot read the name of entry " + std::to_string(i) + " of " + zipPath);
        // The archive owns the name, so it is copied before the archive closes.
        names.emplace_back(name);
    }
    return names;
}

std::vector<uint8_t> ZipUtility::ReadFirstEntry(std::span<const uint8_t> data)
{
    ZipPtr zip = OpenMemory(data);
    if (zip_get_num_entries(zip.get(), 0) < 1)
        throw ZipError("the archive is empty");
    // Declared after the archive, so it is destroyed first, as the entry handle requires.
    ZipFilePtr file = OpenEntry(zip.get(), 0, "the first entry");
    std::vector<uint8_t> bytes;
    std::array<char, kBufferSize> buffer;
    for (;;)
    {
        const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
        if (read < 0)
            throw ZipError(std::string("cannot read the first entry: ") + zip_file_strerror(file.get()));
        // An entry without content gives an empty vector, unlike an archive without entries, which
        // throws.
        if (read == 0)
            return bytes;
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + read);
    }
}

} // namespace Lumo
