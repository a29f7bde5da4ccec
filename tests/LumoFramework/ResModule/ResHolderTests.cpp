/*
 * Checks that a resource held by ResHolder keeps its reference and stays ready after a loader has
 * taken and released the same name.
 */
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResHolder.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

namespace
{

using namespace Lumo;

class ResHolderTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        WriteText(PackagePath("Resources/Config/turns.json"), "{}");
        ResMgr::S()->Init();
    }
};

TEST_F(ResHolderTest, HeldResourceSurvivesOtherLoadersReleasingIt)
{
    ResHolder::S()->AddRes("Resources/Config/turns");
    auto loader = ResLoader::Allocate("Other");
    ASSERT_NE(loader->LoadSync("Resources/Config/turns"), nullptr);

    // The count goes from 2 to 1, never reaching 0, so the pass in the next frame has no reason to
    // remove the resource.
    loader->ReleaseAllRes();
    Frame();

    // Passing false forbids creation; a newly made resource would hide the loss of the held one.
    auto held = ResMgr::S()->GetRes("Resources/Config/turns", false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->refCount(), 1);
    EXPECT_EQ(held->resState(), eResState::kReady);
}

} // namespace
