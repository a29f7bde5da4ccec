/*
 * Turns a verified update into a journal of file moves and record lines, and carries that journal
 * out later. Stage checks its text with the parser CompleteJournal uses, so a journal it writes
 * can be read back. CompletePending handles each journal found under the staging root on its own.
 * The moves run in journal order, the records follow the last move, and the staging folder goes
 * last, taking the journal with it, so that an interrupted run can be repeated.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateInstaller.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace Lumo
{

namespace fs = std::filesystem;

namespace
{

constexpr const char* kStagingRoot = "update/";

struct Journal
{
    std::vector<ResUpdateInstaller::Move> moves;
    std::vector<ResUpdateRecord::RecordCell> records;
};

std::optional<Journal> ParseJournal(const std::string& text)
{
    Journal journal;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.starts_with("M\t"))
        {
            // The search starts past "M\t", so it finds the tab between the two paths:
            // "M\ta/b\tc/d" gives "a/b" and "c/d".
            const size_t tab = line.find('\t', 2);
            if (tab == std::string::npos)
                return std::nullopt;
            ResUpdateInstaller::Move move{line.substr(2, tab - 2), line.substr(tab + 1)};
            // Both paths are later joined to folders and renamed, so one bad name rejects the
            // journal, not just its line.
            if (!AssetDataPackage::IsValidBundleName(move.stagedPath) ||
                !AssetDataPackage::IsValidBundleName(move.resourcePath))
                return std::nullopt;
            journal.moves.push_back(std::move(move));
        }
        else if (line.starts_with("R\t"))
        {
            std::optional<ResUpdateRecord::RecordCell> cell = ResUpdateRecord::Parse(line.substr(2));
            if (!cell)
                return std::nullopt;
            journal.records.push_back(std::move(*cell));
        }
        else if (!line.empty())
            return std::nullopt;
    }
    return journal;
}

// Writes `text` to a temporary file, flushes it to disk and renames it over `path`.
bool WriteAtomically(const std::string& path, const std::string& text)
{
    // The temporary file sits beside the target, which keeps the rename within one file system.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it is written out, so the flush has to come before the
        // stream is tested.
        out.flush();
        if (!out)
            return false;
    }
    // The stream gives no file descriptor, so the closed file is opened again for fsync. The
    // contents should reach the disk before the rename, or a power loss could leave the journal's
    // name on an incomplete file.
    if (FILE* file = std::fopen(temp.c_str(), "rb"))
    {
        ::fsync(::fileno(file));
        std::fclose(file);
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

constexpr const char* kPreviousFolder = "previous/";

// Moves the staged file into the resource folder, the file it replaces into the staging folder's "previous/".
bool MoveIn(const fs::path& staging, const fs::path& resFolder, const ResUpdateInstaller::Move& move)
{
    std::error_code ec;
    const fs::path to = resFolder / move.resourcePath;
    // The replaced file keeps its resource path below "previous/", which is how MoveBack finds it
    // again.
    const fs::path previous = staging / kPreviousFolder / move.resourcePath;
    fs::create_directories(to.parent_path(), ec);
    if (fs::exists(to, ec))
    {
        // The next call overwrites ec, so a folder that could not be created shows up as a failed
        // rename.
        fs::create_directories(previous.parent_path(), ec);
        fs::rename(to, previous, ec);
        if (ec)
            return false;
    }
    fs::rename(staging / move.stagedPath, to, ec);
    if (ec)
    {
        // Returns the file set aside above. If there was none, this rename has nothing to move and
        // its error is ignored.
        fs::rename(previous, to, ec);
        return false;
    }
    return true;
}

void MoveBack(const fs::path& staging, const fs::path& resFolder, const ResUpdateInstaller::Move& move)
{
    std::error_code ec;
    const fs::path to = resFolder / move.resourcePath;
    // The new file goes back to staging first: this frees the path for the previous file and lets
    // the next start find the move's source again.
    fs::rename(to, staging / move.stagedPath, ec);
    const fs::path previous = staging / kPreviousFolder / move.resourcePath;
    // A bundle that replaced nothing has no previous copy, and its path is then left empty.
    if (fs::exists(previous, ec))
        fs::rename(previous, to, ec);
}

} // namespace

std::string ResUpdateInstaller::StagingFolder(const std::string& packageName)
{
    return PathHelper::persistentDownloadCachePath() + kStagingRoot + packageName + "/";
}

bool ResUpdateInstaller::HasPending(const std::string& packageName)
{
    // The journal alone marks a pending install; staged files without one do not count.
    return IOHelper::IsFileExist(StagingFolder(packageName) + kJournalName);
}

bool ResUpdateInstaller::Stage(const std::string& packageName, const std::vector<Move>& moves,
                               const std::vector<ResUpdateRecord::RecordCell>& records)
{
    std::string text;
    for (const Move& move : moves)
        text += "M\t" + move.stagedPath + "\t" + move.resourcePath + "\n";
    // Format ends each record with its own newline, so none is added here, unlike for the moves.
    for (const ResUpdateRecord::RecordCell& cell : records)
        text += "R\t" + ResUpdateRecord::Format(cell);
    // Parsing the finished text applies the path checks before anything is written, so a refused
    // update leaves no new journal.
    if (!ParseJournal(text))
    {
        Engine::Debug::LogError("[ResUpdate] refused to stage an update with an unsafe path: " + packageName);
        return false;
    }
    if (!WriteAtomically(StagingFolder(packageName) + kJournalName, text))
    {
        Engine::Debug::LogError("[ResUpdate] cannot write the install journal of " + packageName);
        return false;
    }
    return true;
}

void ResUpdateInstaller::CompletePending()
{
    // The journals are gathered before the first is completed, because completing one removes its
    // folder from the tree being searched.
    std::vector<std::string> journals;
    PathHelper::GetFileInFolder(PathHelper::persistentDownloadCachePath() + kStagingRoot, kJournalName, &journals);
    for (const std::string& journal : journals)
        CompleteJournal(journal);
}

void ResUpdateInstaller::CompleteJournal(const std::string& journalPath)
{
    const fs::path staging = fs::path(journalPath).parent_path();
    std::optional<std::string> text = IOHelper::ReadFile(journalPath);
    std::optional<Journal> journal = text ? ParseJournal(*text) : std::nullopt;
    std::error_code ec;
    if (!journal)
    {
        Engine::Debug::LogError("[ResUpdate] dropped a damaged install journal: " + journalPath);
        fs::remove_all(staging, ec);
        return;
    }
    const fs::path resFolder = PathHelper::persistentDataPath4Res();
    // Points into journal->moves, which must not change while these pointers are in use.
    std::vector<const Move*> done;
    for (const Move& move : journal->moves)
    {
        if (!fs::exists(staging / move.stagedPath, ec))
            continue; // moved by an earlier, interrupted start
        if (!MoveIn(staging, resFolder, move))
        {
            // Back to the previous files; the journal stays for the next start.
            for (auto it = done.rbegin(); it != done.rend(); ++it)
                MoveBack(staging, resFolder, **it);
            Engine::Debug::LogError("[ResUpdate] cannot install " + move.resourcePath + ", kept the previous files");
            return;
        }
        done.push_back(&move);
    }
    // Records wait for the moves, so a failed install records nothing. If the start is interrupted
    // before the folder is removed, the next one skips the finished moves and appends the same
    // records again; ResUpdateRecord::Load keeps one per bundle, so the repeat does no harm.
    ResUpdateRecord::Append(journal->records);
    fs::remove_all(staging, ec);
    Log::i("[ResUpdate] installed " + std::to_string(journal->records.size()) + " updated bundles");
}

} // namespace Lumo
