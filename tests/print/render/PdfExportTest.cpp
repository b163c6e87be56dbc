// The demo workshop's statements written to PDF with its two patterns: every item's text
// is in the file, where the page plan puts it, over the form's image.

#include "print/render/PdfExport.h"
#include "common/SettingsCatalogue.h"
#include "print/ItemContext.h"
#include "print/PagePlan.h"
#include "print/PrintPattern.h"
#include "print/render/PageRenderer.h"
#include "settings/Workshop.h"
#include "store/Database.h"
#include "store/Table.h"
#include "tools/DemoForms.h"
#include "tools/SampleData.h"

#include "TempDir.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fstream>

using namespace torvane;
using namespace torvane::print;

namespace {

// Answers every prompt without a user: No to yes/no/cancel, yes to yes/no, no password. It keeps
// error texts so a test can inspect them.
class NoPrompts final : public Prompts {
public:
    std::vector<std::string> errors;
    Answer askYesNoCancel(const std::string&) override { return Answer::No; }
    bool askYesNo(const std::string&) override { return true; }
    void error(const std::string& text) override { errors.push_back(text); }
    void inform(const std::string&) override {}
    std::optional<std::string> askPassword(const std::string&) override { return {}; }
};

// One word found by pdftotext, with the top-left corner of its box in points.
struct Word {
    QString text;
    double x;
    double y;
};

// Runs a tool, waits up to 30 seconds and returns its standard output decoded as UTF-8.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads pdftotext's -bbox output; each <word> element gives xMin, yMin and the text, and xMax and
// yMax are matched but not kept.
std::vector<Word> words(const std::filesystem::path& pdf) {
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<Word> out;
    const QString html = run("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return out;
}

// One printer dot is 0.2 point; 0.3 mm is 0.85 point.
constexpr double PointsPerDot = 72.0 / 360.0;
constexpr double Tolerance = 0.3 * 72.0 / 25.4;

struct Demo : ::testing::Test {
    TempDir dir;
    NoPrompts prompts;
    std::unique_ptr<store::Database> db;
    Workshop workshop;

    void SetUp() override {
        // Builds the demo directory with its patterns, then opens its database and reads the
        // workshop's settings, company lines and expense list in that order, with NoPrompts
        // answering any question.
        sample::makeDemoDirectory(dir.path(), 12, 1989, sample::StandardUntil,
                                  sample::makeDemoPatterns);
        db = store::Database::open(dir / files::Database);
        workshop.readAtStart(dir.path(), prompts);
        workshop.readCompanyLines(dir.path(), prompts);
        workshop.readExpenseList(*db);
    }
};

} // namespace

TEST_F(Demo, EveryItemOfEveryPatternLandsWhereThePlanPutsIt) {
    store::Table list(*db, "Request");
    // Under the 降順 index, first() is the newest statement; the loop below skips statements whose
    // 出庫日 is empty.
    list.setIndexName("降順");
    PatternTables tables(*db);
    ASSERT_EQ(tables.patternCount(), 2);
    for (int pattern = 1; pattern <= 2; ++pattern) {
        // The newest delivered statement: every slot of the form filled.
        list.first();
        while (!list.eof() && list.text("出庫日").empty())
            list.next();
        const auto file = dir / ("pattern" + std::to_string(pattern) + ".pdf");
        // The false flag exports only the current statement; the whole-list test passes true and
        // gets one page per record.
        const render::PdfResult r =
            render::exportPdf(dir.path(), tables, list, workshop, &prompts, {pattern, false, file});
        ASSERT_TRUE(r.written) << pattern;
        // gtest evaluates the streamed message only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(r.messages.empty()) << r.messages.front();

        tables.openPattern(pattern);
        const Pattern p = tables.read();
        // The expected plan uses a calibration set with its horizontal offset zeroed, and the
        // file's word positions are compared against that plan.
        CalibrationSet plain;
        plain.horizontal = 0;
        const TableFields fields(list);
        const PagePlan plan = planPage(p, plain, std::nullopt, ItemContext{fields, workshop, {}});
        ASSERT_GT(plan.texts.size(), 60u) << pattern;
        const std::vector<Word> found = words(file);
        for (const PlacedText& t : plan.texts) {
            const QString text = sjis::toQString(t.text);
            // The first word of the text, where the text does not start with blanks.
            const QString first = text.split(QRegularExpression("[ \u3000]+")).front();
            if (first.isEmpty())
                continue;
            const auto at = std::find_if(found.begin(), found.end(), [&](const Word& w) {
                // Plan positions are in printer dots; times PointsPerDot they become points, which
                // are matched against the word's top-left corner within Tolerance on each axis.
                return w.text == first && std::abs(w.x - t.x.value() * PointsPerDot) < Tolerance &&
                       std::abs(w.y - t.y.value() * PointsPerDot) < Tolerance;
            });
            EXPECT_NE(at, found.end()) << pattern << ": " << first.toStdString() << " at "
                                       << t.x.value() << ", " << t.y.value();
        }
        // The text is in a Japanese face embedded in the file.
        const QString fonts = run("pdffonts", {QString::fromStdString(file.string())});
        EXPECT_TRUE(
            fonts.contains(QRegularExpression("IPA\\w*Gothic\\s+CID TrueType\\s+\\S+\\s+yes")))
            << fonts.toStdString();
        // The form's image fills the page.
        const QString images = run("pdfimages", {"-list", QString::fromStdString(file.string())});
        EXPECT_TRUE(images.contains("1590  2250")) << images.toStdString();
    }
}

TEST_F(Demo, TheWholeListIsOnePagePerStatementAndTheDefaultNameIsReadable) {
    store::Table list(*db, "Request");
    list.setIndexName("降順");
    PatternTables tables(*db);
    const auto file = dir / "all.pdf";
    const render::PdfResult r =
        render::exportPdf(dir.path(), tables, list, workshop, &prompts, {1, true, file});
    EXPECT_TRUE(r.written);
    // With the whole-list flag, pages, record count and pdfinfo's page count must all agree.
    EXPECT_EQ(r.pages, list.recordCount());
    EXPECT_TRUE(run("pdfinfo", {QString::fromStdString(file.string())})
                    .contains(QRegularExpression("Pages:\\s+" +
                                                 QString::number(list.recordCount()) + "\\b")));

    list.first();
    list.next();
    const std::string name = render::defaultPdfName(list);
    // The default name for the second statement is an era date, some text, an amount ending in 円,
    // then .pdf.
    EXPECT_TRUE(QString::fromStdString(name).contains(
        QRegularExpression(QString::fromUtf8("^令和\\d\\d年\\d\\d月\\d\\d日_.+_\\d+円\\.pdf$"))))
        << name;

    // A pattern without a record, and a file that cannot be written.
    const render::PdfResult none =
        render::exportPdf(dir.path(), tables, list, workshop, &prompts, {9, false, file});
    EXPECT_FALSE(none.written);
    EXPECT_EQ(none.messages.size(), 1u);
    const render::PdfResult blocked = render::exportPdf(
        dir.path(), tables, list, workshop, &prompts, {1, false, dir / "no" / "such" / "x.pdf"});
    EXPECT_FALSE(blocked.written);
    ASSERT_EQ(blocked.messages.size(), 1u);
    EXPECT_NE(blocked.messages[0].find("x.pdf"), std::string::npos);
}

TEST_F(Demo, ADamagedFormImagePrintsWithoutItAndSaysSoOnce) {
    // The form image is overwritten with text; the export still writes every page, and the damage
    // is reported in one message, not one per page.
    std::ofstream(dir / "修理明細書.jpg", std::ios::binary) << "not a picture";
    store::Table list(*db, "Request");
    PatternTables tables(*db);
    const render::PdfResult r =
        render::exportPdf(dir.path(), tables, list, workshop, &prompts, {1, true, dir / "x.pdf"});
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.pages, list.recordCount());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("修理明細書.jpg"), std::string::npos);
}

int main(int argc, char** argv) {
    // The offscreen platform lets the test run without a display; the application must exist
    // before faces are registered and pages painted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    render::registerJapaneseFaces();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
