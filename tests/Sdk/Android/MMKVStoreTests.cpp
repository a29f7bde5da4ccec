/*
 * Exercises the key-value store on real files: typed values across a reopen, conversions on read,
 * a file of garbage, and a writer process killed in mid-burst. In the kill test a forked child
 * runs WriteForever, the parent waits on a pipe for one complete generation, kills the child, then
 * checks the file both with plain SQLite and through the store. GenerationValue and GenerationOf
 * are the two ends of that check: one spreads a number over a whole value, the other reads it back
 * or answers -1. Each round starts above the generation that the round before left in key 0.
 */
#include "Engine/Core/Debug.h"
#include "Sdk/Android/MMKVStore.h"
#include "SdkAndroidFixture.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Sdk::MMKVStore;
using Sdk::MMKVValue;

namespace
{

class MMKVStoreTest : public SdkAndroidTest
{
protected:
    std::string DbPath() const { return (m_DataDir / "store.db").string(); }
    // Each call opens the same file anew, so a store opened after the first one is gone shows what
    // reached the disk.
    std::unique_ptr<MMKVStore> Open() const { return MMKVStore::Open(DbPath(), std::make_shared<Sdk::MMKVLogger>()); }
};

constexpr int kKeys = 40;
// Has to stay a multiple of 8: 1024 chunks fill it exactly. With any other size GenerationValue
// would overshoot and GenerationOf would refuse every value.
constexpr std::size_t kValueBytes = 8192;

// A value that names its generation in every 8-byte chunk, so a torn write shows as mixed chunks.
std::string GenerationValue(int generation)
{
    // Zero padding keeps the chunk at eight characters, 12 becoming "00000012". That holds up to
    // 99999999; a ninth digit would break the chunk comparison in GenerationOf.
    std::string chunk = fmt::format("{:08d}", generation);
    std::string value;
    while (value.size() < kValueBytes)
        value += chunk;
    return value;
}

// The -1 for a wrong length or mixed chunks lies below every real generation, which start at 1, so
// the caller's lower bound catches damage and stale values in one check.
int GenerationOf(const std::string& value)
{
    if (value.size() != kValueBytes)
        return -1;
    for (std::size_t i = 8; i < value.size(); i += 8)
    {
        if (value.compare(i, 8, value, 0, 8) != 0)
            return -1;
    }
    return std::stoi(value.substr(0, 8));
}

// The child: writes generation after generation of every key until it is killed; reports after the first one.
[[noreturn]] void WriteForever(const std::string& path, int firstGeneration, int readyFd)
{
    // Opened after the fork, because an SQLite connection must not be carried into a child
    // process. The parent's own store is gone by the end of each round, before the next fork.
    auto store = MMKVStore::Open(path, std::make_shared<Sdk::MMKVLogger>());
    // _exit skips the exit handlers and buffered output copied from the test process. The parent
    // then reads end of file instead of the ready byte and fails at once.
    if (!store)
        _exit(2);
    for (int generation = firstGeneration;; ++generation)
    {
        std::string value = GenerationValue(generation);
        for (int k = 0; k < kKeys; ++k)
            store->Put(fmt::format("k{:02d}", k), value);
        // Sent only when all forty keys hold the first generation, which lets the parent demand
        // that every key exists and is at least that new.
        if (generation == firstGeneration)
        {
            char ready = 1;
            if (write(readyFd, &ready, 1) != 1)
                _exit(3);
        }
    }
}

// Goes around the store, so the verdict does not depend on the code under test. If opening or
// preparing fails, the statement stays null, the step returns an error and the result is "no
// answer".
std::string IntegrityCheck(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    std::string result = sqlite3_step(statement) == SQLITE_ROW
                             ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                             : "no answer";
    // The column text belongs to the statement, so it has to be copied into the string before this
    // call.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

} // namespace

TEST_F(MMKVStoreTest, ValuesKeepTheirKindAndSurviveReopening)
{
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->Put("b", true));
        EXPECT_TRUE(store->Put("i", std::int32_t{-7}));
        EXPECT_TRUE(store->Put("l", std::int64_t{1} << 40));
        EXPECT_TRUE(store->Put("f", 0.25f));
        EXPECT_TRUE(store->Put("d", 0.1));
        // The explicit length keeps the zero byte inside the value; built from the bare literal,
        // the string would end after "a".
        EXPECT_TRUE(store->Put("s", std::string("a\0b", 3)));
        // Seven puts on six keys, hence the count of 6 after reopening.
        EXPECT_TRUE(store->Put("i", std::int32_t{9})); // replaces
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Count(), 6);
    EXPECT_EQ(store->Get("b"), MMKVValue(true));
    EXPECT_EQ(store->Get("i"), MMKVValue(std::int32_t{9}));
    EXPECT_EQ(store->Get("l"), MMKVValue(std::int64_t{1} << 40));
    EXPECT_EQ(store->Get("f"), MMKVValue(0.25f));
    EXPECT_EQ(store->Get("d"), MMKVValue(0.1));
    EXPECT_EQ(store->Get("s"), MMKVValue(std::string("a\0b", 3)));
    EXPECT_FALSE(store->Get("missing"));

    store->Remove("b");
    EXPECT_FALSE(store->Contains("b"));
    store->Clear();
    EXPECT_EQ(store->Count(), 0);
}

TEST_F(MMKVStoreTest, ReadsConvertInsideAFamilyOnly)
{
    // Integers and bool convert among themselves and float widens to double; a float read as int,
    // or text read as a number or the reverse, gives nullopt.
    EXPECT_EQ(MMKVStore::As<std::int64_t>(MMKVValue(std::int32_t{5})), 5);
    EXPECT_EQ(MMKVStore::As<bool>(MMKVValue(std::int32_t{1})), true);
    EXPECT_EQ(MMKVStore::As<double>(MMKVValue(0.5f)), 0.5);
    EXPECT_EQ(MMKVStore::As<int>(MMKVValue(0.5f)), std::nullopt);
    EXPECT_EQ(MMKVStore::As<int>(MMKVValue(std::string("5"))), std::nullopt);
    EXPECT_EQ(MMKVStore::As<std::string>(MMKVValue(std::int32_t{5})), std::nullopt);
}

TEST_F(MMKVStoreTest, AFileThatIsNotADatabaseGivesNoStoreAndIsLeftAlone)
{
    {
        std::ofstream garbage(DbPath(), std::ios::binary);
        garbage << std::string(4096, 'x');
    }
    Engine::Debug::Capture capture;
    EXPECT_FALSE(Open());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "[MMKV] open failed"));
    // An unchanged size shows that the failed open neither truncated the file nor put a new
    // database in its place.
    EXPECT_EQ(std::filesystem::file_size(DbPath()), 4096u);
}

TEST_F(MMKVStoreTest, AKillDuringABurstOfWritesLeavesEveryValueOldOrNew)
{
    int nextGeneration = 1;
    for (int round = 0; round < 4; ++round)
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeFds[0]);
            WriteForever(DbPath(), nextGeneration, pipeFds[1]);
        }
        // The parent has to drop its copy of the write end, or the read below would block forever
        // if the child died before reporting.
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
        close(pipeFds[0]);
        // Delays of 3, 10, 17 and 24 ms make the kill land at different points of the burst.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // True only if the signal ended the child; an exit of its own with code 2 or 3 fails here.
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_EQ(IntegrityCheck(DbPath()), "ok");
        auto store = Open();
        ASSERT_TRUE(store);
        // Keys are written in order, one transaction each: earlier keys are at most one generation ahead.
        int first = -1;
        int previous = -1;
        for (int k = 0; k < kKeys; ++k)
        {
            auto value = store->Get(fmt::format("k{:02d}", k));
            ASSERT_TRUE(value);
            int generation = GenerationOf(std::get<std::string>(*value));
            ASSERT_GE(generation, nextGeneration) << "key " << k << " is torn or lost";
            if (k == 0)
                first = generation;
            // A kill after k11 of generation 7 leaves k00 to k11 at 7 and the rest at 6, so two
            // neighbouring generations are the most that can be seen.
            EXPECT_TRUE(generation == first || generation == first - 1) << "key " << k;
            if (k > 0)
            {
                EXPECT_LE(generation, previous) << "key " << k << " is newer than the key before it";
            }
            previous = generation;
        }
        // Key 0 is written first and so holds the newest generation. Starting one above it makes a
        // value left over from this round fail the next round's lower bound.
        nextGeneration = first + 1;
    }
}
