/*
 * Wraps libthai's breaker in one shared object, built at the first call, and converts between its
 * int positions and the offsets callers use. Without a dictionary each call returns nullopt,
 * whereas an empty list means that no inner break was found.
 */
#include "Engine/Render/ThaiWordBreaker.h"

#include "Engine/Core/Debug.h"

#include <mutex>
#include <thai/thwbrk.h>

namespace Engine::Render
{

namespace
{

static_assert(sizeof(thwchar_t) == sizeof(char32_t), "libthai's wide characters must be UTF-32");

// libthai does not promise that concurrent calls on one breaker are safe, so calls take a lock.
class SharedBreaker
{
public:
    // Null makes libthai load its default dictionary.
    SharedBreaker() : m_Breaker(th_brk_new(nullptr))
    {
        if (!m_Breaker)
            Debug::LogWarning("Text: no Thai word-break dictionary; Thai lines break between letters");
    }
    ~SharedBreaker()
    {
        if (m_Breaker)
            th_brk_delete(m_Breaker);
    }
    SharedBreaker(const SharedBreaker&) = delete;
    SharedBreaker& operator=(const SharedBreaker&) = delete;

    std::optional<std::vector<size_t>> FindBreaks(std::u32string_view text)
    {
        if (!m_Breaker)
            return std::nullopt;
        std::vector<thwchar_t> wide(text.begin(), text.end());
        // libthai reads up to a terminating zero, which a string_view does not supply.
        wide.push_back(0);
        std::vector<int> positions(text.size() + 1);
        int count = 0;
        {
            // Only the library call needs the lock, as the buffers are local to each call.
            std::lock_guard lock(m_Mutex);
            count = th_brk_wc_find_breaks(m_Breaker, wide.data(), positions.data(), positions.size());
        }
        std::vector<size_t> breaks;
        // Drops breaks at either end of the text: for 7 code points, positions 3 and 7 yield just
        // 3.
        for (int i = 0; i < count; ++i)
            if (positions[i] > 0 && static_cast<size_t>(positions[i]) < text.size())
                breaks.push_back(static_cast<size_t>(positions[i]));
        return breaks;
    }

private:
    ThBrk* m_Breaker;
    std::mutex m_Mutex;
};

} // namespace

std::optional<std::vector<size_t>> ThaiWordBreaker::FindBreaks(std::u32string_view text)
{
    static SharedBreaker breaker;
    return breaker.FindBreaks(text);
}

} // namespace Engine::Render
