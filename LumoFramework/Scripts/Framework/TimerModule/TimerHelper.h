#pragma once
// A small record of timer ids to cancel together.
#include <vector>

namespace Lumo
{

class TimerHelper
{
public:
    void Add(int id);
    // Cancels every remembered id, last first, then forgets them.
    void Clear();

private:
    std::vector<int> m_TimeItemList;
    bool m_IsUseAble = true;
};

} // namespace Lumo
