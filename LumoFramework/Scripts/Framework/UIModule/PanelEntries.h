#pragma once
// The UI manager's panel entries: the open ones in sort order (front-most last) and by run-time panel id, the
// closed ones kept for reuse (oldest first), the run-time ids handed out (never reused), and each entry's requests
// with the master chosen among them.
#include "LumoFramework/Scripts/Framework/UIModule/PanelInfo.h"

#include <unordered_map>
#include <vector>

namespace Lumo
{

class PanelEntries
{
public:
    // The newest cached entry of the id, else (for a singleton) the open one nearest the end, else a new entry;
    // added to the open entries unless it is there already.
    PanelInfoPtr Take(int uiID, bool singleton);
    PanelInfoPtr Find(int panelID) const;
    // The open entry of the id nearest the end of the list.
    PanelInfoPtr FindOpen(int uiID) const;
    bool IsOpen(const PanelInfoPtr& entry) const { return entry && Find(entry->m_PanelID) == entry; }
    // Removes an open entry; false when it is not open.
    bool Remove(const PanelInfo& entry);
    void Cache(const PanelInfoPtr& entry);
    // Removes a cached entry; false when it is not cached.
    bool Uncache(const PanelInfoPtr& entry);
    // Open and cached entries of the id together.
    long CountOf(int uiID) const;
    // Sorts the open entries ascending by `compare` (negative: a before b); equal entries keep their order.
    void Sort(int (*compare)(const PanelInfo& a, const PanelInfo& b));

    const std::vector<PanelInfoPtr>& active() const { return m_ActivePanelInfoList; }
    const std::vector<PanelInfoPtr>& cached() const { return m_CachedPanelList; }
    bool listChanged() const { return m_IsPanelInfoListChange; }
    void ClearListChanged() { m_IsPanelInfoListChange = false; }

    // ---- requests
    // A master of 0 or less is ignored; an earlier request of the same master is replaced.
    void AddMaster(PanelInfo& entry, int master, int sortIndexOffset, const Engine::Args& args);
    // A panel that ends its own request also ends the one it is shown for.
    void RemoveMaster(PanelInfo& entry, int panelID);
    // Drops `panelID`'s requests from every open entry, the last first; returns the open entries left without a
    // master, nearest the start first.
    std::vector<PanelInfoPtr> DropMaster(int panelID);
    // Drops `master`'s request from every open entry of the id, the last first; returns those left without a master
    // in that order.
    std::vector<PanelInfoPtr> DropMaster(int master, int uiID);

private:
    // The request of the master with the highest key wins (the later one among equal keys); the entry's key follows.
    void SelectNextMaster(PanelInfo& entry);

    int m_NextPanelID = 0;
    std::vector<PanelInfoPtr> m_ActivePanelInfoList;
    std::unordered_map<int, PanelInfoPtr> m_ActivePanelInfoMap;
    std::vector<PanelInfoPtr> m_CachedPanelList;
    bool m_IsPanelInfoListChange = false;
};

} // namespace Lumo
