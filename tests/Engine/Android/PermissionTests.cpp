/*
 * Drives runtime permission requests against a simulated device and records the answers as text. A
 * request only queues its answer, and the callbacks fire later, from a player step or from
 * DeliverPendingAnswers. The chosen player answers and permission statuses are shared static
 * state, so each test starts and ends with a world reset.
 */
#include "Engine/Android/Permission.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

constexpr const char* kNotify = "android.permission.POST_NOTIFICATIONS";
constexpr const char* kCamera = "android.permission.CAMERA";

class Permissions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World::Reset();
        callbacks = std::make_shared<PermissionCallbacks>();
        // Each answer is stored with a prefix for the event that carried it, so one list checks
        // the kind, the permission and the order together.
        callbacks->PermissionGranted += [this](const std::string& p) { answers.push_back("granted:" + p); };
        callbacks->PermissionDenied += [this](const std::string& p) { answers.push_back("denied:" + p); };
        callbacks->PermissionDeniedAndDontAskAgain += [this](const std::string& p) { answers.push_back("never:" + p); };
    }
    void TearDown() override { World::Reset(); }

    std::shared_ptr<PermissionCallbacks> callbacks;
    std::vector<std::string> answers;
};

} // namespace

TEST_F(Permissions, AnswersArriveInTheNextFrameNotInsideTheRequest)
{
    Permission::RequestUserPermissions({kNotify, kCamera}, callbacks);
    EXPECT_TRUE(answers.empty());
    // The status, too, changes only on delivery, not at the request.
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kNotify));
    Player::Step(1.0f / 60);
    // No answer was set for either permission, so both are granted, in the order requested.
    EXPECT_EQ(answers,
              (std::vector<std::string>{std::string("granted:") + kNotify, std::string("granted:") + kCamera}));
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kNotify));
}

TEST_F(Permissions, TwoDenialsMeanDontAskAgainAndLaterRequestsAreRefusedWithoutADialog)
{
    Permission::SetPlayerAnswer(kNotify, PermissionAnswer::Deny);
    // The first pass gives "denied" and leaves the rationale due. The second denial gives "never",
    // and the third request is refused the same way.
    for (int i = 0; i < 3; ++i)
    {
        Permission::RequestUserPermission(kNotify, callbacks);
        Permission::DeliverPendingAnswers();
        if (i == 0)
        {
            EXPECT_TRUE(Permission::ShouldShowRequestPermissionRationale(kNotify));
        }
    }
    Permission::SetPlayerAnswer(kNotify, PermissionAnswer::Grant); // no dialog is shown any more
    Permission::RequestUserPermission(kNotify, callbacks);
    Permission::DeliverPendingAnswers();
    std::string p = kNotify;
    // Four requests give four answers. The last is still "never" although the player would now
    // grant it.
    EXPECT_EQ(answers, (std::vector<std::string>{"denied:" + p, "never:" + p, "never:" + p, "never:" + p}));
    EXPECT_EQ(Permission::status(kNotify), PermissionStatus::DeniedDontAskAgain);
}

TEST_F(Permissions, AGrantedPermissionAnswersGrantedAndResetForgetsTheDevice)
{
    Permission::SetStatus(kCamera, PermissionStatus::Granted);
    // This answer must have no effect, because a permission already granted is answered without
    // asking the player.
    Permission::SetPlayerAnswer(kCamera, PermissionAnswer::DenyAndDontAskAgain);
    Permission::RequestUserPermission(kCamera, callbacks);
    Permission::DeliverPendingAnswers();
    EXPECT_EQ(answers, (std::vector<std::string>{std::string("granted:") + kCamera}));

    // Left undelivered on purpose, so the reset has a pending request to drop. The callbacks may
    // be null here.
    Permission::RequestUserPermission(kCamera, nullptr);
    World::Reset();
    EXPECT_EQ(Permission::pendingRequestCount(), 0);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kCamera));
}
