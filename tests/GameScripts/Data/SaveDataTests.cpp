/*
 * Checks the saved player values at two levels: through their accessors, and as the encrypted text
 * the key-value store holds under each key. The fixture starts the store before each test body, so
 * the accessors have somewhere to read and write. The wallet record is tested apart from that, as
 * a conversion to and from JSON text that needs no stored value.
 */
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Model/UserInfo.h"
#include "GameScripts/Utilities/CryptoUtility.h"

using Kelvo::MMKV::MMKV;

class SaveDataTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
    }
};

TEST_F(SaveDataTest, AFreshInstallReadsTheDefaults)
{
    EXPECT_EQ(SaveData::GameLevel(), 1);
    EXPECT_EQ(SaveData::GameRePlayLevel(), 1);
    EXPECT_EQ(SaveData::GuideLevel(), 1);
    EXPECT_TRUE(SaveData::Vibration());
    EXPECT_TRUE(SaveData::UserNotificationOpened());
    EXPECT_EQ(SaveData::WatchRewardAdCount(), 0);
    EXPECT_EQ(SaveData::IpInfo(), "");
    EXPECT_EQ(SaveData::FCMToken(), "");
    EXPECT_EQ(SaveData::LastCallTime(), "");
}

TEST_F(SaveDataTest, EachAccessorWritesItsKeyEncrypted)
{
    SaveData::SetVibration(false);
    EXPECT_FALSE(SaveData::Vibration());
    // The raw read pins the stored form: false is kept as an encrypted "0", which the getter alone
    // would not show.
    EXPECT_EQ(CryptoUtility::DecryptString(MMKV::GetString(Constants::KEY_USER_VIBRATION, "")), "0");

    SaveData::SetGameLevel(12);
    SaveData::SetGameRePlayLevel(140);
    SaveData::SetGuideLevel(4);
    SaveData::SetWatchRewardAdCount(3);
    SaveData::SetUserNotificationOpened(false);
    SaveData::SetFCMToken("token");
    SaveData::SetLastCallTime("2024-05-01T10:20:30");
    SaveData::SetIpInfo("");
    // Reading by the literal key also fixes the key's name; under a new name, levels already saved
    // would no longer be found.
    EXPECT_EQ(CryptoUtility::DecryptString(MMKV::GetString("user_level", "")), "12");
    EXPECT_EQ(SaveData::GameRePlayLevel(), 140);
    EXPECT_EQ(SaveData::GuideLevel(), 4);
    EXPECT_EQ(SaveData::WatchRewardAdCount(), 3);
    EXPECT_FALSE(SaveData::UserNotificationOpened());
    EXPECT_EQ(SaveData::FCMToken(), "token");
    EXPECT_EQ(CryptoUtility::DecryptString(MMKV::GetString("user_last_call_notify_time", "")), "2024-05-01T10:20:30");
    EXPECT_EQ(SaveData::IpInfo(), "");
}

TEST_F(SaveDataTest, TheWalletRecordIsAPlainJsonObject)
{
    UserInfo gift;
    gift.shuffle = Constants::InitGiveShuffleCount;
    gift.hint = Constants::InitGiveHintCount;
    // The whole text is compared, so field order and spacing count, and both starting gifts are
    // held at 3.
    EXPECT_EQ(Lumo::JsonHelper::ToJson(gift), R"({"coins":0,"shuffle":3,"hint":3})");
    auto read = Lumo::JsonHelper::ToObject<UserInfo>(R"({"coins":5,"shuffle":1,"hint":2})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->coins, 5);
    EXPECT_EQ(read->hint, 2);
}
