#include "data/Backup.h"

#include "common/AtomicFile.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Table.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace torvane::data {
namespace {

std::vector<std::string> columns(bool optionalFields) {
    std::vector<std::string> names;
    for (const auto& f : store::schema::requestStandardFields())
        names.push_back(f.name);
    if (optionalFields)
        for (const auto& f : store::schema::requestOptionalFields())
            names.push_back(f.name);
    return names;
}

// Appends a value as the format can carry it: a comma becomes "，", CR and LF a space.
// Neither byte can be the second byte of a two-byte character, so the bytes are replaced
// as they come. True when the value was changed.
bool appendCarried(sjis::Bytes& line, std::string_view value) {
    bool changed = false;
    size_t start = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != ',' && c != '\r' && c != '\n')
            continue;
        line.append(value, start, i - start);
        line += c == ',' ? "\x81\x43" : " "; // ，
        start = i + 1;
        changed = true;
    }
    line.append(value, start);
    return changed;
}

// How many commas, CRs and LFs the text holds.
size_t separatorBytes(std::string_view text) {
    size_t n = 0;
    for (const char c : text)
        n += static_cast<size_t>((c == ',') | (c == '\r') | (c == '\n'));
    return n;
}

// Makes the lines of a backup from the statements' texts and writes them, on a thread of
// its own: the store is read on the calling thread meanwhile, so that a backup of a large
// table takes about the longer of the two instead of their sum. Records are handed over in
// batches, a few batches at most under way; a write that fails stops the reading.
class LineWriter {
public:
    LineWriter(AtomicFile& out, size_t fields)
        : out_(out) {
        for (Batch& batch : batches_)
            batch.rows.assign(BatchRows, std::vector<store::StoredValue>(fields));
        for (Batch& batch : batches_)
            free_.push_back(&batch);
        thread_ = std::thread([this] { run(); });
    }
    ~LineWriter() {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Takes a record's texts, giving `values` texts of an earlier record in exchange.
    // False once writing has failed: the reading can stop.
    bool add(std::vector<store::StoredValue>& values) {
        if (!filling_) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !free_.empty() || failed_; });
            if (failed_)
                return false;
            filling_ = free_.front();
            free_.pop_front();
            filling_->used = 0;
        }
        filling_->rows[filling_->used++].swap(values);
        if (filling_->used == BatchRows)
            hand(filling_);
        return true;
    }

    // Waits for every line to be written. Throws the write's error, if there was one.
    void finish(BackupResult& result) {
        if (filling_)
            hand(filling_);
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (error_)
            std::rethrow_exception(error_);
        result.statements += statements_;
        result.changedValues += changedValues_;
    }

private:
    static constexpr size_t BatchRows = 64;
    struct Batch {
        std::vector<std::vector<store::StoredValue>> rows;
        size_t used = 0;
    };

    void hand(Batch*& batch) {
        {
            std::lock_guard lock(mutex_);
            full_.push_back(batch);
        }
        batch = nullptr;
        changed_.notify_all();
    }

    void run() {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return !full_.empty() || done_ || stop_; });
                if (stop_ || full_.empty())
                    return;
                batch = full_.front();
                full_.pop_front();
            }
            try {
                for (size_t r = 0; r < batch->used; ++r)
                    writeLine(batch->rows[r]);
            } catch (...) {
                std::lock_guard lock(mutex_);
                error_ = std::current_exception();
                failed_ = true;
                changed_.notify_all();
                return;
            }
            {
                std::lock_guard lock(mutex_);
                free_.push_back(batch);
            }
            changed_.notify_all();
        }
    }

    void writeLine(const std::vector<store::StoredValue>& values) {
        // Values almost never hold a comma, CR or LF: the line is joined as it is, and
        // joined again value by value only when it holds more of them than its separators.
        line_.clear();
        for (size_t c = 0; c < values.size(); ++c) {
            if (c > 0)
                line_ += ',';
            values[c].appendTo(line_);
        }
        if (separatorBytes(line_) != values.size() - 1) {
            line_.clear();
            for (size_t c = 0; c < values.size(); ++c) {
                if (c > 0)
                    line_ += ',';
                value_.clear();
                values[c].appendTo(value_);
                changedValues_ += appendCarried(line_, value_);
            }
        }
        line_ += "\r\n";
        out_.write(line_);
        ++statements_;
    }

    AtomicFile& out_;
    std::array<Batch, 4> batches_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch*> free_; // guarded by mutex_, as are full_ and the flags
    std::deque<Batch*> full_;
    bool done_ = false;   // no more batches will come
    bool stop_ = false;   // give up: the backup failed on the reading side
    bool failed_ = false; // a write failed: error_ says how
    std::exception_ptr error_;
    Batch* filling_ = nullptr; // the reading side's own
    // The writing thread's own:
    sjis::Bytes line_;
    sjis::Bytes value_;
    int statements_ = 0;
    int changedValues_ = 0;
    std::thread thread_;
};

// Puts the list's filter back as it was, however the backup ends.
class FilterKeeper {
public:
    explicit FilterKeeper(store::Table& list)
        : list_(list)
        , text_(list.filter())
        , on_(list.filtered()) {}
    ~FilterKeeper() {
        try {
            list_.applyFilter(text_, on_);
            list_.first();
        } catch (...) {
            // The filter was valid when it was taken; nothing sensible is left to do.
        }
    }

private:
    store::Table& list_;
    sjis::Bytes text_;
    bool on_;
};

} // namespace

const std::vector<std::string>& backupColumns(bool optionalFields) {
    static const std::vector<std::string> standard = columns(false);
    static const std::vector<std::string> all = columns(true);
    return optionalFields ? all : standard;
}

sjis::Bytes headerLine(bool optionalFields) {
    sjis::Bytes line;
    for (const std::string& name : backupColumns(optionalFields)) {
        if (!line.empty())
            line += ',';
        line += sjis::fromUtf8(name);
    }
    return line;
}

BackupNames BackupNames::read(const std::filesystem::path& dir, Prompts& prompts) {
    BackupNames names;
    if (const auto l = settings::readOrReport(dir / files::IniDir, prompts))
        names.folder = l->line(1);
    if (const auto l = settings::readOrReport(dir / files::SaveName, prompts)) {
        if (!l->line(1).empty())
            names.prefix = l->line(1);
        names.suffix = l->line(2);
    }
    return names;
}

sjis::Bytes todayText(const era::Date& today) {
    return era::format(today.year, today.month, today.day);
}

sjis::Bytes periodText(const sjis::Bytes& from, const sjis::Bytes& to) {
    return from + sjis::lit("～") + to;
}

sjis::Bytes defaultBackupName(const BackupNames& names, const sjis::Bytes& period) {
    return names.folder + names.prefix + period + names.suffix + ".CSV";
}

sjis::Bytes cleanupCopyName(const BackupNames& names, const sjis::Bytes& period) {
    return names.folder + names.prefix + period + sjis::lit("削除分") + ".CSV";
}

int deleteListed(store::Table& list) {
    list.checkBrowseMode();
    const std::vector<int64_t> ids = list.rowIds();
    {
        store::Database::Transaction all(list.database());
        auto st = list.database().prepare("DELETE FROM " + store::Database::quote(list.name()) +
                                          " WHERE \"ID\"=?");
        for (int64_t id : ids) {
            st.bind(1, id);
            st.step();
            st.reset();
        }
        all.commit();
    }
    list.refresh();
    list.first();
    return static_cast<int>(ids.size());
}

std::filesystem::path backupFile(const std::filesystem::path& chosen) {
    std::filesystem::path file = chosen;
    file.replace_extension(".CSV");
    return file;
}

bool isSplitBackup(const std::filesystem::path& file) {
    // File names are UTF-8, where no character's bytes begin inside another's.
    const std::string base = file.stem().string();
    return base.find("分割") != std::string::npos && base.find("～") == std::string::npos;
}

BackupResult backup(store::Table& list, const BackupRequest& request) {
    list.checkBrowseMode();
    BackupResult result;
    result.file = backupFile(request.chosenFile);
    FilterKeeper keep(list);
    if (request.periodFilter)
        list.applyFilter(*request.periodFilter, true);
    if (!isSplitBackup(result.file)) {
        if (!request.periodFilter)
            list.setFiltered(false);
        list.first();
    }

    const std::vector<std::string>& names = backupColumns(request.optionalFields);
    std::vector<int> fields;
    fields.reserve(names.size());
    for (const std::string& name : names)
        fields.push_back(list.requireField(name));

    AtomicFile out(result.file);
    out.write(headerLine(request.optionalFields));
    out.write("\r\n");
    LineWriter writer(out, fields.size());
    list.readTexts(std::max(list.recNo(), 1) - 1, fields,
                   [&](std::vector<store::StoredValue>& values) { return !writer.add(values); });
    writer.finish(result);
    out.commit();
    return result;
}

} // namespace torvane::data
