/*
 * Elements sit in nodes linked from the head pointer, which is the list's sole field, so an empty
 * list is simply a null head. Head insertions and removals touch that pointer alone, while the
 * other edits first find the node before the change and relink it. Reading goes through search,
 * two kinds of visitor, or an iterator that steps along the same nodes rather than a copy, so
 * later relinking shows in a walk still under way.
 */
#pragma once
// A singly linked list without count or tail reference: tail operations, removal by position or value and search
// walk from the head.
//
// Decisions:
// - Nodes are shared, so an iterator keeps the nodes it still has to visit alive even when the list drops them.
// - The destructor unlinks nodes one by one, so a long list never destroys itself recursively.
// - Equality is the element's operator==. Not thread-safe.
#include "LumoFramework/Scripts/Tools/QelCollections.h"

#include <memory>
#include <utility>

namespace Lumo
{

template <typename T>
class ListNode
{
public:
    // Explicit, so a bare value never turns into a node by itself; the node starts with no
    // successor.
    explicit ListNode(T data) : m_Data(std::move(data)) {}

    const T& Data() const { return m_Data; }
    // Returns a reference into this node. Copy the pointer before doing anything that could
    // release the node.
    const std::shared_ptr<ListNode>& Next() const { return m_Next; }
    void SetNext(std::shared_ptr<ListNode> next) { m_Next = std::move(next); }

private:
    T m_Data;
    std::shared_ptr<ListNode> m_Next;
};

template <typename T>
class QelLinkedList : public IQelList<T>, public Iteratable<T>
{
    using NodePtr = std::shared_ptr<ListNode<T>>;

public:
    // Stands on the node returned last and looks one ahead. Removing that node from the list
    // doesn't end the walk, since the node keeps its own link onwards.
    class LinkedListIterator : public ::Lumo::Iterator<T>
    {
    public:
        // Starts on a placeholder node linked in front of the head, so the first Next() needs no
        // special case and an empty list just has no successor. T must be default-constructible
        // for this.
        explicit LinkedListIterator(NodePtr head) : m_HeadNode(head), m_CurrentNode(std::make_shared<ListNode<T>>(T{}))
        {
            m_CurrentNode->SetNext(std::move(head));
        }

        bool HasNext() const override { return m_CurrentNode->Next() != nullptr; }
        T Next() override
        {
            if (!HasNext())
                return T{};
            m_CurrentNode = m_CurrentNode->Next();
            return m_CurrentNode->Data();
        }

    private:
        NodePtr m_HeadNode;
        NodePtr m_CurrentNode;
    };

    QelLinkedList() = default;
    QelLinkedList(const QelLinkedList&) = delete;
    QelLinkedList& operator=(const QelLinkedList&) = delete;
    // A node may outlive the list if an iterator still holds it.
    ~QelLinkedList() override
    {
        // The explicit copy takes hold of the successor before the old head is let go, because
        // Next() refers to a field inside that head.
        while (m_HeadNode)
            m_HeadNode = NodePtr(m_HeadNode->Next());
    }

    void InsertHead(T data)
    {
        auto node = std::make_shared<ListNode<T>>(std::move(data));
        // The old head must move into the new node before m_HeadNode is overwritten, or the rest
        // of the list would be lost.
        node->SetNext(std::move(m_HeadNode));
        m_HeadNode = std::move(node);
    }

    void InsertTail(T data)
    {
        auto node = std::make_shared<ListNode<T>>(std::move(data));
        // TailNode() gives null for an empty list, so that case sets the head instead.
        if (!m_HeadNode)
            m_HeadNode = std::move(node);
        else
            TailNode()->SetNext(std::move(node));
    }

    void RemoveHead()
    {
        if (m_HeadNode)
            m_HeadNode = NodePtr(m_HeadNode->Next());
    }

    // Returns whether a node was removed. An index of 0 or below takes the head; one past the end
    // changes nothing and gives false.
    bool RemoveAt(int index)
    {
        if (!m_HeadNode)
            return false;
        if (index <= 0)
        {
            RemoveHead();
            return true;
        }
        // Stops at the node before the target. In a list a, b, c, index 2 makes one step to b and
        // unlinks c; index 3 ends on c, which has no successor, and returns false.
        ListNode<T>* previous = m_HeadNode.get();
        for (int i = 1; i < index && previous->Next(); ++i)
            previous = previous->Next().get();
        if (!previous->Next())
            return false;
        previous->SetNext(NodePtr(previous->Next()->Next()));
        return true;
    }

    // Removes the first equal element only; later duplicates stay.
    bool Remove(const T& data)
    {
        ListNode<T>* previous = nullptr;
        for (ListNode<T>* node = m_HeadNode.get(); node; previous = node, node = node->Next().get())
        {
            if (!(node->Data() == data))
                continue;
            // Without a previous node the match is the head, so the head pointer moves instead of
            // a link.
            if (previous)
                previous->SetNext(NodePtr(node->Next()));
            else
                m_HeadNode = NodePtr(node->Next());
            return true;
        }
        return false;
    }

    // The zero-based position of the first equal element, or -1. The result suits RemoveAt as long
    // as it isn't negative, since RemoveAt takes a negative index as the head.
    int Query(const T& data) const
    {
        int index = 0;
        for (const ListNode<T>* node = m_HeadNode.get(); node; node = node->Next().get(), ++index)
        {
            if (node->Data() == data)
                return index;
        }
        return -1;
    }

    // An empty list gives T{}, which looks the same as a stored default value; ask IsEmpty() to
    // tell them apart.
    T HeadData() const { return m_HeadNode ? m_HeadNode->Data() : T{}; }
    T TailData() const { return m_HeadNode ? TailNode()->Data() : T{}; }
    bool IsEmpty() const { return m_HeadNode == nullptr; }

    void Accept(IListVisitor<T>& visitor) const override
    {
        for (const ListNode<T>* node = m_HeadNode.get(); node; node = node->Next().get())
            visitor.Visit(node->Data());
    }

    // An empty std::function throws std::bad_function_call at the first element, but goes
    // unnoticed on an empty list.
    void Accept(const ListVisitorDelegate<T>& visitor) const override
    {
        for (const ListNode<T>* node = m_HeadNode.get(); node; node = node->Next().get())
            visitor(node->Data());
    }

    std::unique_ptr<::Lumo::Iterator<T>> Iterator() const override
    {
        return std::make_unique<LinkedListIterator>(m_HeadNode);
    }

protected:
    const NodePtr& HeadNode() const { return m_HeadNode; }
    // Walks the whole chain and returns null for an empty list. The pointer is non-owning and
    // lasts only as long as the node.
    ListNode<T>* TailNode() const
    {
        ListNode<T>* node = m_HeadNode.get();
        while (node && node->Next())
            node = node->Next().get();
        return node;
    }

private:
    NodePtr m_HeadNode;
};

} // namespace Lumo
