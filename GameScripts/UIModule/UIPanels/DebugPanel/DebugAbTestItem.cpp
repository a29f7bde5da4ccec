/*
 * Init stores the title and key, clones the template button for groups 1 to `lastGroup`, then
 * calls Refresh. A tap travels from the button through OnItemClick to ABTestMgr, and Refresh reads
 * the group back from there, so title and colours follow the manager and not the tap.
 */
#include "GameScripts/UIModule/UIPanels/DebugPanel/DebugAbTestItem.h"

#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "GameScripts/ABTest/ABTestMgr.h"

namespace MainGame
{

namespace
{

constexpr Engine::Color kCurrent{0, 1, 1, 1};
constexpr Engine::Color kOther{1, 1, 1, 1};

} // namespace

std::string DebugAbTestItem::GroupName(int group)
{
    return group >= 1 && group <= 6 ? std::string(1, static_cast<char>('A' + group - 1)) : std::string("None");
}

void DebugAbTestItem::Init(const std::string& til, const std::string& key, int lastGroup)
{
    _title = til;
    _key = key;
    if (button && items)
        for (int gr = 1; gr <= lastGroup; ++gr)
        {
            // With `lastGroup` 3 the copies get groups 1, 2 and 3, lettered A, B and C.
            ABTestButton* copy = Engine::Object::Instantiate(button.Get(), items.Get());
            if (!copy)
                continue;
            copy->gameObject()->SetActive(true);
            copy->InitGroup(gr);
            // The handler holds a Ref and tests it, so a tap does nothing once the row is gone.
            copy->OnItemClick = [self = Engine::Ref<DebugAbTestItem>(this)](int group)
            {
                if (self)
                    self->OnItemClick(group);
            };
            _items.emplace_back(copy);
        }
    Refresh();
}

void DebugAbTestItem::Init(const std::string& headerTitle)
{
    if (background)
        background->SetActive(true);
    if (TitleText)
        TitleText->SetText(headerTitle);
}

void DebugAbTestItem::OnItemClick(int group)
{
    if (_key.empty())
        return;
    ABTestMgr::S()->SetAbTestGroup(_key, group);
    Refresh();
}

void DebugAbTestItem::Refresh()
{
    // A row without a key counts as group 0, which reads "None" and matches no button, as the
    // buttons start at 1.
    const int current = _key.empty() ? 0 : ABTestMgr::S()->GetABTestGroup(_key);
    if (title)
        title->SetText(_title + ", Group: " + GroupName(current));
    for (const Engine::Ref<ABTestButton>& item : _items)
        if (item && item->button)
            if (auto* image = item->button->gameObject()->GetComponent<Engine::Image>())
                image->SetColor(item->Index() == current ? kCurrent : kOther);
}

} // namespace MainGame
