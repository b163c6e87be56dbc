/*
 * Decides which folder holds the data, and remembers it between runs in a QSettings store named
 * Torvane for both organisation and application. chooseDataDirectory takes the current folder when
 * holdsData finds one of four files there, then a remembered folder that is still a directory.
 * Failing both, it asks, proposing the remembered folder or home/Torvane. Only
 * rememberDataDirectory stores a choice.
 */
#include "settings/DataDirectory.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include <QSettings>
#include <QString>

namespace torvane::settings {
namespace {

QSettings store() {
    return QSettings(QStringLiteral("Torvane"), QStringLiteral("Torvane"));
}

constexpr const char* Key = "DataDirectory";

} // namespace

bool holdsData(const std::filesystem::path& folder) {
    for (const char* name : {files::Database, files::Request, files::Rate, files::User})
        if (settings::exists(folder / name))
            return true;
    return false;
}

DataDirectoryChoice chooseDataDirectory(const std::filesystem::path& current,
                                        const std::optional<std::filesystem::path>& remembered,
                                        const std::filesystem::path& home) {
    using Source = DataDirectoryChoice::Source;
    if (holdsData(current))
        return {Source::Current, current};
    std::error_code ec;
    // The error_code overload of is_directory makes a missing or unreadable path count as no
    // folder instead of throwing.
    if (remembered && std::filesystem::is_directory(*remembered, ec))
        return {Source::Remembered, *remembered};
    // For example, a remembered folder that no longer exists gives Ask with that same folder, and
    // nothing remembered gives Ask with home/Torvane.
    return {Source::Ask, remembered ? *remembered : home / "Torvane"};
}

std::optional<std::filesystem::path> rememberedDataDirectory() {
    // A missing key reads as an empty string, and so as nothing remembered.
    const QString folder = store().value(Key).toString();
    if (folder.isEmpty())
        return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

void rememberDataDirectory(const std::filesystem::path& folder) {
    QSettings s = store();
    s.setValue(Key, QString::fromStdString(folder.string()));
    // sync writes the store at once instead of leaving it for QSettings to flush later.
    s.sync();
}

} // namespace torvane::settings
