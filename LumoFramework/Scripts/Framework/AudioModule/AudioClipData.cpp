/*
 * Keeps an ordered clip list as the real data and a by-name map as a cache of it. Changes to the
 * list's contents empty the map, and the next Find rebuilds it. Sorting leaves the map alone,
 * since it moves clips without changing which name leads to which clip.
 */
#include "LumoFramework/Scripts/Framework/AudioModule/AudioClipData.h"

#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Lumo
{
namespace
{
// Parses what follows the last underscore, and the whole rest must be a number: "step_12" gives
// 12, while "step_", "step_1a" and a value too large for long long give nothing.
std::optional<long long> FileNumber(const Engine::Ref<Engine::AudioClip>& clip)
{
    const Engine::AudioClip* c = clip.Get();
    if (!c)
    {
        return std::nullopt;
    }
    const std::string& name = c->name();
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos)
    {
        return std::nullopt;
    }
    long long value = 0;
    const char* first = name.data() + underscore + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

Engine::AudioClip* AudioClipData::GetAudioClip(int index) const
{
    return index >= 0 && index < static_cast<int>(m_AudioClips.size()) ? m_AudioClips[static_cast<size_t>(index)].Get()
                                                                       : nullptr;
}

Engine::AudioClip* AudioClipData::GetRandomClip() const
{
    if (m_AudioClips.empty())
    {
        return nullptr;
    }
    // GetAudioClip checks the range again, so an index equal to the size would give null instead
    // of reading past the end.
    return GetAudioClip(RandomHelper::Range(0, static_cast<int>(m_AudioClips.size())));
}

void AudioClipData::AddAudioClip(Engine::AudioClip* clip)
{
    if (!clip)
    {
        return;
    }
    // Duplicates are judged by name, not by object; list entries whose clip is gone are skipped.
    const bool present = std::any_of(m_AudioClips.begin(), m_AudioClips.end(),
                                     [&](const auto& c) { return c && c->name() == clip->name(); });
    if (!present)
    {
        m_AudioClips.emplace_back(clip);
        m_AudioMap.clear();
    }
}

void AudioClipData::ClearAllData()
{
    m_AudioClips.clear();
    m_AudioMap.clear();
}

void AudioClipData::BuildMap()
{
    m_AudioMap.clear();
    for (const auto& clip : m_AudioClips)
    {
        if (clip)
        {
            // emplace keeps the first clip when two share a name.
            m_AudioMap.emplace(clip->name(), clip);
        }
    }
}

Engine::AudioClip* AudioClipData::Find(std::string_view clipName)
{
    // An empty map stands for "not built", so with no live clip in the list every lookup rebuilds
    // it.
    if (m_AudioMap.empty())
    {
        BuildMap();
    }
    const auto it = m_AudioMap.find(clipName);
    return it == m_AudioMap.end() ? nullptr : it->second.Get();
}

void AudioClipData::SortAsFileName()
{
    // "Compares as equal" is not a strict weak order, so a plain stable insertion sort rather than std::sort.
    const auto less = [](const auto& a, const auto& b)
    {
        const auto x = FileNumber(a);
        const auto y = FileNumber(b);
        // Numbers are compared by value, so 9 sorts before 10. A missing number on either side
        // means "not less", so a clip never moves past an unnumbered one.
        return x && y && *x < *y;
    };
    for (size_t i = 1; i < m_AudioClips.size(); ++i)
    {
        // Each clip moves left until its neighbour is not greater: 10, 9, 2 becomes 9, 10, 2 and
        // then 2, 9, 10.
        for (size_t j = i; j > 0 && less(m_AudioClips[j], m_AudioClips[j - 1]); --j)
        {
            std::swap(m_AudioClips[j], m_AudioClips[j - 1]);
        }
    }
}

} // namespace Lumo
