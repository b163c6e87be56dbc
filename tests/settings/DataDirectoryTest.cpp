/*
 * Tests how the data folder is chosen at start-up and how that choice is kept between starts. The
 * first test reuses one current folder for a table of cases, emptying and refilling it each time,
 * and checks the source that wins and the folder it gives. The second test points user-scope
 * QSettings at a temporary store and checks that a remembered path round-trips through it.
 */
#include "settings/DataDirectory.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <fstream>

using namespace torvane;
using Source = settings::DataDirectoryChoice::Source;

TEST(DataDirectory, TheCurrentFolderWhenItHoldsDataElseTheRememberedOneElseAsk) {
    TempDir home;
    const auto current = home / "shop";
    const auto other = home / "old";
    std::filesystem::create_directories(current);
    std::filesystem::create_directories(other);
    // Each case puts at most one file into the current folder and gives what is remembered, the
    // source expected and the folder expected.
    struct Case {
        const char* what;
        const char* file; // put into the current folder
        std::optional<std::filesystem::path> remembered;
        Source source;
        std::filesystem::path folder;
    } cases[] = {
        {"database", "zedaviz.sqlite3", other, Source::Current, current},
        {"settings", "Request.INI", std::nullopt, Source::Current, current},
        {"a stranger's file", "notes.txt", other, Source::Remembered, other},
        {"nothing remembered", nullptr, std::nullopt, Source::Ask, home / "Torvane"},
        // The folder of last time is gone (its USB disk unplugged): proposed again.
        {"remembered gone", nullptr, home / "usb/shop", Source::Ask, home / "usb/shop"},
    };
    for (const auto& c : cases) {
        // The folder is emptied before every case, so a file left by an earlier case cannot make
        // it count as holding data.
        for (const auto& e : std::filesystem::directory_iterator(current))
            std::filesystem::remove(e.path());
        if (c.file)
            std::ofstream(current / c.file) << "";
        // The home path is the base of the proposed folder, so with nothing remembered the
        // proposal is the subfolder home / "Torvane".
        const auto choice = settings::chooseDataDirectory(current, c.remembered, home.path());
        EXPECT_EQ(choice.source, c.source) << c.what;
        EXPECT_EQ(choice.folder, c.folder) << c.what;
    }
    // A folder named like the database is no data.
    std::filesystem::create_directory(other / "zedaviz.sqlite3");
    // holdsData looks at what the entry is and not only at its name: a directory that carries the
    // database file's name does not count.
    EXPECT_FALSE(settings::holdsData(other));
}

TEST(DataDirectory, TheFolderIsRememberedForTheNextStart) {
    TempDir store;
    // User-scope native settings are redirected into the temporary folder, so the test never reads
    // or changes the real store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(store.path().string()));
    EXPECT_EQ(settings::rememberedDataDirectory(), std::nullopt);
    // A path with non-ASCII characters checks that the stored form keeps every character.
    settings::rememberDataDirectory("/srv/整備/データ");
    EXPECT_EQ(settings::rememberedDataDirectory(), std::filesystem::path("/srv/整備/データ"));
    EXPECT_TRUE(std::filesystem::exists(store / "Torvane/Torvane.conf"));
}
