#pragma once
// Puts a verified update into use at the next start, all or nothing. An update downloads and checks every file in
// its staging folder under the download cache; Stage then writes the folder's journal ("install.pending": one line
// per file to move into the resource folder, then the record lines), atomically, and nothing more. At the next
// start, before the asset-bundle table is read, CompletePending moves the journal's files into the resource folder
// (bundles first, the table last), appends the record lines and removes the staging folder.
//
// Decisions:
// - Files in use are never replaced while the game runs: a bundle loaded after the update and before the restart
//   is still the previous one, under the previous table, so no run mixes a new bundle with an old table.
// - Each replaced file is kept in the staging folder's "previous/" until the moves are done; a move that fails puts
//   back every file moved so far and keeps the journal for the next start.
// - A start interrupted halfway through CompletePending finishes the moves at the following start (a move whose
//   source is gone was done), so the files in use are either the previous set or the new one once the table moves.
// - Journal paths are relative (staging folder, resource folder) and checked like bundle names; a journal with a
//   bad line is dropped whole, with its staging folder, and the previous files stay in use.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateRecord.h"

#include <string>
#include <utility>
#include <vector>

namespace Lumo
{

class ResUpdateInstaller
{
public:
    static constexpr const char* kJournalName = "install.pending";

    struct Move
    {
        std::string stagedPath;   // relative to the staging folder
        std::string resourcePath; // relative to the resource folder
    };

    // The staging folder of one package, below the download cache.
    static std::string StagingFolder(const std::string& packageName);
    static bool HasPending(const std::string& packageName);
    static bool Stage(const std::string& packageName, const std::vector<Move>& moves,
                      const std::vector<ResUpdateRecord::RecordCell>& records);
    static void CompletePending();

private:
    static void CompleteJournal(const std::string& journalPath);
};

} // namespace Lumo
