#include "data/Backup.h"

#include "common/AtomicFile.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Table.h"

#include <algorithm>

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
    sjis::Bytes line;
    list.readTexts(std::max(list.recNo(), 1) - 1, fields, [&](std::vector<sjis::Bytes>& values) {
        line.clear();
        for (size_t c = 0; c < values.size(); ++c) {
            if (c > 0)
                line += ',';
            result.changedValues += appendCarried(line, values[c]);
        }
        line += "\r\n";
        out.write(line);
        ++result.statements;
    });
    out.commit();
    return result;
}

} // namespace torvane::data
