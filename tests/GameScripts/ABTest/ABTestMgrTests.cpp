#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/CryptoUtility.h"

using Kelvo::MMKV::MMKV;

class ABTestMgrTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
    }
};

TEST_F(ABTestMgrTest, AnUngroupedTestIsZeroAndASetGroupIsSeenAtOnce)
{
    EXPECT_EQ(ABTestMgr::S()->GetABTestGroup("TEST_Fail"), 0);
    ABTestMgr::S()->SetAbTestGroup("TEST_Fail", 2);
    EXPECT_EQ(ABTestMgr::S()->GetABTestGroup("TEST_Fail"), 2);
    EXPECT_EQ(CryptoUtility::DecryptString(MMKV::GetString("TEST_Fail", "")), "2");
}

TEST_F(ABTestMgrTest, TheSavedGroupIsReadOnceThenCached)
{
    CPlayerPrefs::SetInt("test_background", 3);
    Restart();
    EXPECT_EQ(ABTestMgr::S()->GetABTestGroup("test_background"), 3);
    // The cache answers; a store change behind its back is not seen in this run.
    CPlayerPrefs::SetInt("test_background", 1);
    EXPECT_EQ(ABTestMgr::S()->GetABTestGroup("test_background"), 3);
    Restart();
    EXPECT_EQ(ABTestMgr::S()->GetABTestGroup("test_background"), 1);
}
