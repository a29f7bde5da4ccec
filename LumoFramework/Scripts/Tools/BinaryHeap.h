#pragma once
// Array-backed binary heap of elements that carry their own float key and are told their slot after every move, so
// a known element can be re-ordered or removed in place without a search.
//
// Decisions:
// - Elements are held by shared_ptr: the timer's items are pooled objects that a pool, a lookup map and a heap may
//   hold at the same time. A null pointer is the "empty element" that Insert refuses.
// - The array is 1-based (slot 0 unused) and its length is the capacity plus one, as the growth figures assume.
// - Every element in the heap has heapIndex equal to its slot, also right after a bulk append (the rebuild alone
//   would leave untouched leaves with a stale index, and removing by that index would hit the wrong element).
// - A bulk insert containing a null element is refused as a whole before anything changes, like a single null.
// - Slots vacated by Pop and RemoveAt are cleared so the heap never keeps a popped element alive.
// - Growth is checked before the element count changes, so a refused growth leaves the heap as it was.
// - Not thread-safe: its only user (the timer) runs on the main thread.
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace Lumo
{

template <typename T>
class BinaryHeap;

enum class eBinaryHeapSortMode
{
    kMin = 0,
    kMax = 1,
};

enum class eBinaryHeapBuildMode
{
    kNLog = 1,
    kN = 2,
};

class IBinaryHeapElement
{
public:
    virtual ~IBinaryHeapElement() = default;
    virtual float sortScore() const = 0;
    virtual void SetSortScore(float score) = 0;
    virtual int heapIndex() const = 0;
    virtual void SetHeapIndex(int index) = 0;

    // Restores the heap's order at this element's slot after its key changed.
    template <typename T>
    void RebuildHeap(BinaryHeap<T>& heap)
    {
        heap.RebuildAtIndex(heapIndex());
    }
};

template <typename T>
class BinaryHeap
{
public:
    using Element = std::shared_ptr<T>;

    static constexpr const char* kNullElementMessage = "BinaryHeap Not Support Insert Null Object";
    static constexpr const char* kTooLargeMessage =
        "Binary Heap Size really large (2^18). A heap size this large is probably the cause of pathfinding running "
        "in an infinite loop. \nRemove this check (in BinaryHeap) if you are sure that it is not caused by a bug";
    static constexpr int kMaxSlots = 1073741824;
    static constexpr int kClearSlots = 10;

    BinaryHeap(int minSize, eBinaryHeapSortMode sortMode) : m_Array(static_cast<size_t>(minSize)), m_SortMode(sortMode)
    {
    }

    BinaryHeap(std::span<const Element> dataArray, eBinaryHeapSortMode sortMode)
        : m_Array(dataArray.size() + 1), m_SortMode(sortMode)
    {
        Insert(dataArray, eBinaryHeapBuildMode::kN);
    }

    void Insert(const Element& element)
    {
        if (!element)
            throw std::invalid_argument(kNullElementMessage);
        if (m_LastChildIndex + 1 >= length())
            Resize(GrownLength());
        ++m_LastChildIndex;
        Place(element, m_LastChildIndex);
        SiftUp(m_LastChildIndex);
    }

    void Insert(std::span<const Element> dataArray, eBinaryHeapBuildMode buildMode)
    {
        if (std::any_of(dataArray.begin(), dataArray.end(), [](const Element& e) { return !e; }))
            throw std::invalid_argument(kNullElementMessage);
        const int count = static_cast<int>(dataArray.size());
        if (m_LastChildIndex + count + 1 >= length())
            Resize(m_LastChildIndex + count + 1);
        if (buildMode == eBinaryHeapBuildMode::kNLog)
        {
            for (const Element& element : dataArray)
                Insert(element);
            return;
        }
        for (const Element& element : dataArray)
        {
            ++m_LastChildIndex;
            Place(element, m_LastChildIndex);
        }
        RebuildAll();
    }

    Element Pop()
    {
        if (m_LastChildIndex == 0)
            return nullptr;
        Element top = m_Array[1];
        Place(m_Array[m_LastChildIndex], 1);
        m_Array[m_LastChildIndex].reset();
        --m_LastChildIndex;
        SiftDown(1);
        return top;
    }

    Element Top() const { return m_LastChildIndex == 0 ? nullptr : m_Array[1]; }
    bool HasValue() const { return m_LastChildIndex > 0; }

    Element GetElement(int index) const
    {
        if (index < 0 || index > m_LastChildIndex)
            return nullptr;
        return m_Array[static_cast<size_t>(index)];
    }

    void RemoveAt(int index)
    {
        if (index < 1 || index > m_LastChildIndex)
            return;
        if (index == m_LastChildIndex)
        {
            m_Array[static_cast<size_t>(m_LastChildIndex)].reset();
            --m_LastChildIndex;
            return;
        }
        Place(m_Array[static_cast<size_t>(m_LastChildIndex)], index);
        m_Array[static_cast<size_t>(m_LastChildIndex)].reset();
        --m_LastChildIndex;
        RebuildAtIndex(index);
    }

    void RebuildAtIndex(int index)
    {
        if (index < 1 || index > m_LastChildIndex)
            return;
        if (index > 1 && Better(At(index), At(index / 2)))
            SiftUp(index);
        else
            SiftDown(index);
    }

    void Sort(eBinaryHeapSortMode sortMode)
    {
        if (sortMode == m_SortMode)
            return;
        m_SortMode = sortMode;
        RebuildAll();
    }

    void Clear()
    {
        m_Array.assign(kClearSlots, nullptr);
        m_LastChildIndex = 0;
    }

    // Number of elements; also the slot of the last one.
    int count() const { return m_LastChildIndex; }
    // Array length: the capacity plus the unused slot 0.
    int length() const { return static_cast<int>(m_Array.size()); }
    eBinaryHeapSortMode sortMode() const { return m_SortMode; }

private:
    float At(int slot) const { return m_Array[static_cast<size_t>(slot)]->sortScore(); }

    bool Better(float a, float b) const { return m_SortMode == eBinaryHeapSortMode::kMin ? a < b : a > b; }

    void Place(const Element& element, int slot)
    {
        m_Array[static_cast<size_t>(slot)] = element;
        element->SetHeapIndex(slot);
    }

    void SiftUp(int slot)
    {
        Element element = m_Array[static_cast<size_t>(slot)];
        const float score = element->sortScore();
        while (slot > 1 && Better(score, At(slot / 2)))
        {
            Place(m_Array[static_cast<size_t>(slot / 2)], slot);
            slot /= 2;
        }
        Place(element, slot);
    }

    void SiftDown(int slot)
    {
        if (slot > m_LastChildIndex)
            return;
        Element element = m_Array[static_cast<size_t>(slot)];
        const float score = element->sortScore();
        while (2 * slot <= m_LastChildIndex)
        {
            int child = 2 * slot;
            if (child + 1 <= m_LastChildIndex && Better(At(child + 1), At(child)))
                ++child;
            if (!Better(At(child), score))
                break;
            Place(m_Array[static_cast<size_t>(child)], slot);
            slot = child;
        }
        Place(element, slot);
    }

    void RebuildAll()
    {
        for (int slot = m_LastChildIndex / 2; slot >= 1; --slot)
            SiftDown(slot);
    }

    // The larger of +4 and x1.6 (single precision, rounded half to even).
    int GrownLength() const
    {
        const float scaled = static_cast<float>(length()) * m_GrowthFactor;
        const long grown = std::lrint(scaled);
        return static_cast<int>(std::max<long>(length() + 4L, grown));
    }

    void Resize(long newLength)
    {
        if (newLength > kMaxSlots)
            throw std::length_error(kTooLargeMessage);
        m_Array.resize(static_cast<size_t>(newLength));
    }

    std::vector<Element> m_Array;
    float m_GrowthFactor = 1.6f;
    int m_LastChildIndex = 0;
    eBinaryHeapSortMode m_SortMode;
};

} // namespace Lumo
