#pragma once
// The desktop key-value store behind the MMKV stand-in: one SQLite database file of typed values.
// - Durability: WAL journal with synchronous=NORMAL. Every write is its own transaction (one statement in
//   autocommit), so a process killed in the middle of a write leaves each value either old or new, never torn;
//   a commit appends to the WAL without an fsync, which keeps a write per frame cheap (only checkpoints sync).
// - Statements are prepared once per connection.
// - Values keep their kind. As<T> reads a value as another kind of its family (bool/int/long, float/double);
//   across families (a number as text, text as a number) it finds nothing, so the caller's default applies.
// - Thread-safe: one lock per store around the connection.
// A file that cannot be opened as a database gives no store (logged); the file is left as it is.
#include "Sdk/Android/MMKVLogger.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Sdk
{

using MMKVValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;

class MMKVStore
{
public:
    // Opens or creates the database at `path` (its folder must exist). nullptr after logging on failure.
    static std::unique_ptr<MMKVStore> Open(const std::string& path, std::shared_ptr<const MMKVLogger> logger);
    ~MMKVStore();
    MMKVStore(const MMKVStore&) = delete;
    MMKVStore& operator=(const MMKVStore&) = delete;

    // False (after logging) when the write did not commit.
    bool Put(const std::string& key, const MMKVValue& value);
    std::optional<MMKVValue> Get(const std::string& key) const;
    bool Contains(const std::string& key) const;
    void Remove(const std::string& key);
    void Clear();
    std::int64_t Count() const;

    const std::string& path() const { return m_Path; }

    template <class T>
    static std::optional<T> As(const MMKVValue& value)
    {
        return std::visit(
            [](const auto& v) -> std::optional<T>
            {
                using V = std::decay_t<decltype(v)>;
                constexpr bool textual = std::is_same_v<V, std::string>;
                if constexpr (std::is_same_v<T, std::string> || textual)
                {
                    if constexpr (std::is_same_v<T, V>)
                        return v;
                    else
                        return std::nullopt;
                }
                else if constexpr (std::is_floating_point_v<T> == std::is_floating_point_v<V>)
                    return static_cast<T>(v);
                else
                    return std::nullopt;
            },
            value);
    }

private:
    MMKVStore(std::string path, std::shared_ptr<const MMKVLogger> logger);
    bool Prepare();
    void LogFailure(const char* what) const;

    std::string m_Path;
    std::shared_ptr<const MMKVLogger> m_Logger;
    mutable std::mutex m_Mutex;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Put = nullptr;
    sqlite3_stmt* m_Get = nullptr;
    sqlite3_stmt* m_Contains = nullptr;
    sqlite3_stmt* m_Remove = nullptr;
    sqlite3_stmt* m_Clear = nullptr;
    sqlite3_stmt* m_Count = nullptr;
};

} // namespace Sdk
