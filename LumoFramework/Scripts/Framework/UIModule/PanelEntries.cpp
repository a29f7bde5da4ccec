/*
 * Entries move between an open list with a matching id map and a cached list, while the requests
 * inside each entry decide whom it is shown for. Any change to an entry's requests that can alter
 * the choice ends in SelectNextMaster, which sets both the chosen master and the sort key. A
 * master of -1 means no request is left; the DropMaster calls report such entries, and removing
 * them is up to the caller. Adding or removing an open entry raises the list-changed flag until it
 * is cleared.
 */
#include "LumoFramework/Scripts/Framework/UIModule/PanelEntries.h"

#include "Engine/Core/Debug.h"

#include <algorithm>

namespace Lumo
{

PanelInfoPtr PanelEntries::Take(int uiID, bool singleton)
{
    PanelInfoPtr entry;
    for (auto it = m_CachedPanelList.rbegin(); it != m_CachedPanelList.rend(); ++it)
        if ((*it)->m_UIID == uiID)
        {
            entry = *it;
            // A reverse iterator's base() points one element past it, so the iterator is advanced
            // first to erase the entry just found.
            m_CachedPanelList.erase(std::next(it).base());
            break;
        }
    if (!entry)
    {
        if (singleton)
            if (PanelInfoPtr open = FindOpen(uiID))
                return open;
        // Ids are incremented before use, so the first is 1; 0 and below stay free to mean no
        // master. A cached entry keeps the id it had.
        entry = std::make_shared<PanelInfo>(++m_NextPanelID, uiID);
    }
    // A cached entry that is also open must not enter the list twice, as both list and map would
    // then disagree about it.
    if (m_ActivePanelInfoMap.contains(entry->m_PanelID))
    {
        Engine::Debug::LogError("Already Add Panel to Mgr.");
        return entry;
    }
    m_ActivePanelInfoList.push_back(entry);
    m_ActivePanelInfoMap[entry->m_PanelID] = entry;
    m_IsPanelInfoListChange = true;
    return entry;
}

PanelInfoPtr PanelEntries::Find(int panelID) const
{
    auto it = m_ActivePanelInfoMap.find(panelID);
    return it == m_ActivePanelInfoMap.end() ? nullptr : it->second;
}

PanelInfoPtr PanelEntries::FindOpen(int uiID) const
{
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
        if ((*it)->m_UIID == uiID)
            return *it;
    return nullptr;
}

bool PanelEntries::Remove(const PanelInfo& entry)
{
    auto found = m_ActivePanelInfoMap.find(entry.m_PanelID);
    // The pointer is compared as well as the id, so a different record with the same id cannot
    // remove the open one.
    if (found == m_ActivePanelInfoMap.end() || found->second.get() != &entry)
        return false;
    m_ActivePanelInfoMap.erase(found);
    // The caller's reference does not own the entry: unless a shared pointer is held elsewhere,
    // this erase destroys it.
    std::erase_if(m_ActivePanelInfoList, [&entry](const PanelInfoPtr& e) { return e.get() == &entry; });
    m_IsPanelInfoListChange = true;
    return true;
}

void PanelEntries::Cache(const PanelInfoPtr& entry)
{
    m_CachedPanelList.push_back(entry);
}

bool PanelEntries::Uncache(const PanelInfoPtr& entry)
{
    return std::erase(m_CachedPanelList, entry) > 0;
}

long PanelEntries::CountOf(int uiID) const
{
    const auto sameId = [uiID](const PanelInfoPtr& e) { return e->m_UIID == uiID; };
    return std::count_if(m_CachedPanelList.begin(), m_CachedPanelList.end(), sameId) +
           std::count_if(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(), sameId);
}

void PanelEntries::Sort(int (*compare)(const PanelInfo& a, const PanelInfo& b))
{
    std::stable_sort(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(),
                     [compare](const PanelInfoPtr& a, const PanelInfoPtr& b) { return compare(*a, *b) < 0; });
}

// ---- requests

void PanelEntries::AddMaster(PanelInfo& entry, int master, int sortIndexOffset, const Engine::Args& args)
{
    if (master <= 0)
        return;
    // Dropping first keeps one request per master, and appending puts the new one last, where it
    // wins a tie between equal keys.
    entry.DropRequest(master);
    entry.m_OpenInfoList.emplace_back().Set(master, sortIndexOffset, args);
    SelectNextMaster(entry);
}

// Example: a panel opened by itself and also for master 7, with 7 chosen. Removing its own id
// drops both requests; removing 7 drops only that one, and the panel's own request is then chosen.
void PanelEntries::RemoveMaster(PanelInfo& entry, int panelID)
{
    if (panelID <= 0)
        return;
    const bool own = panelID == entry.m_PanelID;
    if (own && entry.m_NextMaster > 0 && entry.m_NextMaster != entry.m_PanelID)
        entry.DropRequest(entry.m_NextMaster);
    // Read before the request goes. Dropping a request that was not chosen leaves the choice and
    // the sort key alone.
    const bool wasChosen = panelID == entry.m_NextMaster;
    entry.DropRequest(panelID);
    if (wasChosen || own)
        SelectNextMaster(entry);
}

std::vector<PanelInfoPtr> PanelEntries::DropMaster(int panelID)
{
    const std::vector<PanelInfoPtr> entries = m_ActivePanelInfoList;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        RemoveMaster(**it, panelID);
    // This collects every open entry without a master, including one that had none before the
    // call.
    std::vector<PanelInfoPtr> orphans;
    std::copy_if(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(), std::back_inserter(orphans),
                 [](const PanelInfoPtr& entry) { return entry->m_NextMaster == -1; });
    return orphans;
}

std::vector<PanelInfoPtr> PanelEntries::DropMaster(int master, int uiID)
{
    std::vector<PanelInfoPtr> orphans;
    const std::vector<PanelInfoPtr> entries = m_ActivePanelInfoList;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        PanelInfo& entry = **it;
        if (entry.m_UIID != uiID)
            continue;
        RemoveMaster(entry, master);
        if (entry.m_NextMaster == -1)
            orphans.push_back(*it);
    }
    return orphans;
}

// Example: requests from masters at keys 20 and 30, each with offset 1, choose the second and give
// the entry key 31. When its own request wins, the stored key is kept; with no request left it
// becomes -1. Own requests compete with the key stored at that moment, so it has to be set
// beforehand.
void PanelEntries::SelectNextMaster(PanelInfo& entry)
{
    entry.m_NextMaster = -1;
    entry.m_CurrentMaster = -1;
    int best = -1;
    int chosenOffset = 0;
    // Walking from the end lets the erase below leave the indices still to visit intact, and with
    // the strict comparison the later of two equal keys wins.
    for (size_t i = entry.m_OpenInfoList.size(); i-- > 0;)
    {
        const PanelInfo::OpenParam& request = entry.m_OpenInfoList[i];
        const bool self = request.MasterID == entry.m_PanelID;
        PanelInfoPtr master = self ? nullptr : Find(request.MasterID);
        // A request whose master is no longer open is discarded here, so it cannot be chosen
        // again.
        if (!self && !master)
        {
            entry.m_OpenInfoList.erase(entry.m_OpenInfoList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const int key = self ? entry.m_SortIndex : master->sortIndex();
        if (key > best)
        {
            best = key;
            entry.m_NextMaster = request.MasterID;
            chosenOffset = request.SortIndexOffset;
        }
    }
    if (entry.m_NextMaster == -1)
        entry.m_SortIndex = -1;
    else if (entry.m_NextMaster != entry.m_PanelID)
        entry.m_SortIndex = best + chosenOffset;
}

} // namespace Lumo
