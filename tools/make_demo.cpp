// torvane-make-demo DIR [COUNT]: a data directory to try the program with.
//
// Makes DIR when missing and, when it has no database yet, fills it with a workshop's
// settings files, item master, expense names, COUNT statements (40 unless told), the
// newest of them received today, and two print patterns with their form images. A directory that
// already has its database is left as it is, so that running this again keeps what was changed in
// the program; only one made before there were print patterns gets the two patterns.

#include "common/SettingsCatalogue.h"
#include "print/PrintPattern.h"
#include "print/render/PageRenderer.h"
#include "store/Database.h"
#include "tools/DemoForms.h"
#include "tools/SampleData.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr unsigned DemoSeed = 1989;

std::chrono::year_month_day today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

// A demo made before the program printed has no print patterns: they are added, and
// nothing else is touched. A directory with patterns or a pattern name list keeps them.
bool addPatternsWhereNone(const std::filesystem::path& dir) {
    if (std::filesystem::exists(dir / torvane::files::PrintName))
        return false;
    const auto db = torvane::store::Database::open(dir / torvane::files::Database);
    if (torvane::print::PatternTables(*db).patternCount() > 0)
        return false;
    torvane::sample::makeDemoPatterns(*db, dir);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: torvane-make-demo DIR [COUNT]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3)
        return usage();
    const std::string dir = argv[1];
    int count = 40;
    if (argc == 3) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || n < 1 || n > 10'000'000)
            return usage();
        count = static_cast<int>(n);
    }
    // The form images are drawn with the program's fonts; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        if (torvane::sample::makeDemoDirectory(dir, count, DemoSeed, today(),
                                               torvane::sample::makeDemoPatterns))
            std::printf("%s: %d statements written\n", dir.c_str(), count);
        else if (addPatternsWhereNone(dir))
            std::printf("%s already has a database; its two print patterns added\n", dir.c_str());
        else
            std::printf("%s already has a database; left as it is\n", dir.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torvane-make-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
