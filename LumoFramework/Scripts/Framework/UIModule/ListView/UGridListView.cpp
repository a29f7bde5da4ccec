/*
 * Computes the geometry of a recycling grid: how many cells fit, how large the content is, which
 * item leads the view and where each cell sits. Init must run first, since it reads the cell size
 * and fills the row and column counts that the other methods reach through PerLine and
 * LinesInView. Positions are measured from the content's centre with y pointing up.
 */
#include "LumoFramework/Scripts/Framework/UIModule/ListView/UGridListView.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListItemView.h"

#include <algorithm>
#include <cmath>

namespace Lumo
{

void UGridListView::Init()
{
    IUListView::Init();
    if (!initialized)
        return;
    if (const Engine::GameObject* prefab = itemPrefab.Get())
        if (const IUListItemView* view = prefab->GetComponent<IUListItemView>())
            itemSize = view->GetItemSize(0);
    const Engine::Vector2 stride = Stride();
    // The first item needs no gap, so it is taken off before dividing: room 320, item 100 and step
    // 110 give floor(220 / 110) + 1 = 3.
    const auto fit = [](float room, float item, float step)
    { return item > 0.0f && room >= item ? static_cast<int>(std::floor((room - item) / step)) + 1 : 0; };
    numPerRow = fit(scrollRectSize.x - padding.x - padding.z, itemSize.x, stride.x);
    numPerColumn = fit(scrollRectSize.y - padding.y - padding.w, itemSize.y, stride.y);
    // The extra line covers a view that cuts through a line at both ends: height 300 with stride
    // 100 can touch 4 rows.
    m_MaxRow = stride.y > 0.0f ? static_cast<int>(std::ceil(scrollRectSize.y / stride.y)) + 1 : 0;
    m_MaxCol = stride.x > 0.0f ? static_cast<int>(std::ceil(scrollRectSize.x / stride.x)) + 1 : 0;
    if (PerLine() < 1)
        Engine::Debug::LogError("ScrollRect size is too small to contain even one item");
}

int UGridListView::GetMaxShowItemNum() const
{
    return PerLine() * LinesInView();
}

Engine::Vector2 UGridListView::GetContentSize() const
{
    const int perLine = std::max(1, PerLine());
    // Rounds up so a partly filled last line counts: 10 items at 3 per line make 12 / 3 = 4 lines.
    const float lines = static_cast<float>((lstCount + perLine - 1) / perLine);
    const float gaps = std::max(0.0f, lines - 1);
    if (Vertical())
        return {scrollRectSize.x, padding.y + padding.w + lines * itemSize.y + gaps * spacing.y};
    return {padding.x + padding.z + lines * itemSize.x + gaps * spacing.x, scrollRectSize.y};
}

int UGridListView::GetStartIndex() const
{
    const float stride = Vertical() ? Stride().y : Stride().x;
    if (stride <= 0.0f || PerLine() < 1)
        return 0;
    const float leading = Vertical() ? padding.y : padding.x;
    // Whole lines scrolled off, times the items in each: offset 250, padding 10, stride 110 and 3
    // per line give 2 * 3 = 6. Results outside the list fall back to 0.
    const int index = static_cast<int>((ContentOffset() - leading) / stride) * PerLine();
    return index < 0 || index >= lstCount ? 0 : index;
}

Engine::Vector2 UGridListView::GetItemAnchorPos(int index) const
{
    const Engine::Vector2 size =
        content ? Engine::Vector2{content->rect().width, content->rect().height} : GetContentSize();
    const int perLine = std::max(1, PerLine());
    const int line = index / perLine;
    const int place = index % perLine;
    const int column = Vertical() ? place : line;
    const int row = Vertical() ? line : place;
    const float fromLeft = padding.x + column * Stride().x + itemSize.x / 2;
    const float fromTop = padding.y + row * Stride().y + itemSize.y / 2;
    return {fromLeft - size.x / 2, size.y / 2 - fromTop};
}

} // namespace Lumo
