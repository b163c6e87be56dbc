/*
 * Opens and creates the SQLite database file, wraps prepared statements and transactions, and
 * turns SQLite result codes into StoreError messages. open builds a new file under a temporary
 * name, then opens the real file and checks its application id, version and tables before writing
 * anything. It refuses a read-only file, configures the connection and migrates an older version
 * in one transaction. check is where a failing result code becomes an exception, with KeyViolation
 * for constraint failures. A Transaction opened inside another becomes a savepoint, and commit and
 * rollback both bump the change count.
 */
#include "store/Database.h"

#include "store/Schema.h"
#include "store/StoreError.h"

#include <sqlite3.h>

#include <unistd.h>

namespace torvane::store {
namespace {

// rc & 0xFF strips the extended part, so SQLITE_READONLY_DIRECTORY takes the SQLITE_READONLY
// branch; for access errors the connection's own file name lets accessProblem name the file and
// folder.
std::string errorText(sqlite3* db, int rc) {
    const int primary = rc & 0xFF;
    if (primary == SQLITE_CONSTRAINT)
        return "キー違反です。";
    if (primary == SQLITE_FULL)
        return "ディスクがいっぱいです。";
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN) {
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        if (file && *file)
            if (auto problem = accessProblem(file, rc))
                return *problem;
        return "データベースに書き込めません (" + std::to_string(rc) + ")";
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return "データベースが他のプログラムに使われています。";
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return "データベースが壊れています。";
    return "データベースのエラーです (" + std::to_string(rc) +
           "): " + (db ? sqlite3_errmsg(db) : "");
}

std::string named(const std::filesystem::path& file, const std::string& text) {
    return "ファイル '" + file.string() + "' " + text;
}

// Returns 0 when the statement gives no row.
int pragmaInt(sqlite3* db, const char* sql) {
    Statement st(db, sql);
    return st.step() ? sqlite3_column_int(st.get(), 0) : 0;
}

void configure(sqlite3* db) {
    // A locked database is retried for up to 2000 ms before SQLITE_BUSY is returned.
    sqlite3_busy_timeout(db, 2000);
    // A post that has returned survives a killed process and a power cut.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // A negative cache_size counts KiB, so the page cache holds about 16000 KiB.
    sqlite3_exec(db, "PRAGMA cache_size=-16000", nullptr, nullptr, nullptr);
}

} // namespace

// Only the three access codes give a message; the full extended rc is needed to tell a read-only
// folder from a read-only file.
std::optional<std::string> accessProblem(const std::filesystem::path& file, int rc, bool creating) {
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent, so its folder is the current directory.
    if (folder.empty())
        folder = ".";
    const std::string fileName = "'" + file.string() + "'";
    const std::string folderName = "'" + folder.string() + "'";
    const int primary = rc & 0xFF;
    if (primary != SQLITE_READONLY && primary != SQLITE_PERM && primary != SQLITE_CANTOPEN)
        return std::nullopt;
    if (creating)
        return "フォルダ " + folderName + " に書き込めないため、データベース " + fileName +
               " を作成できません。フォルダに書き込めるようにしてください。";
    if (rc == SQLITE_READONLY_DIRECTORY)
        return "フォルダ " + folderName + " に書き込めないため、データベース " + fileName +
               " を使えません。フォルダに書き込めるようにしてください。";
    if (primary == SQLITE_CANTOPEN) {
        const std::string name = file.filename().string();
        return "データベース " + fileName + " の作業ファイル (" + name + "-wal, " + name +
               "-shm) をフォルダ " + folderName +
               " に作れません。フォルダに書き込めるようにしてください。";
    }
    if (primary == SQLITE_PERM)
        return "データベース " + fileName + " に書き込む権限がありません。";
    return "データベース " + fileName +
           " は読み取り専用のため、書き込めません。ファイルに書き込めるようにしてください。";
}

void check(sqlite3* db, int rc) {
    // ROW and DONE count as success because step results pass through here too.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    if ((rc & 0xFF) == SQLITE_CONSTRAINT)
        throw KeyViolation();
    throw StoreError(errorText(db, rc));
}

Statement::Statement(sqlite3* db, std::string_view sql)
    : db_(db) {
    // The length is passed, so the SQL need not end in a null byte; PERSISTENT marks a statement
    // meant to be kept and reused. On failure this throws with nothing owned.
    check(db, sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                 SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_)
    , stmt_(other.stmt_) {
    // The moved-from object holds null, which sqlite3_finalize ignores, so only one object
    // finalises the statement.
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset before throwing, so the statement can be stepped again after the error.
    sqlite3_reset(stmt_);
    check(db_, rc);
    return false;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // Bindings are cleared too, so a reused statement starts with every parameter NULL.
    sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bindText(int index, std::string_view utf8) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after the call.
    sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void Statement::bindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}

void Statement::bindNull(int index) {
    sqlite3_bind_null(stmt_, index);
}

// Doubles any quote inside and wraps the whole in quotes: a"b becomes "a""b".
std::string Database::quote(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

void Database::exec(std::string_view sql) {
    char* message = nullptr;
    // sqlite3_exec needs a null-terminated string, which a string_view need not be; SQLite's
    // message is freed because check builds its own.
    const std::string copy(sql);
    const int rc = sqlite3_exec(db_, copy.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    check(db_, rc);
}

Database::Transaction::Transaction(Database& db)
    : db_(db)
    , nested_(sqlite3_get_autocommit(db.handle()) == 0) {
    db_.exec(nested_ ? "SAVEPOINT inner" : "BEGIN IMMEDIATE");
}

// An uncommitted transaction rolls back; the change count goes up here as well, so read-ahead
// cached while it was open, which may hold its undone writes, is dropped.
Database::Transaction::~Transaction() {
    if (open_) {
        db_.noteChange();
        sqlite3_exec(db_.handle(), nested_ ? "ROLLBACK TO inner; RELEASE inner" : "ROLLBACK",
                     nullptr, nullptr, nullptr);
    }
}

// If COMMIT throws, open_ stays true and the destructor rolls back.
void Database::Transaction::commit() {
    db_.noteChange();
    db_.exec(nested_ ? "RELEASE inner" : "COMMIT");
    open_ = false;
}

// The whole schema is one script between BEGIN and COMMIT, so application_id and user_version are
// set in the same transaction as the tables. Flag columns are declared FLAG TEXT, which Table's
// typeOf reads back as Flag.
void Database::createSchema(sqlite3* db) {
    std::string sql = "BEGIN;";
    for (const auto& t : schema::tables()) {
        sql += "CREATE TABLE " + quote(t.name) + " (\"ID\" INTEGER PRIMARY KEY";
        for (const auto& f : t.fields) {
            const char* type = "TEXT";
            switch (f.type) {
            case FieldType::Text:
                type = "TEXT";
                break;
            case FieldType::Integer:
                type = "INTEGER";
                break;
            case FieldType::Number:
                type = "REAL";
                break;
            case FieldType::Flag:
                type = "FLAG TEXT";
                break;
            }
            sql += ", " + quote(f.name) + " " + type;
        }
        for (const auto& u : t.uniqueColumns)
            sql += ", UNIQUE(" + quote(u) + ")";
        sql += ");";
        for (const auto& order : t.orders) {
            if (order.columns.empty())
                continue;
            std::string cols;
            for (const auto& c : order.columns)
                cols += quote(c) + ", ";
            // Each index holds the order columns, then ID as tiebreak, then the covering columns,
            // so reading those columns in that order can be served from the index alone.
            cols += "\"ID\"";
            for (const auto& c : t.coveringColumns)
                cols += ", " + quote(c);
            sql += "CREATE INDEX IF NOT EXISTS " + quote(t.name + "_" + order.columns[0]) + " ON " +
                   quote(t.name) + " (" + cols + ");";
        }
    }
    sql += "PRAGMA application_id=" + std::to_string(schema::ApplicationId) + ";";
    sql += "PRAGMA user_version=" + std::to_string(schema::Version) + ";";
    sql += "COMMIT;";
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    check(db, rc);
}

void Database::migrate(sqlite3*, int) {
    // Version 1 is the first; later versions add their steps here, each run in the
    // transaction of open().
}

std::unique_ptr<Database> Database::open(const std::filesystem::path& file) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    sqlite3* db = nullptr;

    if (!existed) {
        // Build the new file under a temporary name and move it into place, so that a
        // crash never leaves a half-made database behind under the real name.
        const std::filesystem::path temp = file.string() + ".new";
        // A .new file left behind by a failed creation is removed first.
        std::filesystem::remove(temp, ec);
        int rc =
            sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(db);
            std::filesystem::remove(temp, ec);
            if (auto problem = accessProblem(file, rc, true))
                throw StoreError(*problem);
            throw StoreError(named(file, "を作成できません (" + std::to_string(rc) + ")。"));
        }
        try {
            createSchema(db);
        } catch (const StoreError& e) {
            sqlite3_close(db);
            std::filesystem::remove(temp, ec);
            throw StoreError(named(file, std::string("を作成できません: ") + e.what()));
        }
        sqlite3_close(db);
        db = nullptr;
        if (::rename(temp.c_str(), file.c_str()) != 0)
            throw StoreError(named(file, "を作成できません。"));
    }

    // One thread uses the connection: SQLite's lock around every call is not needed, and
    // it is a good part of a walk's cost.
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        if (auto problem = accessProblem(file, rc))
            throw StoreError(*problem);
        throw StoreError(named(file, "を開けません (" + std::to_string(rc) + ")。"));
    }
    sqlite3_extended_result_codes(db, 1);
    // fail closes the connection before throwing, so no refusal below leaves a connection open;
    // refuse adds the file name.
    const auto fail = [&](const std::string& message) {
        sqlite3_close(db);
        throw StoreError(message);
    };
    auto refuse = [&](const std::string& text) { fail(named(file, text)); };

    // Look before touching: nothing below writes until the file is known to be ours. A
    // first read that fails for want of rights (a WAL file needs its working files beside
    // it) says so: the contents are not to blame.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &probe, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(probe);
    // This is the first real read of the file, and a file that is not SQLite fails here.
    const int appId = rc == SQLITE_ROW ? sqlite3_column_int(probe, 0) : 0;
    sqlite3_finalize(probe);
    if (rc != SQLITE_ROW) {
        if (auto problem = accessProblem(file, rc))
            fail(*problem);
        refuse("はデータベースではないか、壊れています。");
    }
    if (appId != schema::ApplicationId)
        refuse("は Torvane のデータベースではありません。");
    const int version = pragmaInt(db, "PRAGMA user_version");
    if (version > schema::Version)
        refuse("はこのプログラムより新しい版のデータベースです (版 " + std::to_string(version) +
               ")。");
    // Our files get their version in the transaction that makes their tables, so a file
    // without one was left unfinished or made by other means.
    if (version < 1)
        refuse("は版の記録がないデータベースです (版 " + std::to_string(version) + ")。" +
               "作成が途中で止まったか、空のデータベースです。" +
               "ファイルはそのままにしてあります。");
    for (const auto& t : schema::tables()) {
        Statement st(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
        st.bindText(1, t.name);
        if (!st.step()) {
            // Finalised before refusing, because sqlite3_close does not close a connection that
            // still has unfinalised statements.
            st = Statement();
            refuse("にテーブル '" + t.name + "' がありません。");
        }
    }

    // SQLite opens a file it may not write for reading only; every save would fail.
    if (sqlite3_db_readonly(db, "main") == 1)
        fail(*accessProblem(file, SQLITE_READONLY));

    configure(db);
    // The constructor is private, so only open makes a Database, and make_unique cannot reach it.
    auto database = std::unique_ptr<Database>(new Database(db, file));
    if (version < schema::Version) {
        Transaction tx(*database);
        // migrate and the new version number commit together, so a failed migration keeps the old
        // number.
        migrate(db, version);
        database->exec("PRAGMA user_version=" + std::to_string(schema::Version));
        tx.commit();
    }
    return database;
}

Database::~Database() {
    sqlite3_close(db_);
}

} // namespace torvane::store
