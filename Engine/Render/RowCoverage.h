#pragma once
// Per row of a target, the pixels that draws still to come overwrite completely: sorted, disjoint [x0, x1)
// intervals, merged as they are added.
#include <algorithm>
#include <vector>

namespace Engine::Render
{

class RowCoverage
{
public:
    // Forgets every interval; rows are [0, rows).
    void Reset(int rows);
    void Add(int y, int x0, int x1);

    // Calls gap(a, b) for each part of [x0, x1) on row y that is not covered, left to right.
    template <typename F>
    void ForEachGap(int y, int x0, int x1, F&& gap) const
    {
        const std::vector<Run>& runs = m_Rows[static_cast<size_t>(y)];
        auto it = std::lower_bound(runs.begin(), runs.end(), x0, [](const Run& r, int v) { return r.x1 <= v; });
        int at = x0;
        for (; it != runs.end() && it->x0 < x1; ++it)
        {
            if (it->x0 > at)
                gap(at, it->x0);
            at = std::max(at, it->x1);
        }
        if (at < x1)
            gap(at, x1);
    }

private:
    struct Run
    {
        int x0, x1;
    };

    std::vector<std::vector<Run>> m_Rows;
};

} // namespace Engine::Render
