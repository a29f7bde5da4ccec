/*
 * Keeps each row's intervals sorted and disjoint by folding every added range into the ones it
 * meets, so that gaps can be found in one left-to-right walk.
 */
#include "Engine/Render/RowCoverage.h"

namespace Engine::Render
{

void RowCoverage::Reset(int rows)
{
    m_Rows.resize(static_cast<size_t>(rows));
    for (std::vector<Run>& runs : m_Rows)
        runs.clear();
}

void RowCoverage::Add(int y, int x0, int x1)
{
    if (x1 <= x0)
        return;
    std::vector<Run>& runs = m_Rows[static_cast<size_t>(y)];
    // Runs that overlap or touch [x0, x1) become one.
    auto first = std::lower_bound(runs.begin(), runs.end(), x0, [](const Run& r, int v) { return r.x1 < v; });
    auto last = first;
    for (; last != runs.end() && last->x0 <= x1; ++last)
    {
        // With [0, 4) and [6, 9) stored, adding [4, 6) grows to [0, 9).
        x0 = std::min(x0, last->x0);
        x1 = std::max(x1, last->x1);
    }
    if (first == last)
    {
        runs.insert(first, {x0, x1});
        return;
    }
    *first = {x0, x1};
    runs.erase(first + 1, last);
}

} // namespace Engine::Render
