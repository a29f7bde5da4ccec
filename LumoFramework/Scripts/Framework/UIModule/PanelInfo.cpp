/*
 * The record keeps what must survive while a panel or page is still loading: requests, listeners
 * and the loader. PageWrap queues listeners until its page exists and answers later ones at once.
 * The loader is taken from the pool on first use and returned by Forget, which the destructor also
 * calls.
 */
#include "LumoFramework/Scripts/Framework/UIModule/PanelInfo.h"

#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"

#include <utility>

namespace Lumo
{

PanelInfo::OpenParam& PanelInfo::OpenParam::Set(int masterID, int sortIndexOffset, const Engine::Args& args)
{
    MasterID = masterID;
    SortIndexOffset = sortIndexOffset;
    Args = args;
    return *this;
}

void PanelInfo::PageWrap::SetPage(AbstractPage* page)
{
    m_Page = page;
    // The list is moved out before anyone is called, so a listener that adds another does not
    // change the vector being walked; with m_Page already set, the added one is called directly.
    std::vector<PageCallback> listeners = std::move(m_Listeners);
    m_Listeners.clear();
    for (const PageCallback& listener : listeners)
        if (listener)
            listener(page);
}

void PanelInfo::PageWrap::AddListener(const PageCallback& listener)
{
    if (m_Page)
    {
        if (listener)
            listener(m_Page.Get());
    }
    else
        m_Listeners.push_back(listener);
}

PanelInfo::PanelInfo(int panelID, int uiID) : m_PanelID(panelID), m_UIID(uiID) {}

PanelInfo::~PanelInfo()
{
    Forget();
}

// The live panel's key outranks the stored one, so dependants placed relative to this entry follow
// the panel's real order.
int PanelInfo::sortIndex() const
{
    if (AbstractPanel* p = m_Panel.Get())
        if (p->sortIndex() > 0)
            return p->sortIndex();
    return m_SortIndex;
}

ResLoader& PanelInfo::resLoader()
{
    if (!m_ResLoader)
        m_ResLoader = ResLoader::Allocate("PanelInfo");
    return *m_ResLoader;
}

void PanelInfo::Forget()
{
    m_Panel = nullptr;
    // The member is emptied before the recycle call, so a repeated Forget returns the loader only
    // once.
    if (m_ResLoader)
        std::exchange(m_ResLoader, nullptr)->Recycle2Cache();
}

const PanelInfo::OpenParam* PanelInfo::FindRequest(int masterID) const
{
    for (auto it = m_OpenInfoList.rbegin(); it != m_OpenInfoList.rend(); ++it)
        if (it->MasterID == masterID)
            return &*it;
    return nullptr;
}

bool PanelInfo::DropRequest(int masterID)
{
    for (auto it = m_OpenInfoList.rbegin(); it != m_OpenInfoList.rend(); ++it)
        if (it->MasterID == masterID)
        {
            // next(it).base() is the forward iterator to the element `it` refers to. Only one
            // request goes, and pointers from FindRequest do not survive the erase.
            m_OpenInfoList.erase(std::next(it).base());
            return true;
        }
    return false;
}

} // namespace Lumo
