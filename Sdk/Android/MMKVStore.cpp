/*
 * Keeps typed key-value pairs in one SQLite table, each row holding the key, a kind tag and the
 * value. Open makes the connection and Prepare builds the table and the statements; after that
 * each operation takes the store's mutex, binds its prepared statement, steps it and resets it on
 * return. The calls share the connection and the statements, so nothing may touch these without
 * the mutex. Failures are logged and, where a method has a result, come back as false, nullopt or
 * 0.
 */
#include "Sdk/Android/MMKVStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace Sdk
{

namespace
{

// Kind tags of the "type" column; never renumber, they are on disk.
enum Kind : int
{
    KindBool = 0,
    KindInt = 1,
    KindLong = 2,
    KindFloat = 3,
    KindDouble = 4,
    KindString = 5,
};

// Resets a statement when the call that used it ends, so no read transaction stays open.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(m_Statement);
        // Bound texts are SQLITE_STATIC, pointers into the caller's strings; reset alone would
        // leave them bound after the call.
        sqlite3_clear_bindings(m_Statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

void BindKey(sqlite3_stmt* statement, const std::string& key)
{
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Expects a statement stepped to a row, with the type in column 0 and the value in column 1. The
// result owns its data, as the column's text dies with the reset that follows.
MMKVValue ReadValue(sqlite3_stmt* statement)
{
    switch (sqlite3_column_int(statement, 0))
    {
    case KindBool:
        return sqlite3_column_int64(statement, 1) != 0;
    case KindInt:
        return static_cast<std::int32_t>(sqlite3_column_int64(statement, 1));
    case KindLong:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, 1));
    case KindFloat:
        return static_cast<float>(sqlite3_column_double(statement, 1));
    case KindDouble:
        return sqlite3_column_double(statement, 1);
    default:
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        int size = sqlite3_column_bytes(statement, 1);
        return std::string(text ? text : "", static_cast<std::size_t>(size));
    }
    }
}

void BindValue(sqlite3_stmt* statement, const MMKVValue& value)
{
    // The variant's index is the kind written to disk: an int32 sits at index 1, KindInt.
    // Reordering MMKVValue would make old rows read as another kind.
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    std::visit(
        [statement](const auto& v)
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                sqlite3_bind_text(statement, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            else if constexpr (std::is_floating_point_v<T>)
                sqlite3_bind_double(statement, 3, static_cast<double>(v));
            else
                sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(v));
        },
        value);
}

} // namespace

// Holds the Kind tags to the variant: a seventh type or a moved string stops the build. The order
// of the other kinds must be kept by hand.
static_assert(std::variant_size_v<MMKVValue> == 6 &&
              std::is_same_v<std::variant_alternative_t<KindString, MMKVValue>, std::string>);

MMKVStore::MMKVStore(std::string path, std::shared_ptr<const MMKVLogger> logger)
    : m_Path(std::move(path)), m_Logger(std::move(logger))
{
}

std::unique_ptr<MMKVStore> MMKVStore::Open(const std::string& path, std::shared_ptr<const MMKVLogger> logger)
{
    std::unique_ptr<MMKVStore> store(new MMKVStore(path, std::move(logger)));
    // NOMUTEX turns off SQLite's own connection lock; m_Mutex takes its place. A handle can exist
    // even after a failed open, and the store's destructor closes it.
    int opened = sqlite3_open_v2(path.c_str(), &store->m_Db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK || !store->Prepare())
    {
        store->LogFailure("open");
        return nullptr;
    }
    store->m_Logger->Write(MMKVLogLevel::LevelInfo, "opened " + path);
    return store;
}

bool MMKVStore::Prepare()
{
    sqlite3_busy_timeout(m_Db, 2000);
    // The value column has no declared type, so SQLite converts nothing on storing: the text "12"
    // stays text.
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                        "value) WITHOUT ROWID;";
    if (sqlite3_exec(m_Db, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    struct
    {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&m_Put, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
        {&m_Get, "SELECT type, value FROM kv WHERE key = ?1"},
        {&m_Contains, "SELECT 1 FROM kv WHERE key = ?1"},
        {&m_Remove, "DELETE FROM kv WHERE key = ?1"},
        {&m_Clear, "DELETE FROM kv"},
        {&m_Count, "SELECT COUNT(*) FROM kv"},
    };
    for (auto& entry : statements)
    {
        if (sqlite3_prepare_v3(m_Db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

MMKVStore::~MMKVStore()
{
    // Statements go before the connection they belong to. After a half-done Prepare some are null,
    // which SQLite's finalize accepts.
    for (sqlite3_stmt* statement : {m_Put, m_Get, m_Contains, m_Remove, m_Clear, m_Count})
        sqlite3_finalize(statement);
    sqlite3_close_v2(m_Db);
}

void MMKVStore::LogFailure(const char* what) const
{
    m_Logger->Write(MMKVLogLevel::LevelError,
                    fmt::format("{} failed on {}: {}", what, m_Path, m_Db ? sqlite3_errmsg(m_Db) : "out of memory"));
}

bool MMKVStore::Put(const std::string& key, const MMKVValue& value)
{
    // Locals die in reverse order, so StatementUse resets the statement while the mutex is still
    // held; swapping these two lines would break that.
    std::lock_guard lock(m_Mutex);
    StatementUse use(m_Put);
    BindKey(m_Put, key);
    BindValue(m_Put, value);
    if (sqlite3_step(m_Put) == SQLITE_DONE)
        return true;
    LogFailure("write");
    return false;
}

std::optional<MMKVValue> MMKVStore::Get(const std::string& key) const
{
    std::lock_guard lock(m_Mutex);
    StatementUse use(m_Get);
    BindKey(m_Get, key);
    int step = sqlite3_step(m_Get);
    if (step == SQLITE_ROW)
        return ReadValue(m_Get);
    // DONE means the key is absent, which is no error. Other codes are logged, and both cases give
    // nullopt.
    if (step != SQLITE_DONE)
        LogFailure("read");
    return std::nullopt;
}

bool MMKVStore::Contains(const std::string& key) const
{
    std::lock_guard lock(m_Mutex);
    StatementUse use(m_Contains);
    BindKey(m_Contains, key);
    int step = sqlite3_step(m_Contains);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        LogFailure("read");
    return step == SQLITE_ROW;
}

void MMKVStore::Remove(const std::string& key)
{
    std::lock_guard lock(m_Mutex);
    StatementUse use(m_Remove);
    BindKey(m_Remove, key);
    if (sqlite3_step(m_Remove) != SQLITE_DONE)
        LogFailure("remove");
}

void MMKVStore::Clear()
{
    std::lock_guard lock(m_Mutex);
    StatementUse use(m_Clear);
    if (sqlite3_step(m_Clear) != SQLITE_DONE)
        LogFailure("clear");
}

std::int64_t MMKVStore::Count() const
{
    std::lock_guard lock(m_Mutex);
    StatementUse use(m_Count);
    if (sqlite3_step(m_Count) != SQLITE_ROW)
    {
        LogFailure("count");
        return 0;
    }
    return sqlite3_column_int64(m_Count, 0);
}

} // namespace Sdk
