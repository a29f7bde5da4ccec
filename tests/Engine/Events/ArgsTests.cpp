/*
 * Checks a list of values of mixed types that is read back by index and type. A getter converts
 * when no value can be lost; otherwise it logs an error and returns the caller's fallback.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Events/Args.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;

TEST(Args, TypedGetters)
{
    Args args(7, "name", 2.5f, true);
    EXPECT_EQ(args.Count(), 4u);
    // The literal "name" is stored as a std::string, so it is asked for as one.
    EXPECT_EQ(args.Get<int>(0), 7);
    EXPECT_EQ(args.Get<std::string>(1), "name");
    EXPECT_FLOAT_EQ(args.Get<float>(2), 2.5f);
    EXPECT_TRUE(args.Get<bool>(3));
    EXPECT_TRUE(args.Is<std::string>(1));
    // Asking for the type past the end is simply false.
    EXPECT_FALSE(args.Is<int>(9));
}

TEST(Args, LosslessWideningOnly)
{
    Debug::Capture capture;
    // 1 << 40 does not fit in 32 bits.
    Args args(7, 2.5f, 3u, std::int64_t{1} << 40);
    EXPECT_EQ(args.Get<long>(0), 7L);
    EXPECT_EQ(args.Get<long long>(0), 7LL);
    EXPECT_DOUBLE_EQ(args.Get<double>(1), 2.5);
    EXPECT_EQ(args.Get<std::uint64_t>(2), 3u);
    EXPECT_EQ(capture.Count(LogType::Error), 0);

    EXPECT_EQ(args.Get<int>(3, -1), -1);   // narrowing
    EXPECT_EQ(args.Get<int>(2, -1), -1);   // unsigned to signed
    EXPECT_EQ(args.Get<float>(0, -1), -1); // int to float
    EXPECT_EQ(args.Get<bool>(0, false), false);
    EXPECT_EQ(capture.Count(LogType::Error), 4);
}

TEST(Args, MismatchAndOutOfRangeLogAndReturnFallback)
{
    Debug::Capture capture;
    Args args(std::string("text"));
    EXPECT_EQ(args.Get<int>(0, 42), 42);
    // The check stops at "std::" because the full name of the string type differs between standard
    // libraries.
    EXPECT_TRUE(capture.Contains(LogType::Error, "argument 0 of 1 is std::"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "wanted int"));

    EXPECT_EQ(args.Get<std::string>(3, "none"), "none");
    EXPECT_TRUE(capture.Contains(LogType::Error, "no argument 3 of 1"));
    EXPECT_EQ(Args().Get<int>(0), 0);
}
