#pragma once
// A map from int keys that keeps insertion order: saved records walk their integer-keyed members in the order of
// the JSON text (a level's layers, a saved board), which a sorted map would lose. Linear lookup: these maps hold a
// handful of entries. In JSON it is an object whose member names are the decimal keys (JsonHelper).
#include <algorithm>
#include <utility>
#include <vector>

namespace Lumo
{

template <typename V>
class IntMap
{
public:
    using value_type = std::pair<int, V>;
    using mapped_type = V;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }

    iterator find(int key)
    {
        return std::find_if(begin(), end(), [key](const value_type& entry) { return entry.first == key; });
    }
    const_iterator find(int key) const
    {
        return std::find_if(begin(), end(), [key](const value_type& entry) { return entry.first == key; });
    }
    bool contains(int key) const { return find(key) != end(); }

    // The value of `key`, appended (value-initialised) at the end when absent.
    V& operator[](int key)
    {
        auto it = find(key);
        if (it != end())
            return it->second;
        return m_Entries.emplace_back(key, V{}).second;
    }

    bool operator==(const IntMap&) const = default;

private:
    std::vector<value_type> m_Entries;
};

} // namespace Lumo
