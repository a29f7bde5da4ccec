#pragma once
// Extension operations on plain data: culture-independent number texts, text casing, list shuffles, dictionary
// lookups, one-line texts of collections, week numbers and timing.
//
// Decisions:
// - Texts are UTF-8; "a character" is one code point. Letter case follows the device's current culture
//   (CultureInfo: Turkish and Azerbaijani dotted and dotless i, the Unicode simple mappings otherwise).
// - A list is a std::vector, an array a std::span (call the array forms with std::span(array)); the array forms of
//   SortRandom and GetRandomChilds follow their own algorithm, so they are distinct overloads.
// - Index and count arguments outside the collection throw std::out_of_range instead of reading past the end.
// - An element's text is its log text (LogText.h): bools "True"/"False", numbers in shortest round-trip form.
// - HasDuplicateLetters keeps its scratch set per call, so it is safe on any thread.
// - A culture is reduced to its week rule for GetWeekOfYear; the default (en-US) is the first-day rule.
// - Reflection-based operations (handler creation by class name, enum parse by name, serialised-field listing)
//   have no counterpart here: C++ has no run-time type lookup by name.
#include "Engine/Core/Random.h"
#include "Engine/Math/Color.h"
#include "LumoFramework/Scripts/Framework/DebugModule/LogText.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumo
{

enum class CalendarWeekRule
{
    FirstDay = 0,
    FirstFullWeek = 1,
    FirstFourDayWeek = 2,
};

class CustomExtensions
{
public:
    static constexpr const char* m_Symbol[8] = {"K", "M", "B", "T", "aa", "ab", "ac", "ad"};

    // ---- numbers and colours
    static double StrToDouble(std::string_view str);
    static std::string DoubleToStr(double value);
    static float Remap(float value, float oldMin, float oldMax, float outMin, float outMax);
    // Throws std::invalid_argument for fewer than six (or, with alpha, eight) hexadecimal digits.
    static Engine::Color HexToColor(std::string_view hex, bool alpha);
    static std::string NumToString(const std::string& num);

    // ---- texts
    static std::string FirstToUpper(const std::string& str);
    static std::string OnlyFirstToUpper(const std::string& str);
    static std::string AllWordFirstToUpper(const std::string& str);
    static std::string CapitalFirstAny(const std::string& str);
    static std::string TrimHeadChar(const std::string& str, const std::string& item);
    static bool HasDuplicateLetters(const std::string& str);
    static std::vector<std::string> ToSplitList(const std::string& str);
    static void Reverse(std::string& sb);

    // "{key}={value}" pairs joined by "&" in the container's order; nothing is escaped.
    template <typename Map>
    static std::string AppendUrlStr(const Map& dic)
    {
        std::string result;
        for (const auto& [key, value] : dic)
        {
            if (!result.empty())
                result += '&';
            result += ToLogText(key) + "=" + ToLogText(value);
        }
        return result;
    }

    // ---- collections
    // Each call owns its generator, so a shuffle on a worker thread shares nothing.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& array)
    {
        if (array.size() < 2)
            return array;
        std::random_device device;
        return Shuffle(array, static_cast<int>(device()));
    }

    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& array, int seed)
    {
        std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
        ShuffleSpan(std::span<T>(array), ShuffleKind::Any,
                    [&generator](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(generator); });
        return array;
    }

    template <typename T>
    static std::vector<T>& SortRandom(std::vector<T>& list)
    {
        ShuffleSpan(std::span<T>(list), ShuffleKind::Any, EngineDraw);
        return list;
    }

    // Every element moves: position n is always exchanged with a strictly earlier one.
    template <typename T>
    static std::span<T> SortRandom(std::span<T> array)
    {
        ShuffleSpan(array, ShuffleKind::SingleCycle, EngineDraw);
        return array;
    }

    template <typename T>
    static std::vector<T> GetRandomChilds(const std::vector<T>& list, int count)
    {
        CheckRange(0, count, list.size());
        std::vector<T> copy = list;
        SortRandom(copy);
        copy.resize(static_cast<size_t>(count));
        return copy;
    }

    template <typename T>
    static std::vector<T> GetRandomChilds(std::span<const T> array, int count)
    {
        CheckRange(0, count, array.size());
        std::vector<T> copy(array.begin(), array.end());
        SortRandom(std::span<T>(copy));
        copy.resize(static_cast<size_t>(count));
        return copy;
    }

    template <typename T>
    static void Swap(std::vector<T>& list, int index1, int index2)
    {
        Swap(std::span<T>(list), index1, index2);
    }

    template <typename T>
    static void Swap(std::span<T> array, int index1, int index2)
    {
        CheckRange(index1, 1, array.size());
        CheckRange(index2, 1, array.size());
        std::swap(array[static_cast<size_t>(index1)], array[static_cast<size_t>(index2)]);
    }

    template <typename T>
    static std::vector<T> SubArray(std::span<const T> data, int index, int length)
    {
        CheckRange(index, length, data.size());
        return std::vector<T>(data.begin() + index, data.begin() + index + length);
    }

    template <typename T>
    static std::vector<std::vector<T>> SliceList(const std::vector<T>& originalList, int sliceSize)
    {
        std::vector<std::vector<T>> slices;
        if (sliceSize <= 0)
            return slices;
        for (size_t start = 0; start < originalList.size(); start += static_cast<size_t>(sliceSize))
        {
            const size_t end = std::min(originalList.size(), start + static_cast<size_t>(sliceSize));
            slices.emplace_back(originalList.begin() + static_cast<std::ptrdiff_t>(start),
                                originalList.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return slices;
    }

    // The stored value, or a value-initialised one (empty pointer, 0) when the key is absent; never adds.
    template <typename Map>
    static typename Map::mapped_type TryGetValue(const Map& dict, const typename Map::key_type& key)
    {
        auto it = dict.find(key);
        return it == dict.end() ? typename Map::mapped_type{} : it->second;
    }

    template <typename Map>
    static typename Map::mapped_type GetValue(const Map& dict, const typename Map::key_type& key)
    {
        return TryGetValue(dict, key);
    }

    // The key of the last entry, in the container's order, whose value equals `value`.
    template <typename Map>
    static typename Map::key_type GetKey(const Map& dict, const typename Map::mapped_type& value)
    {
        typename Map::key_type found{};
        for (const auto& [key, stored] : dict)
        {
            if (stored == value)
                found = key;
        }
        return found;
    }

    // Stores the value; true when the key was already present.
    template <typename Map>
    static bool AddAndCover(Map& dict, const typename Map::key_type& key, const typename Map::mapped_type& value)
    {
        auto [it, inserted] = dict.insert_or_assign(key, value);
        return !inserted;
    }

    // The entries in key order (descending when `down`); a vector keeps that order for enumeration.
    template <typename Map>
    static std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> SortDictionary(const Map& dic,
                                                                                                    bool down)
    {
        std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> sorted(dic.begin(), dic.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [down](const auto& a, const auto& b) { return down ? b.first < a.first : a.first < b.first; });
        return sorted;
    }

    template <typename T>
    static std::string ToStr(const std::vector<T>& list, std::string_view end)
    {
        std::string text = "List ToString:";
        for (const T& element : list)
        {
            text += ToLogText(element);
            text += end;
        }
        return text;
    }

    template <typename T>
    static std::string ToStr(const std::vector<T>& list)
    {
        return ToStr(list, ",");
    }

    template <typename T>
    static std::string ToStr(std::span<const T> array)
    {
        return ToStr(std::vector<T>(array.begin(), array.end()), ",");
    }

    template <typename Map>
    requires requires { typename Map::mapped_type; }
    static std::string ToStr(const Map& dic)
    {
        std::string text;
        for (const auto& [key, value] : dic)
            text += ToLogText(key) + ":" + ToLogText(value) + ",";
        return text;
    }

    // ---- dates and timing
    static int GetWeekOfYear(const DateTime& date, CalendarWeekRule rule = CalendarWeekRule::FirstDay);
    static int GetDayOfWeek(const DateTime& date, DayOfWeek firstDayOfWeek);
    // Runs `run` and logs "{tag} 运行用时 : {milliseconds} ".
    static void ProcessFuncRunTime(std::string_view tag, const std::function<void()>& run);
    static bool GetInternetState();

private:
    enum class ShuffleKind
    {
        Any,         // every permutation: Fisher-Yates
        SingleCycle, // no element stays in place: Sattolo
    };

    static int EngineDraw(int bound) { return Engine::Random::Range(0, bound); }

    // From the last element down: draw k in [0, n) (in [0, n - 1) for a single cycle), then exchange positions
    // n - 1 and k. `draw(bound)` returns a value in [0, bound); fewer than two elements consume no draw.
    template <typename T, typename Draw>
    static void ShuffleSpan(std::span<T> array, ShuffleKind kind, Draw&& draw)
    {
        const int skip = kind == ShuffleKind::SingleCycle ? 1 : 0;
        for (int n = static_cast<int>(array.size()); n > 1; --n)
            std::swap(array[static_cast<size_t>(n - 1)], array[static_cast<size_t>(draw(n - skip))]);
    }

    static void CheckRange(int index, int count, size_t size)
    {
        if (index < 0 || count < 0 || static_cast<size_t>(index) + static_cast<size_t>(count) > size)
            throw std::out_of_range("Index and count must refer to a location within the collection.");
    }
};

} // namespace Lumo
