#pragma once
// The UI manager's sort pass, run once per frame step when something changed: orders the open entries by key, hands
// out sibling positions and canvas orders, applies hide masks from the front-most entry backwards, and delivers the
// open hook of each entry whose chosen master changed. Hooks run during the pass may open and close panels; the pass
// restarts when the list changed or the sort became dirty.
#include "LumoFramework/Scripts/Framework/UIModule/PanelEntries.h"

#include <functional>

namespace Lumo
{

class UIRoot;

class PanelSorter
{
public:
    PanelSorter(PanelEntries& entries, std::function<UIRoot*()> uiRoot);

    static int PanelCompare(const PanelInfo& a, const PanelInfo& b) { return a.sortIndex() - b.sortIndex(); }

    void MarkDirty() { m_PanelSortingOrderDirty = true; }
    // Runs the pass when the sort is dirty or the list changed.
    void Update();
    PanelHideMask topPanelHideMask() const { return m_TopPanelHideMask; }
    // Marks the sort dirty when the mask changes.
    void SetTopPanelHideMask(PanelHideMask value);
    // Applies a visibility state to the entry's panel (nothing without one): shown on the UI layer at its default
    // position, or parked on the hidden layer.
    void SetEntryActive(PanelInfo& entry, bool visible, bool interactive);

private:
    void ReSortPanel();
    void UpdatePanelVisible();
    void DeliverOpen(const PanelInfoPtr& entry);

    PanelEntries& m_Entries;
    std::function<UIRoot*()> m_UIRoot;
    bool m_PanelSortingOrderDirty = false;
    PanelHideMask m_TopPanelHideMask = PanelHideMask::None;
};

} // namespace Lumo
