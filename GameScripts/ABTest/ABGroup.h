#pragma once
// The groups of an A/B test; 0 is "not grouped".
class ABGroup
{
public:
    static constexpr int TestGroupA = 1;
    static constexpr int TestGroupB = 2;
    static constexpr int TestGroupC = 3;
    static constexpr int TestGroupD = 4;
    static constexpr int TestGroupE = 5;
    static constexpr int TestGroupF = 6;
    static constexpr int TestGroupG = 7;
    static constexpr int TestGroupH = 8;
};
