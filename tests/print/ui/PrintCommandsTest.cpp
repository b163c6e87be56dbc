// The fixed-form print commands as a clerk uses them: the File menu shows one command per
// pattern, and printing to a PDF file puts every item where the calibration says.

#include "print/ui/PrintCommands.h"
#include "app/FormFixture.h"
#include "print/PrintNames.h"
#include "print/ui/PrintFixture.h"
#include "store/Table.h"

using namespace torvane;
using namespace test;

namespace {

// Turns a UTF-8 literal into a QString, so Japanese expected texts compare equal to what the
// widgets and pdftotext return.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The PDF command's choices: a pattern by index and a file, or cancelled.
struct ScriptedPdf : print_ui::PdfChoices {
    // Returned as the picked index into the offered names: 0 is the first, and std::nullopt stands
    // for a cancelled pattern choice.
    std::optional<int> index = 0;
    // Returned as the chosen file; the last test clears it to stand for a dialog cancelled at the
    // file, and then expects nothing written.
    QString answer;
    // Records the names the command offered, for comparing after the trigger.
    QStringList offered;
    // Records the file name the command suggested to the dialog.
    QString suggested;
    std::optional<int> pattern(const QStringList& names, QWidget*) override {
        offered = names;
        return index;
    }
    QString file(const QString& s, QWidget*) override {
        suggested = s;
        return answer;
    }
};

// Appends one Request row per pair, the name in 氏名 through sjis::lit and the amount in 請求額, and
// posts each row before the next append.
void addStatements(store::Database& db, std::initializer_list<std::pair<const char*, int>> rows) {
    store::Table t(db, "Request");
    for (const auto& [name, amount] : rows) {
        t.append();
        t.setText("氏名", sjis::lit(name));
        t.setInteger("請求額", amount);
        t.post();
    }
}

} // namespace

class PrintCommandsTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    // Runs once before the first test and points the settings store at settingsStore for the whole
    // run.
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void theMenuShowsOneCommandPerPattern();
    void itemsLandWhereTheCalibrationPutsThem();
    void aCancelledDialogPrintsAndMovesNothing();
    void aContinuousPatternPrintsTheListAndAsksEachTime();
    void thePdfCommandWritesTheCurrentStatementWithThePickedPattern();
    void firstStartMakesThePatternsReadyAtTheFirstIdleMoment();
};

void PrintCommandsTest::theMenuShowsOneCommandPerPattern() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    for (const char* name : {"請求書", "納品書", "見積書"})
        addPattern(*f.db, name, false, {});
    // Menu slots follow list positions: position k drives PrintItem k. The 新規追加 entries take a
    // position but stay hidden, so 請求書 lands on 3 and 幻 on 4, although no pattern was added under
    // its number 7.
    print::writeNameList(f.dir.path(), {{sjis::lit("納品書"), 2},
                                        {sjis::lit("新規追加"), 9},
                                        {sjis::lit("請求書"), 1},
                                        {sjis::lit("幻"), 7},
                                        {sjis::lit("新規追加"), 4}});
    f.start();
    QStringList shown;
    // Scans all ten slots and records only the visible ones with their slot number, so a hidden
    // slot and a wrong position both change the list.
    for (int k = 1; k <= 10; ++k) {
        QAction* a = f.form->action(QString("PrintItem%1").arg(k));
        if (a->isVisible())
            shown << QString("%1:%2").arg(k).arg(a->text());
    }
    QCOMPARE(shown, (QStringList{q("1:納品書印刷"), q("3:請求書印刷"), q("4:幻印刷")}));

    // A number with no pattern behind it: the data layer's message, no printer dialog.
    auto chooser = std::make_unique<PdfChooser>();
    PdfChooser* dialog = chooser.get();
    // Swapping in the PdfChooser lets the test count how often the printer dialog comes up.
    f.form->printCommands()->setPrinterChooser(std::move(chooser));
    f.trigger("PrintItem4");
    // Zero shows that the missing pattern is reported before any printer dialog.
    QCOMPARE(dialog->shown, 0);
    QCOMPARE(int(f.prompts.errors.size()), 1);
    // The one error names the missing number 7.
    QVERIFY(QString::fromStdString(f.prompts.errors[0]).contains("7"));
}

void PrintCommandsTest::itemsLandWhereTheCalibrationPutsThem() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    // Item 3, a bare "@" at 0,0, adds no word to the page, which is why exactly two words are
    // expected below.
    addPattern(*f.db, "請求書", false,
               {{1, "氏名", 100, 200}, {2, "請求額$10", 100, 400}, {3, "@", 0, 0}});
    addStatements(*f.db, {{"山田", 1234567}});
    print::writeNameList(f.dir.path(), {{sjis::lit("請求書"), 1}, {sjis::lit("新規追加"), 2}});
    f.start();
    auto chooser = std::make_unique<PdfChooser>();
    chooser->file = QString::fromStdString((f.dir / "out.pdf").string());
    PdfChooser* dialog = chooser.get();
    f.form->printCommands()->setPrinterChooser(std::move(chooser));
    // The window opens on a new statement when every statement has its amount.
    f.form->statements().first();

    // PrintItem1 is 請求書 because it heads the name list written above.
    f.trigger("PrintItem1");
    QCOMPARE(dialog->shown, 1);
    QVERIFY(f.prompts.errors.empty());
    // Reads the words back from the file the chooser named, with their top-left corners in points.
    const auto found = words(dialog->file);
    QCOMPARE(int(found.size()), 2);
    // X 100, Y 200 with the default set: 385, 749 dots.
    QCOMPARE(found[0].text, q("山田"));
    // At 0.2 point per dot, 385 dots is 77 points and 749 dots is 149.8 points; Tolerance allows
    // about 0.85 point either way.
    QVERIFY2(std::abs(found[0].xMin - 385 * PointsPerDot) < Tolerance,
             qPrintable(QString::number(found[0].xMin)));
    QVERIFY2(std::abs(found[0].yMin - 749 * PointsPerDot) < Tolerance,
             qPrintable(QString::number(found[0].yMin)));
    // One pad space of 5 units: (105 × 1000) div 267 + 11 = 404 dots.
    QCOMPARE(found[1].text, q("1,234,567"));
    // 404 dots is 80.8 points.
    QVERIFY2(std::abs(found[1].xMin - 404 * PointsPerDot) < Tolerance,
             qPrintable(QString::number(found[1].xMin)));
}

void PrintCommandsTest::aCancelledDialogPrintsAndMovesNothing() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    // A continuous pattern: printing one moves the list, as the next test shows, so a cancel must
    // leave the list on the second statement chosen below.
    addPattern(*f.db, "一覧", true, {{1, "氏名", 100, 100}});
    addStatements(*f.db, {{"A", 1}, {"B", 2}, {"C", 3}});
    print::writeNameList(f.dir.path(), {{sjis::lit("一覧"), 1}, {sjis::lit("新規追加"), 2}});
    f.start();
    f.form->statements().first();
    f.form->statements().next();
    // Taken after moving to the second statement, so a reset to the first statement or a move to
    // the last would both fail the check.
    const int64_t before = f.form->statements().currentId();
    auto chooser = std::make_unique<PdfChooser>();
    chooser->file = QString::fromStdString((f.dir / "out.pdf").string());
    // The chooser returns false after setting the file name, so no file may appear even though a
    // name was given.
    chooser->accept = false;
    f.form->printCommands()->setPrinterChooser(std::move(chooser));
    f.trigger("PrintItem1");
    QVERIFY(!std::filesystem::exists(f.dir / "out.pdf"));
    QCOMPARE(f.form->statements().currentId(), before);
}

void PrintCommandsTest::aContinuousPatternPrintsTheListAndAsksEachTime() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    // The "!" item is the amount the prompts decide per statement; the plain 氏名 item prints on
    // every page.
    addPattern(*f.db, "一覧", true, {{1, "氏名", 100, 100}, {2, "!請求額", 100, 200}});
    addStatements(*f.db, {{"A", 1}, {"B", 2}, {"C", 3}});
    print::writeNameList(f.dir.path(), {{sjis::lit("一覧"), 1}, {sjis::lit("新規追加"), 2}});
    f.start();
    auto chooser = std::make_unique<PdfChooser>();
    chooser->file = QString::fromStdString((f.dir / "list.pdf").string());
    const QString file = chooser->file;
    f.form->printCommands()->setPrinterChooser(std::move(chooser));
    // One answer per statement, taken in order; the No drops one amount.
    f.prompts.answers = {Prompts::Answer::Yes, Prompts::Answer::No, Prompts::Answer::Yes};
    // Cleared so the count below holds only the questions asked by this print.
    f.prompts.asked.clear();
    f.trigger("PrintItem1");
    // One page per statement.
    QCOMPARE(pages(file), 3);
    QCOMPARE(int(f.prompts.asked.size()), 3);
    QStringList texts;
    // Three names and the two amounts answered Yes make the five words counted next.
    for (const Word& w : words(file))
        texts << w.text;
    // Shown newest first; the second statement's amount was answered No.
    QCOMPARE(texts.size(), 5);
    // The list stands on its last statement.
    QVERIFY(f.form->statements().recNo() == f.form->statements().recordCount());
}

void PrintCommandsTest::thePdfCommandWritesTheCurrentStatementWithThePickedPattern() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    addPattern(*f.db, "請求書", false, {{1, "氏名", 100, 200}});
    // Two patterns in name-list order; the second, 控え, is picked below by index 1.
    addPattern(*f.db, "控え", false, {{1, "@控え", 100, 200}, {2, "請求額", 100, 300}});
    addStatements(*f.db, {{"山田", 54890}});
    print::writeNameList(
        f.dir.path(),
        {{sjis::lit("請求書"), 1}, {sjis::lit("控え"), 2}, {sjis::lit("新規追加"), 3}});
    f.start();
    f.form->statements().first();
    auto script = std::make_unique<ScriptedPdf>();
    ScriptedPdf* pdf = script.get();
    // Index 1 counts within the offered names, which leave out 新規追加, so it picks 控え.
    pdf->index = 1;
    pdf->answer = QString::fromStdString((f.dir / "控え").string()); // ".pdf" is added
    f.form->printCommands()->setPdfChoices(std::move(script));

    f.trigger("PdfItem");
    // The offered names are the patterns in list order, without the 新規追加 entry.
    QCOMPARE(pdf->offered, (QStringList{q("請求書"), q("控え")}));
    // The suggestion is built from the current statement's name and amount: 山田 and 54890 give
    // 山田_54890円.pdf.
    QVERIFY2(pdf->suggested.endsWith(q("/山田_54890円.pdf")), qPrintable(pdf->suggested));
    QVERIFY(f.prompts.errors.empty());
    QStringList texts;
    for (const Word& w : words(pdf->answer + ".pdf"))
        texts << w.text;
    // Here "@控え" comes out as the word 控え, and plain 請求額 comes out as 54890, without the
    // separators the "$10" item printed in the calibration test.
    QCOMPARE(texts, (QStringList{q("控え"), "54890"}));

    // Cancelled at the file: nothing written.
    pdf->answer.clear();
    // Removes the first run's file so the check below sees only what the second run writes.
    std::filesystem::remove(f.dir / "控え.pdf");
    f.trigger("PdfItem");
    QVERIFY(!std::filesystem::exists(f.dir / "控え.pdf"));
}

void PrintCommandsTest::firstStartMakesThePatternsReadyAtTheFirstIdleMoment() {
    // Runs the same start twice, without and then with the PrintMode file, each time in a fresh
    // fixture.
    for (const bool firstStart : {false, true}) {
        Fixture f;
        if (firstStart)
            put(f.dir / files::PrintMode, "FirstStart\r\n");
        f.start();
        // Waits until the window is up, then 50 ms more so idle-time work has had its chance to
        // run before editorReady is read.
        QTRY_VERIFY(f.form->isVisible());
        QTest::qWait(50);
        QCOMPARE(f.form->printCommands()->editorReady(), firstStart);
    }
}

QTEST_MAIN(PrintCommandsTest)
#include "PrintCommandsTest.moc"
