#pragma once
// What a rewarded ad or a prop offer pays for.
enum class RewardType : int
{
    None = -1,
    Shuffle = 0,
    Hint = 1,
    EndReward = 2,
};
