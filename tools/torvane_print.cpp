// torvane-print DATA_DIR --pattern K (--id ID | --all-of-list) --pdf OUT.pdf
//
// Writes the statement with the given ID, or every statement of the list (newest first,
// as the main window lists them), with print pattern K into a PDF file, exactly as the
// program's PDF command does: the default scale, no offsets, the form's image under the
// items. "!" items print without asking. Messages go to stderr; the exit status is 0
// when the file was written, 1 when it was not, 2 for a wrong command line.

#include "common/Prompts.h"
#include "common/SettingsCatalogue.h"
#include "print/PrintPattern.h"
#include "print/render/PageRenderer.h"
#include "print/render/PdfExport.h"
#include "settings/Workshop.h"
#include "store/Database.h"
#include "store/Table.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

using namespace torvane;

namespace {

class StderrPrompts final : public Prompts {
public:
    Answer askYesNoCancel(const std::string&) override { return Answer::No; }
    bool askYesNo(const std::string&) override { return false; }
    void error(const std::string& text) override {
        std::fprintf(stderr, "torvane-print: %s\n", text.c_str());
    }
    void inform(const std::string& text) override {
        std::fprintf(stderr, "torvane-print: %s\n", text.c_str());
    }
    std::optional<std::string> askPassword(const std::string&) override { return {}; }
};

struct Options {
    std::filesystem::path dir;
    int pattern = 0;
    std::optional<int64_t> id;
    bool wholeList = false;
    std::filesystem::path pdf;
};

std::optional<int64_t> number(const char* text) {
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || n < 1)
        return std::nullopt;
    return n;
}

bool parse(int argc, char** argv, Options& o) {
    if (argc < 2)
        return false;
    o.dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--pattern" && hasValue) {
            const auto k = number(argv[++i]);
            if (!k || *k > 1'000'000)
                return false;
            o.pattern = static_cast<int>(*k);
        } else if (a == "--id" && hasValue) {
            o.id = number(argv[++i]);
            if (!o.id)
                return false;
        } else if (a == "--all-of-list") {
            o.wholeList = true;
        } else if (a == "--pdf" && hasValue) {
            o.pdf = argv[++i];
        } else {
            return false;
        }
    }
    return o.pattern > 0 && !o.pdf.empty() && (o.id.has_value() != o.wholeList);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: torvane-print DATA_DIR --pattern K (--id ID | "
                             "--all-of-list) --pdf OUT.pdf\n");
        return 2;
    }
    // Fonts and PDF need a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    print::render::registerJapaneseFaces();
    StderrPrompts prompts;
    try {
        const std::filesystem::path database = o.dir / files::Database;
        if (!std::filesystem::exists(database)) {
            prompts.error("データベースがありません: " + database.string());
            return 1;
        }
        auto db = store::Database::open(database);
        Workshop workshop;
        workshop.readAtStart(o.dir, prompts);
        workshop.readCompanyLines(o.dir, prompts);
        workshop.readExpenseList(*db);
        store::Table list(*db, "Request");
        list.setIndexName("降順");
        if (o.id && !list.moveToId(*o.id)) {
            prompts.error("ID " + std::to_string(*o.id) + " の明細書がありません。");
            return 1;
        }
        print::PatternTables tables(*db);
        const print::render::PdfResult r = print::render::exportPdf(
            o.dir, tables, list, workshop, nullptr, {o.pattern, o.wholeList, o.pdf});
        for (const std::string& m : r.messages)
            prompts.error(m);
        if (!r.written)
            return 1;
        std::fprintf(stderr, "%s: %d pages\n", o.pdf.c_str(), r.pages);
        return 0;
    } catch (const std::exception& e) {
        prompts.error(e.what());
        return 1;
    }
}
