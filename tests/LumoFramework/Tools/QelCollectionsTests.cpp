/*
 * Checks a linked list, a stack and a binary search tree through their public calls, using small
 * contents whose results can be worked out by hand. Helpers flatten a list or tree into a vector,
 * which is compared with the expected order, so a broken link shows up as a wrong sequence. The
 * tree holds shared pointers to scored elements: the score decides the position, while finding and
 * removing go by pointer identity. Each test builds its own container, so no state passes from one
 * test to another.
 */
#include "LumoFramework/Scripts/Tools/QelBinarySearchTree.h"
#include "LumoFramework/Scripts/Tools/QelLinkedList.h"
#include "LumoFramework/Scripts/Tools/QelStack.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Lumo::QelBinarySearchTree;
using Lumo::QelLinkedList;
using Lumo::QelStack;

namespace
{

template <typename T>
std::vector<T> Items(const QelLinkedList<T>& list)
{
    std::vector<T> items;
    // The delegate is a temporary that lives until Accept returns, so the lambda's reference to
    // items stays valid for the whole walk.
    list.Accept(Lumo::ListVisitorDelegate<T>([&](const T& item) { items.push_back(item); }));
    return items;
}

// Appends in order and returns the same list rather than a copy, so that another call can be
// chained onto it.
QelLinkedList<std::string>& Fill(QelLinkedList<std::string>& list, const std::vector<std::string>& items)
{
    for (const std::string& item : items)
        list.InsertTail(item);
    return list;
}

using Strings = std::vector<std::string>;

TEST(QelLinkedListTest, RemoveAtClampsLowIndexesAndRefusesPastTheEnd)
{
    struct Case
    {
        int index;
        bool removed;
        Strings left;
    };
    // An index below 0 acts as 0 and takes the head. With three elements, 2 is the last valid
    // index; 3 and 5 return false and leave the list whole.
    for (const Case& c : {Case{-3, true, {"b", "c"}}, Case{0, true, {"b", "c"}}, Case{1, true, {"a", "c"}},
                          Case{2, true, {"a", "b"}}, Case{3, false, {"a", "b", "c"}}, Case{5, false, {"a", "b", "c"}}})
    {
        QelLinkedList<std::string> list;
        Fill(list, {"a", "b", "c"});
        EXPECT_EQ(list.RemoveAt(c.index), c.removed) << c.index;
        EXPECT_EQ(Items(list), c.left) << c.index;
    }
    QelLinkedList<std::string> empty;
    EXPECT_FALSE(empty.RemoveAt(0));
}

TEST(QelLinkedListTest, RemoveTakesTheFirstEqualElementAndQueryFindsItsPosition)
{
    QelLinkedList<std::string> list;
    Fill(list, {"a", "b", "a"});
    EXPECT_EQ(list.Query("b"), 1);
    EXPECT_EQ(list.Query("c"), -1);
    // Only the first match goes: a, b, a becomes b, a. The later second removal takes the tail,
    // after which b has to be both head and tail.
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(Items(list), (Strings{"b", "a"}));
    EXPECT_FALSE(list.Remove("c"));
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(list.HeadData(), "b");
    EXPECT_EQ(list.TailData(), "b");
    list.InsertHead("z");
    EXPECT_EQ(Items(list), (Strings{"z", "b"}));
}

TEST(QelLinkedListTest, EmptyListAnswersDefaultsAndVisitsNothing)
{
    QelLinkedList<int> list;
    EXPECT_TRUE(list.IsEmpty());
    // An empty list answers with the value-initialized element, which for int equals a stored 0.
    // Only IsEmpty, or Query returning -1, tells the two apart.
    EXPECT_EQ(list.HeadData(), 0);
    EXPECT_EQ(list.TailData(), 0);
    EXPECT_EQ(list.Query(0), -1);
    EXPECT_FALSE(list.Remove(0));
    list.RemoveHead();
    EXPECT_TRUE(Items(list).empty());
    auto it = list.Iterator();
    EXPECT_FALSE(it->HasNext());
    EXPECT_EQ(it->Next(), 0);
}

TEST(QelLinkedListTest, IteratorWalksHeadToTailAndSurvivesTheListDroppingNodes)
{
    QelLinkedList<std::string> list;
    Fill(list, {"a", "b", "c"});
    auto it = list.Iterator();
    Strings seen;
    seen.push_back(it->Next());
    // The list goes from a, b, c to a, c and then to c, while the iterator still stands on a.
    // Getting c next shows that Next follows the link at the time of the call, and that the
    // unlinked node a stays usable for the iterator.
    list.RemoveAt(1);
    list.RemoveHead();
    while (it->HasNext())
        seen.push_back(it->Next());
    EXPECT_EQ(seen, (Strings{"a", "c"})); // b was unlinked behind the cursor

    struct Collect : Lumo::IListVisitor<std::string>
    {
        void Visit(const std::string& data) override { seen += data; }
        std::string seen;
    } visitor;
    // The list still holds c, so appending d and e gives "cde". This also proves that the tail was
    // kept right through the removals above.
    Fill(list, {"d", "e"}).Accept(visitor);
    EXPECT_EQ(visitor.seen, "cde");
}

TEST(QelStackTest, PopsInReverseOrderAndDefaultsWhenEmpty)
{
    QelStack<int> stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Pop(), 0);
    EXPECT_EQ(stack.Top(), 0);
    for (int i : {1, 2, 3})
        stack.Push(i);
    EXPECT_EQ(stack.Top(), 3);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_TRUE(stack.IsEmpty());
    // Popping past the bottom is allowed and gives the default value again, even after the stack
    // has been used.
    EXPECT_EQ(stack.Pop(), 0);
}

// Element type for the tree tests. The tree orders by SortScore, so m_Score must not change while
// the element is in a tree, or its position would no longer match its key.
struct Scored : Lumo::IBinarySearchTreeElement
{
    Scored(float score, std::string name) : m_Score(score), m_Name(std::move(name)) {}
    float SortScore() const override { return m_Score; }
    float m_Score;
    std::string m_Name;
};

using Tree = QelBinarySearchTree<Scored>;
using Item = std::shared_ptr<Scored>;

// Without a name the element is called after its score cut to an integer, so Make(8) is "8".
// Elements with equal scores need explicit names to be told apart.
Item Make(float score, std::string name = "")
{
    return std::make_shared<Scored>(score, name.empty() ? std::to_string(static_cast<int>(score)) : name);
}

Strings Visit(const Tree& tree)
{
    Strings names;
    tree.Accept([&](const Item& item) { names.push_back(item->m_Name); });
    return names;
}

Strings Iterate(const Tree& tree)
{
    Strings names;
    // The loop header has no step because Next itself advances the iterator.
    for (auto it = tree.Iterator(); it->HasNext();)
        names.push_back(it->Next()->m_Name);
    return names;
}

TEST(QelBinarySearchTreeTest, EqualKeysHangRightAndBothTraversalsAreAscending)
{
    Tree tree;
    Item firstThree = Make(3, "3a");
    Item secondThree = Make(3, "3b");
    // 3b is less than 5 and goes left, then meets the equal 3a and goes to its right. In ascending
    // order equal keys therefore keep their insertion order.
    tree.Insert({Make(5), firstThree, Make(8), secondThree});
    EXPECT_EQ(Visit(tree), (Strings{"3a", "3b", "5", "8"}));
    EXPECT_EQ(Iterate(tree), Visit(tree));
    auto node = tree.Find(tree.root(), secondThree);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->NodeType(), Tree::eNodeType::kRight);
    EXPECT_EQ(node->Parent()->Data(), firstThree);
    // A new element with the same score is not found, since Find matches the pointer and not the
    // key.
    EXPECT_EQ(tree.Find(tree.root(), Make(3, "other")), nullptr);
    EXPECT_EQ(tree.Find(tree.root(), nullptr), nullptr);
}

TEST(QelBinarySearchTreeTest, RemovingARootWithTwoChildrenHangsTheLeftSubtreeUnderTheRightMinimum)
{
    Tree tree;
    Item root = Make(50);
    tree.Insert({root, Make(30), Make(20), Make(40), Make(70), Make(60), Make(80)});
    tree.Remove(root);
    // The right child 70 moves up to the root, and the subtree of 30 becomes the left child of 60,
    // the smallest key on the right. The new root must also lose its old parent link and side
    // marker.
    EXPECT_EQ(tree.root()->Data()->m_Name, "70");
    EXPECT_EQ(tree.root()->NodeType(), Tree::eNodeType::kRoot);
    EXPECT_EQ(tree.root()->Parent(), nullptr);
    auto sixty = tree.root()->LeftChild;
    EXPECT_EQ(sixty->Data()->m_Name, "60");
    EXPECT_EQ(sixty->LeftChild->Data()->m_Name, "30");
    EXPECT_EQ(sixty->LeftChild->Parent(), sixty);
    EXPECT_EQ(Visit(tree), (Strings{"20", "30", "40", "60", "70", "80"}));
}

TEST(QelBinarySearchTreeTest, RemovesLeavesAndSingleChildNodesInPlace)
{
    Tree tree;
    Item a = Make(10), b = Make(5), c = Make(2), d = Make(1), e = Make(20);
    // Builds the left chain 10, 5, 2, 1 with 20 to the right of 10. Removing 2 must lift 1 into
    // its place as the left child of 5.
    tree.Insert({a, b, c, d, e});
    tree.Remove(c); // only a left child
    EXPECT_EQ(tree.Find(tree.root(), d)->Parent()->Data(), b);
    EXPECT_EQ(tree.Find(tree.root(), d)->NodeType(), Tree::eNodeType::kLeft);
    tree.Remove(e); // a leaf
    EXPECT_EQ(Visit(tree), (Strings{"1", "5", "10"}));
    // Each of these removes the current root: first 10, then 5, then the last node 1, which must
    // leave a null root.
    tree.Remove(a);
    tree.Remove(b);
    tree.Remove(d);
    EXPECT_EQ(tree.root(), nullptr);
    EXPECT_TRUE(Visit(tree).empty());
}

TEST(QelBinarySearchTreeTest, MissingElementsAndEmptyTreesChangeNothing)
{
    Tree tree;
    auto it = tree.Iterator();
    EXPECT_FALSE(it->HasNext());
    EXPECT_EQ(it->Next(), nullptr);
    EXPECT_THROW(tree.Insert(Item{}), std::invalid_argument);
    // A batch is inserted element by element, so 1 is already in the tree when the null throws.
    // That is why the final check expects both 1 and 2.
    EXPECT_THROW(tree.Insert(std::vector<Item>{Make(1), nullptr}), std::invalid_argument);

    tree.Insert(Make(2));
    testing::internal::CaptureStdout();
    // This is a different object with the score of a stored one, so nothing is removed. The two
    // calls together print the message exactly once.
    tree.Remove(Make(2));
    tree.Remove(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not Find DeleteNode\n");
    EXPECT_EQ(Visit(tree), (Strings{"1", "2"}));
}

TEST(QelBinarySearchTreeTest, ADegenerateTreeOfManySortedKeysIsTraversedAndDestroyedWithoutRecursion)
{
    Tree tree;
    // Ascending keys make every node a right child, a chain 20000 deep. The tree is destroyed when
    // the test returns, so a destructor recursing per node would show up there, after the count
    // check.
    for (int i = 0; i < 20000; ++i)
        tree.Insert(Make(static_cast<float>(i), "x"));
    int count = 0;
    tree.Accept([&](const Item&) { ++count; });
    EXPECT_EQ(count, 20000);
}

} // namespace
