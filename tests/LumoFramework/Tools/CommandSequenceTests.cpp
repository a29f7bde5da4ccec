/*
 * Checks how command nodes run in order, side by side and nested, by comparing a shared text trace
 * with the exact events expected. A Step writes its start and end into the fixture's trace, and
 * nodes made by Watched add "done" when they finish. Steps not marked immediate wait until the
 * test calls Finish, so a test can look at the trace between two events.
 */
#include "LumoFramework/Scripts/Tools/Command/CommandGroup.h"
#include "LumoFramework/Scripts/Tools/Command/CommandSequence.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Lumo::CommandGroup;
using Lumo::CommandNode;
using Lumo::CommandSequence;

namespace
{

using Trace = std::vector<std::string>;

// A step that records its start and finishes when the test says so (or at once).
class Step : public CommandNode
{
public:
    // Keeps a reference to the trace, so the vector must outlive the step; the fixture's member
    // does.
    Step(Trace& trace, std::string name, bool immediate = false)
        : m_Trace(trace), m_Name(std::move(name)), m_Immediate(immediate)
    {
    }

    void Start() override
    {
        m_Trace.push_back("start " + m_Name);
        if (m_Immediate)
            Finish();
    }
    void Finish()
    {
        // The end is recorded before FinishCommand, which can start the following step within the
        // same call; the other way round, "start b" would stand before "end a".
        m_Trace.push_back("end " + m_Name);
        FinishCommand();
    }

private:
    Trace& m_Trace;
    std::string m_Name;
    bool m_Immediate;
};

class CommandSequenceTest : public ::testing::Test
{
protected:
    std::shared_ptr<Step> MakeStep(std::string name, bool immediate = false)
    {
        return std::make_shared<Step>(trace, std::move(name), immediate);
    }

    template <typename Node>
    std::shared_ptr<Node> Watched()
    {
        auto node = std::make_shared<Node>();
        // The listener ignores which node finished, so a test that expects a single "done" watches
        // only its outermost node.
        node->SetCommandNodeEventListener([this](CommandNode&) { trace.push_back("done"); });
        return node;
    }

    Trace trace;
};

TEST_F(CommandSequenceTest, EmptySequencesAndGroupsFinishAtOnce)
{
    Watched<CommandSequence>()->Start();
    Watched<CommandGroup>()->Start();
    EXPECT_EQ(trace, (Trace{"done", "done"}));
}

TEST_F(CommandSequenceTest, AppendedStepsStartOnlyAfterTheirPredecessorFinished)
{
    auto sequence = Watched<CommandSequence>();
    auto a = MakeStep("a");
    auto b = MakeStep("b");
    sequence->Append(a).Append(b);
    EXPECT_EQ(a->nextCommand(), b);
    sequence->Start();
    EXPECT_EQ(trace, (Trace{"start a"}));
    a->Finish();
    EXPECT_EQ(trace, (Trace{"start a", "end a", "start b"}));
    b->Finish();
    EXPECT_EQ(trace, (Trace{"start a", "end a", "start b", "end b", "done"}));
}

TEST_F(CommandSequenceTest, JoinRunsStepsTogetherAndTheNextStepWaitsForAllOfThem)
{
    auto sequence = Watched<CommandSequence>();
    auto a = MakeStep("a");
    auto b = MakeStep("b");
    auto c = MakeStep("c", true);
    sequence->Append(a).Join(b).Append(c);
    sequence->Start();
    EXPECT_EQ(trace, (Trace{"start a", "start b"}));
    // With b finished, the group is still open because of a; c starts only within the call
    // a->Finish().
    b->Finish();
    a->Finish();
    EXPECT_EQ(trace, (Trace{"start a", "start b", "end b", "end a", "start c", "end c", "done"}));
}

TEST_F(CommandSequenceTest, JoinOnAnEmptySequenceMakesOneGroup)
{
    auto sequence = Watched<CommandSequence>();
    auto a = MakeStep("a");
    auto b = MakeStep("b");
    sequence->Join(a).Join(b);
    sequence->Start();
    EXPECT_EQ(trace, (Trace{"start a", "start b"}));
    a->Finish();
    EXPECT_EQ(trace.back(), "end a");
    b->Finish();
    EXPECT_EQ(trace, (Trace{"start a", "start b", "end a", "end b", "done"}));
}

TEST_F(CommandSequenceTest, JoinAfterAMiddleStepReplacesItInTheChain)
{
    auto sequence = Watched<CommandSequence>();
    // Every step is immediate, so the group of b and c plays out one after the other; the trace
    // shows it reached from a and leading on to d.
    sequence->Append(MakeStep("a", true)).Append(MakeStep("b", true)).Join(MakeStep("c", true));
    sequence->Append(MakeStep("d", true));
    sequence->Start();
    EXPECT_EQ(trace, (Trace{"start a", "end a", "start b", "end b", "start c", "end c", "start d", "end d", "done"}));
}

TEST_F(CommandSequenceTest, NestedSequencesAndGroupsAreSteps)
{
    auto inner = std::make_shared<CommandSequence>();
    // inner has no listener, so its end adds no "done". It runs through x and y within its own
    // Start, before the group starts z.
    inner->Append(MakeStep("x", true)).Append(MakeStep("y", true));
    auto group = std::make_shared<CommandGroup>();
    group->Add(inner);
    group->Add(MakeStep("z", true));
    auto sequence = Watched<CommandSequence>();
    sequence->Append(group).Append(MakeStep("w", true));
    sequence->Start();
    EXPECT_EQ(trace, (Trace{"start x", "end x", "start y", "end y", "start z", "end z", "start w", "end w", "done"}));
}

TEST_F(CommandSequenceTest, AStepFinishingAfterItsSequenceWasDroppedDoesNothing)
{
    auto a = MakeStep("a");
    {
        auto sequence = Watched<CommandSequence>();
        sequence->Append(a).Append(MakeStep("b"));
        sequence->Start();
    }
    // The test's own pointer keeps a alive after the sequence is gone; neither "start b" nor
    // "done" may follow.
    a->Finish();
    EXPECT_EQ(trace, (Trace{"start a", "end a"}));
}

} // namespace
