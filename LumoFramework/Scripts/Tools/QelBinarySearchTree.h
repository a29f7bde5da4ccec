/*
 * Stores elements in a binary tree ordered by score, with smaller scores to the left and the rest
 * to the right. Insert, Find and Remove rely on that one branching rule, and Remove relinks
 * subtrees so that it still holds. Accept and the iterator share the same in-order walk, which
 * uses an explicit stack instead of recursion, so a deep tree does not exhaust the call stack.
 * Nothing rebalances the tree, so its depth depends on the order of inserts and removals.
 */
#pragma once
// An unbalanced binary search tree of shared elements keyed by their own SortScore, with in-order traversal by
// visitor or iterator. Equal keys go to the right, so equal elements are visited in insertion order.
//
// Decisions:
// - Nodes are shared (children owned, parent weak), so an iterator keeps its path alive while the tree changes.
// - Element equality in Find is the element's operator== when it has one, otherwise the same object.
// - The destructor takes the tree apart iteratively: a degenerate tree (sorted inserts) may be very deep.
// - Not thread-safe.
#include "LumoFramework/Scripts/Tools/QelCollections.h"
#include "LumoFramework/Scripts/Tools/QelStack.h"

#include <concepts>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Lumo
{

// The score is read again at every comparison, not stored in the node. It must stay the same while
// the element is in a tree, or Find may take the wrong branch.
class IBinarySearchTreeElement
{
public:
    virtual ~IBinarySearchTreeElement() = default;
    virtual float SortScore() const = 0;
};

template <std::derived_from<IBinarySearchTreeElement> T>
class QelBinarySearchTree : public Iteratable<std::shared_ptr<T>>
{
public:
    using Element = std::shared_ptr<T>;
    using DataVisitor = std::function<void(const Element& data)>;

    // Records which link of the parent holds the node, so Replace knows which one to overwrite.
    enum class eNodeType
    {
        kLeft = 0,
        kRight = 1,
        kRoot = 2,
    };

    class Node
    {
    public:
        explicit Node(Element data) : m_Data(std::move(data)) {}

        std::shared_ptr<Node> LeftChild;
        std::shared_ptr<Node> RightChild;

        bool IsLeaf() const { return !LeftChild && !RightChild; }
        std::shared_ptr<Node> Parent() const { return m_Parent.lock(); }
        eNodeType NodeType() const { return m_NodeType; }
        void SetParent(const std::shared_ptr<Node>& parent, eNodeType type)
        {
            m_Parent = parent;
            m_NodeType = type;
        }
        float SortScore() const { return m_Data->SortScore(); }
        const Element& Data() const { return m_Data; }

    private:
        // Weak because the parent owns this node; a strong link back would form a cycle that is
        // never freed.
        std::weak_ptr<Node> m_Parent;
        eNodeType m_NodeType = eNodeType::kRoot;
        Element m_Data;
    };
    using NodePtr = std::shared_ptr<Node>;

    // Between calls, m_Current is the subtree still to be descended and m_Stack holds nodes whose
    // left side is already done. Next returns an empty element once both run out.
    class BinarySearchTreeIterator : public ::Lumo::Iterator<Element>
    {
    public:
        explicit BinarySearchTreeIterator(NodePtr head) : m_HeadNode(head), m_Current(std::move(head)) {}

        bool HasNext() const override { return m_Current || !m_Stack.IsEmpty(); }
        Element Next() override
        {
            // The move empties m_Current, so after the last node HasNext sees neither a subtree
            // nor a stacked node.
            PushLeftPath(m_Stack, std::move(m_Current));
            if (m_Stack.IsEmpty())
                return nullptr;
            NodePtr node = m_Stack.Pop();
            m_Current = node->RightChild;
            return node->Data();
        }

    private:
        NodePtr m_HeadNode;
        NodePtr m_Current;
        QelStack<NodePtr> m_Stack;
    };

    QelBinarySearchTree() = default;
    QelBinarySearchTree(const QelBinarySearchTree&) = delete;
    QelBinarySearchTree& operator=(const QelBinarySearchTree&) = delete;
    // Children are moved out before their node is released, so releasing a node does not recurse
    // down a chain of owning pointers.
    ~QelBinarySearchTree() override
    {
        std::vector<NodePtr> pending;
        if (m_HeadNode)
            pending.push_back(std::move(m_HeadNode));
        while (!pending.empty())
        {
            NodePtr node = std::move(pending.back());
            pending.pop_back();
            if (node->LeftChild)
                pending.push_back(std::move(node->LeftChild));
            if (node->RightChild)
                pending.push_back(std::move(node->RightChild));
        }
    }

    // Throws std::invalid_argument for an empty element.
    void Insert(Element data)
    {
        if (!data)
            throw std::invalid_argument("BinarySearchTree Not Support Insert Null Object");
        auto node = std::make_shared<Node>(std::move(data));
        if (!m_HeadNode)
        {
            node->SetParent(nullptr, eNodeType::kRoot);
            m_HeadNode = std::move(node);
            return;
        }
        // Walk through the owning pointers: no reference-count traffic per level.
        NodePtr* parent = &m_HeadNode;
        while (true)
        {
            // The comparison is strict, so an equal score goes right. Inserting 5, 3, 5 puts 3 on
            // the left and the second 5 on the right.
            bool left = node->SortScore() < (*parent)->SortScore();
            NodePtr& slot = left ? (*parent)->LeftChild : (*parent)->RightChild;
            if (!slot)
            {
                // The parent link is set before the move, which leaves `node` empty.
                node->SetParent(*parent, left ? eNodeType::kLeft : eNodeType::kRight);
                slot = std::move(node);
                return;
            }
            parent = &slot;
        }
    }

    // Inserts in array order. An empty element throws part-way, and the elements before it stay in
    // the tree.
    void Insert(const std::vector<Element>& dataArray)
    {
        for (const Element& data : dataArray)
            Insert(data);
    }

    // Follows the branching rule of Insert, so an element with an equal score that is not the
    // wanted one sends the search to the right. Returns an empty pointer when nothing matches.
    NodePtr Find(const NodePtr& head, const Element& data) const
    {
        if (!data)
            return nullptr;
        const NodePtr* node = &head;
        while (*node)
        {
            if (SameElement((*node)->Data(), data))
                return *node;
            node = data->SortScore() < (*node)->SortScore() ? &(*node)->LeftChild : &(*node)->RightChild;
        }
        return nullptr;
    }

    // The right subtree takes the node's place and the left one is hung under its smallest node,
    // which keeps the order since every left score is below every right one. Removing 5 with left
    // child 3 and right child 8, which has left child 6, puts 8 in its place and 3 under 6.
    void Remove(const Element& data)
    {
        if (!data)
            return;
        NodePtr node = Find(m_HeadNode, data);
        if (!node)
        {
            std::cout << "Not Find DeleteNode" << std::endl;
            return;
        }
        // Both children are copied first because Replace clears the node's links.
        NodePtr left = node->LeftChild;
        NodePtr right = node->RightChild;
        Replace(node, right ? right : left);
        if (right && left)
        {
            NodePtr lowest = GetMinNode(right);
            left->SetParent(lowest, eNodeType::kLeft);
            lowest->LeftChild = std::move(left);
        }
    }

    // Visits elements from the lowest score to the highest.
    void Accept(const DataVisitor& visitor) const
    {
        QelStack<NodePtr> stack;
        NodePtr current = m_HeadNode;
        while (current || !stack.IsEmpty())
        {
            PushLeftPath(stack, std::move(current));
            NodePtr node = stack.Pop();
            visitor(node->Data());
            // The right link is read only after the visitor has run, so an element inserted there
            // during the visit is still reached.
            current = node->RightChild;
        }
    }

    std::unique_ptr<::Lumo::Iterator<Element>> Iterator() const override
    {
        return std::make_unique<BinarySearchTreeIterator>(m_HeadNode);
    }

    // Follows left links to the end; an empty head gives an empty pointer.
    static NodePtr GetMinNode(const NodePtr& head)
    {
        const NodePtr* node = &head;
        while (*node && (*node)->LeftChild)
            node = &(*node)->LeftChild;
        return *node;
    }

    const NodePtr& root() const { return m_HeadNode; }

private:
    // Leaves the smallest node of the subtree on top of the stack, ready to be visited next. An
    // empty node pushes nothing.
    static void PushLeftPath(QelStack<NodePtr>& stack, NodePtr node)
    {
        for (; node; node = node->LeftChild)
            stack.Push(node);
    }

    static bool SameElement(const Element& a, const Element& b)
    {
        // Both pointers are non-empty here, since Insert and Find turn away empty elements.
        if constexpr (std::equality_comparable<T>)
            return a == b || *a == *b;
        else
            return a == b;
    }

    // Hangs `replacement` (possibly empty) where `node` hung.
    void Replace(const NodePtr& node, NodePtr replacement)
    {
        // Parent and side are read now because the node's own record of them is reset at the end.
        NodePtr parent = node->Parent();
        eNodeType type = node->NodeType();
        if (replacement)
            replacement->SetParent(parent, type);
        // A node without a parent is the root, so the tree's head is replaced instead of a child
        // link.
        if (!parent)
            m_HeadNode = std::move(replacement);
        else if (type == eNodeType::kLeft)
            parent->LeftChild = std::move(replacement);
        else
            parent->RightChild = std::move(replacement);
        // Clearing the links keeps a removed node that someone still holds from keeping its old
        // subtree alive.
        node->LeftChild.reset();
        node->RightChild.reset();
        node->SetParent(nullptr, eNodeType::kRoot);
    }

    NodePtr m_HeadNode;
};

} // namespace Lumo
