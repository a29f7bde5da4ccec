#pragma once
// Event parameters. An EventValue is what a parameter may hold: absent, text, bool, 32- or 64-bit whole number,
// or floating-point number. An ArgMap keeps its pairs in insertion order (the order the services receive them);
// setting a key that exists replaces its value in place.
// EventArgs is the shared map that the facade hands to the analytics layer: once handed over, an adapter that is
// not ready keeps it, so the caller makes a new map for each event. Null stands for "no map".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using EventValue = std::variant<std::monostate, std::string, bool, int, std::int64_t, double>;

// The value's default text form: "" when absent, "True"/"False", decimal integers, the shortest round-trip form
// of a double ("2.5", "2", "1e+20").
std::string ToDefaultText(const EventValue& value);

template <class T>
class ArgMap
{
public:
    using Pair = std::pair<std::string, T>;

    ArgMap() = default;
    ArgMap(std::initializer_list<Pair> pairs)
    {
        for (const Pair& pair : pairs)
            Set(pair.first, pair.second);
    }

    void Set(std::string_view key, T value)
    {
        for (Pair& pair : m_Pairs)
            if (pair.first == key)
            {
                pair.second = std::move(value);
                return;
            }
        m_Pairs.emplace_back(std::string(key), std::move(value));
    }

    const T* Find(std::string_view key) const
    {
        for (const Pair& pair : m_Pairs)
            if (pair.first == key)
                return &pair.second;
        return nullptr;
    }

    std::size_t size() const { return m_Pairs.size(); }
    bool empty() const { return m_Pairs.empty(); }
    auto begin() const { return m_Pairs.begin(); }
    auto end() const { return m_Pairs.end(); }

private:
    std::vector<Pair> m_Pairs;
};

using EventArgMap = ArgMap<EventValue>;
using EventArgs = std::shared_ptr<EventArgMap>;

inline EventArgs MakeEventArgs(std::initializer_list<EventArgMap::Pair> pairs = {})
{
    return std::make_shared<EventArgMap>(pairs);
}
