// The ad configuration format and tier names, the strategy path's configuration grouping, and its analytics
// identifiers and state texts.
#include "SdkAdapter/Ads/AdPlatformConfig.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseStrategyAdapter.h"
#include "SdkAdapter/Ads/Utils/StrategyAdsUtils.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"

#include <gtest/gtest.h>

namespace
{

// Checks how ad configurations are parsed, named and grouped, without any network. Unit and
// Platform build JSON text, and Parse turns it into a configuration and runs OnLoaded, where names
// become enum values; a bad name gives an empty result and an error text. The grouping tests pass
// one mixed configuration through FormatAdmobAdConfigs under different load flags and compare the
// lists as "unit:tier" strings. Two stub ads supply the states for the state text and the base
// class defaults.
std::optional<AdPlatformConfig> Parse(const std::string& json, std::string* error = nullptr)
{
    std::optional<AdPlatformConfig> config = Lumo::JsonHelper::ToObject<AdPlatformConfig>(json);
    try
    {
        // If the JSON gives no object, OnLoaded is skipped and the empty result is returned with
        // the error text untouched.
        if (config)
            config->OnLoaded();
    }
    catch (const std::invalid_argument& e)
    {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
    return config;
}

// The units are pasted in as they are: the caller joins several with commas, and "" makes an empty
// list.
std::string Platform(const std::string& units)
{
    return R"({"enable": true, "platformName": "Admob", "appId": "app", "rate": 100, "adConfigs": [)" + units + "]}";
}

std::string Unit(const std::string& type, const std::string& strategy, int priority, const std::string& id = "u")
{
    std::string unit = R"({"platformName": "Admob", "adTypeName": ")" + type + R"(", )";
    // An empty strategy leaves the field out of the JSON, which is how a unit without a strategy
    // name is made.
    if (!strategy.empty())
        unit += R"("adStrategyName": ")" + strategy + R"(", )";
    return unit + R"("sceneName": "inter", "adUnit": ")" + id + R"(", "priority": )" + std::to_string(priority) + "}";
}

TEST(AdConfigTest, NamesParseExactlyAndABadNameFailsTheWholeAsset)
{
    struct Case
    {
        std::string units;
        bool parses;
    };
    // Names are case-sensitive, and one bad unit is enough to reject the platform: in the third
    // case the first unit is valid on its own.
    const Case cases[] = {
        {Unit("Reward", "Vesk", 0), true},
        {Unit("reward", "Vesk", 0), false},
        {Unit("Reward", "Vesk", 0) + "," + Unit("Interstitial", "", 1), false}, // no strategy name
        {Unit("All", "Normal", 0), true},
        {"", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.units);
        std::string error;
        EXPECT_EQ(Parse(Platform(c.units), &error).has_value(), c.parses) << error;
    }
    // A missing "adConfigs" field is accepted like an empty list, whereas a platform name in the
    // wrong case is not.
    std::optional<AdPlatformConfig> noUnits = Parse(R"({"enable": true, "platformName": "Admob"})");
    ASSERT_TRUE(noUnits);
    EXPECT_TRUE(noUnits->adConfigs.empty());
    EXPECT_FALSE(Parse(R"({"enable": true, "platformName": "admob"})"));
}

TEST(AdConfigTest, AFailedParseKeepsTheValuesAfterTheBadName)
{
    AdConfig config;
    config.adTypeName = "Reward";
    config.platformName = "Nowhere";
    config.adStrategyName = "Vesk";
    // The names are converted in turn: the ad type before the bad platform name throws, the
    // strategy after it. So the type is already Reward, while the strategy is still Normal
    // although its text says "Vesk".
    EXPECT_THROW(config.OnLoaded(), std::invalid_argument);
    EXPECT_EQ(config.adType(), AdType::Reward);
    EXPECT_EQ(config.platform(), AdPlatform::Admob);
    EXPECT_EQ(config.strategy(), AdStrategy::Normal);
}

TEST(AdConfigTest, TierNamesAndAdIdentifiers)
{
    const AdConfig vesk(AdPlatform::Admob, AdType::Interstitial, AdStrategy::Vesk, "inter", "ca-app/1234567890", 2);
    const AdConfig normal(AdPlatform::Admob, AdType::Reward, AdStrategy::Normal, "reward", "ca-app/123", 5);
    EXPECT_EQ(vesk.GetAdName(), "V2");
    EXPECT_EQ(normal.GetAdName(), "N5");
    // The analytics index marks a normal ad with "O", unlike the tier name above, which uses "N".
    EXPECT_EQ(VeskAdEvent::GetAdIndex(vesk), "V_2");
    EXPECT_EQ(VeskAdEvent::GetAdIndex(normal), "O_5");
    // The sort id adds the last three characters of the unit to the index, so "ca-app/1234567890"
    // ends in 890. A unit shorter than that, such as "12", is used whole.
    EXPECT_EQ(VeskAdEvent::GetSortAdId(vesk), "V_2_890");
    EXPECT_EQ(VeskAdEvent::GetSortAdId(AdConfig(AdPlatform::Admob, AdType::Reward, AdStrategy::Normal, "r", "12", 5)),
              "O_5_12");
    // This constructor takes no strategy, and platform() does not yet reflect the Max passed in.
    const AdConfig unparsed(AdPlatform::Max, AdType::Banner, "banner", "b", 1);
    EXPECT_TRUE(unparsed.adStrategyName.empty());
    EXPECT_EQ(unparsed.platform(), AdPlatform::Admob); // nothing parsed yet
}

// An ad whose state is fixed at construction, so the state text can be checked without loading
// anything.
class FixedStateAd final : public BaseAd
{
public:
    FixedStateAd(std::shared_ptr<AdConfig> config, int state) : BaseAd(std::move(config)), m_State(state) {}
    void Init(std::shared_ptr<AdConfig>) override {}
    void LoadAd() override {}
    bool IsReady(bool) override { return false; }
    bool ShowAd() override { return false; }
    void HideAd() override {}
    void DestroyAd() override {}
    void UpdateRetryCount(int) override {}
    void TryAdReload() override {}
    void TryReloadWhenLoadFailedMax() override {}
    int GetAdState() override { return m_State; }

private:
    int m_State;
};

// Implements just what BaseAd demands and leaves GetAdState alone, so the base class's own
// starting values can be read.
class BareAd final : public BaseAd
{
public:
    using BaseAd::BaseAd;
    void Init(std::shared_ptr<AdConfig>) override {}
    void LoadAd() override {}
    bool IsReady(bool) override { return false; }
    bool ShowAd() override { return false; }
    void HideAd() override {}
    void DestroyAd() override {}
    void UpdateRetryCount(int) override {}
    void TryAdReload() override {}
    void TryReloadWhenLoadFailedMax() override {}
};

TEST(AdConfigTest, TheAdStateTextListsEveryAdWithATrailingComma)
{
    auto config = [](AdStrategy strategy, int priority, const char* id)
    { return std::make_shared<AdConfig>(AdPlatform::Admob, AdType::Interstitial, strategy, "inter", id, priority); };
    // Each ad adds its sort id, its state and a comma: tier 2 of Vesk with unit "x/890" in state 1
    // gives "V_2_890_1,". An empty list gives "NoAds", not an empty text.
    const AdList ads{std::make_shared<FixedStateAd>(config(AdStrategy::Vesk, 2, "x/890"), 1),
                     std::make_shared<FixedStateAd>(config(AdStrategy::Normal, 5, "y/123"), 2)};
    EXPECT_EQ(VeskAdEvent::FormatAdState(ads), "V_2_890_1,O_5_123_2,");
    EXPECT_EQ(VeskAdEvent::FormatAdState({}), "NoAds");

    BareAd bare(config(AdStrategy::Normal, 0, "z"));
    EXPECT_EQ(bare.GetAdState(), 0);
    EXPECT_EQ(bare.tryReloadMax(), 3);
    EXPECT_EQ(bare.tryReloadCount(), 0);
    EXPECT_FALSE(bare.retring());
    EXPECT_FALSE(bare.sendsEvents());
    // sendsEvents() is false on a fresh ad and true after this single call.
    bare.UpdateSimple();
    EXPECT_TRUE(bare.sendsEvents());
}

class StrategyAdsUtilsTest : public ::testing::Test
{
protected:
    // Interstitial V0..V3 and N5, rewarded V0, V1 and N5 (in a scrambled order).
    AdPlatformConfig Mixed()
    {
        std::optional<AdPlatformConfig> config =
            Parse(Platform(Unit("Interstitial", "Vesk", 2, "i2") + "," + Unit("Interstitial", "Normal", 5, "i5") + "," +
                           Unit("Reward", "Vesk", 1, "r1") + "," + Unit("Interstitial", "Vesk", 0, "i0") + "," +
                           Unit("Interstitial", "Vesk", 3, "i3") + "," + Unit("Reward", "Normal", 5, "r5") + "," +
                           Unit("Interstitial", "Vesk", 1, "i1") + "," + Unit("Reward", "Vesk", 0, "r0")));
        // The dereference needs a successful parse, so every name used in the units above has to
        // be valid.
        return *config;
    }

    // Shows each unit beside its tier name, so a test sees both the order and any change of tier.
    static std::vector<std::string> Names(const AdConfigList& list)
    {
        std::vector<std::string> names;
        for (const auto& config : list)
            names.push_back(config->adUnit + ":" + config->GetAdName());
        return names;
    }
};

TEST_F(StrategyAdsUtilsTest, SlowAloneGivesTheWaterfallAndTheNormalList)
{
    const AdPlatformConfig config = Mixed();
    std::vector<AdConfigList> lists =
        StrategyAdsUtils::FormatAdmobAdConfigs(config, AdPlatform::Admob, AdLoadStrategy::Slow);
    // Four lists come back even though two are empty. The first holds the Vesk units of both ad
    // types, the second the normal ones. r1 precedes i1 because it comes earlier in the
    // configuration.
    ASSERT_EQ(lists.size(), 4u);
    // Sorted by priority; equal priorities keep their configuration order.
    EXPECT_EQ(Names(lists[0]), (std::vector<std::string>{"i0:V0", "r0:V0", "r1:V1", "i1:V1", "i2:V2", "i3:V3"}));
    EXPECT_EQ(Names(lists[1]), (std::vector<std::string>{"i5:N5", "r5:N5"}));
    EXPECT_TRUE(lists[2].empty());
    EXPECT_TRUE(lists[3].empty());
}

TEST_F(StrategyAdsUtilsTest, TheQueueFlagsSplitTheInterstitialTiersAndMoveTheNormalOneToQueueB)
{
    for (AdLoadStrategy flag : {AdLoadStrategy::Inter2QueueA, AdLoadStrategy::Inter2QueueB})
    {
        // Built afresh for each flag, so a unit relabelled in one pass cannot carry over into the
        // next.
        const AdPlatformConfig config = Mixed();
        const AdLoadStrategy load = AdLoadStrategyExtensions::AddStrategy(AdLoadStrategy::Slow, flag);
        std::vector<AdConfigList> lists = StrategyAdsUtils::FormatAdmobAdConfigs(config, AdPlatform::Admob, load);
        ASSERT_EQ(lists.size(), 3u);
        if (flag == AdLoadStrategy::Inter2QueueA)
        {
            // Queue A keeps interstitial tiers 0 and 1 beside the rewarded units and moves 2 and 3
            // to the last list. The normal i5 joins them as V3, ahead of i3 because it was
            // configured earlier.
            EXPECT_EQ(Names(lists[0]), (std::vector<std::string>{"i0:V0", "r0:V0", "i1:V1", "r1:V1"}));
            EXPECT_EQ(Names(lists[2]), (std::vector<std::string>{"i2:V2", "i5:V3", "i3:V3"}));
        }
        else
        {
            // Queue B splits the tiers alternately instead: 0 and 2 stay, 1 and 3 move.
            EXPECT_EQ(Names(lists[0]), (std::vector<std::string>{"i0:V0", "r0:V0", "r1:V1", "i2:V2"}));
            EXPECT_EQ(Names(lists[2]), (std::vector<std::string>{"i1:V1", "i5:V3", "i3:V3"}));
        }
        // With i5 moved away, the rewarded unit is the only normal one left.
        EXPECT_EQ(Names(lists[1]), (std::vector<std::string>{"r5:N5"}));
    }
}

TEST_F(StrategyAdsUtilsTest, AnotherPlatformYieldsEmptyLists)
{
    AdPlatformConfig config = Mixed();
    config.platformName = "Max";
    // Changing the text does not change platform(); OnLoaded has to run again before the grouping
    // sees the Max platform and leaves the units out.
    config.OnLoaded();
    for (const AdConfigList& list :
         StrategyAdsUtils::FormatAdmobAdConfigs(config, AdPlatform::Admob, AdLoadStrategy::Slow))
        EXPECT_TRUE(list.empty());
}

TEST(AdLoadStrategyTest, FlagOperations)
{
    const AdLoadStrategy both =
        AdLoadStrategyExtensions::AddStrategy(AdLoadStrategy::Slow, AdLoadStrategy::CacheNextInter);
    // 34 is 32 + 2: the two flags occupy separate bits, so removing one gives back exactly the
    // other.
    EXPECT_EQ(static_cast<int>(both), 34);
    EXPECT_TRUE(AdLoadStrategyExtensions::HasStrategy(both, AdLoadStrategy::Slow));
    EXPECT_FALSE(AdLoadStrategyExtensions::HasStrategy(AdLoadStrategy::Slow, AdLoadStrategy::CacheNextInter));
    EXPECT_EQ(AdLoadStrategyExtensions::RemoveStrategy(both, AdLoadStrategy::CacheNextInter), AdLoadStrategy::Slow);
}

} // namespace
