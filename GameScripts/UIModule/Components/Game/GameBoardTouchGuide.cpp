// The tutorial boards' guide: one pair at a time is guided (hand and prompt on the screen) and taps on other
// tiles are ignored.
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Game/GameBoardTouchHandle.h"

#include <algorithm>
#include <array>

namespace MainGame
{

namespace
{

// One guided pair: where its two tiles lie, and the value passed to the screen's UpdateGuide while
// it is current.
struct GuidePair
{
    int first[3]; // row, column, layer
    int second[3];
    int type;
};

// Per tutorial step, its two pairs in guide order.
constexpr std::array<std::array<GuidePair, 2>, 2> kGuidePairs{{
    {{{{4, 4, 0}, {4, 8, 0}, 1}, {{8, 3, 0}, {8, 9, 0}, 2}}},
    {{{{7, 4, 1}, {7, 8, 1}, 3}, {{9, 4, 1}, {9, 8, 1}, 4}}},
}};

} // namespace

// The old pair is cleared first, so outside tutorial levels the list stays empty and
// CheckGuideCanTouch accepts every tile.
void GameBoardTouchHandle::UpdateGameGuide(bool merge)
{
    _guide.clear();
    HandleNewGuide(merge);
}

bool GameBoardTouchHandle::CheckGuideCanTouch(MahjongItem* item) const
{
    return _guide.empty() ||
           std::any_of(_guide.begin(), _guide.end(), [item](const Engine::Ref<MahjongItem>& g) { return g == item; });
}

void GameBoardTouchHandle::HandleNewGuide(bool merge)
{
    (void)merge;
    if (!Manager::LevelMgr::S()->IsGuideLevel() || !_panel)
        return;
    UpdateNewGuideItems();
    // The hand goes to the first tile of the pair that isn't selected yet, so it moves to the
    // second once the first is chosen. With no such tile, null is passed on.
    MahjongItem* target = nullptr;
    for (const Engine::Ref<MahjongItem>& item : _guide)
        if (item && !item->Selected())
        {
            target = item.Get();
            break;
        }
    _panel->UpdateGuideTouch(target);
}

// Guides the first pair whose tiles both exist and are unmatched. In step 1 that is (4,4) and
// (4,8) on layer 0 with type 1, then (8,3) and (8,9) with type 2, and finally -1 when neither is
// left. Steps count from 1, and one outside the table leaves the screen untouched. The caller has
// already checked _panel.
void GameBoardTouchHandle::UpdateNewGuideItems()
{
    const int step = Manager::LevelMgr::S()->GuideLevel();
    if (step < 1 || step > static_cast<int>(kGuidePairs.size()))
        return;
    for (const GuidePair& pair : kGuidePairs[step - 1])
    {
        MahjongItem* first = GetGuideMahjongItem(pair.first[0], pair.first[1], pair.first[2]);
        MahjongItem* second = GetGuideMahjongItem(pair.second[0], pair.second[1], pair.second[2]);
        if (first && second && !first->Merged() && !second->Merged())
        {
            _guide.emplace_back(first);
            _guide.emplace_back(second);
            _panel->UpdateGuide(pair.type);
            return;
        }
    }
    _panel->UpdateGuide(-1);
}

MahjongItem* GameBoardTouchHandle::GetGuideMahjongItem(int x, int y, int z) const
{
    if (!_items)
        return nullptr;
    auto layer = _items->find(z);
    if (layer == _items->end())
        return nullptr;
    // The first tile at the position is returned even if it is merged, so the caller has to test
    // that.
    for (const Engine::Ref<MahjongItem>& item : layer->second)
        if (item && item->Row() == x && item->Col() == y)
            return item.Get();
    return nullptr;
}

} // namespace MainGame
