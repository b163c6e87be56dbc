// The calibration dialog as the clerk uses it: the sets it shows are the ones printing
// uses, OK keeps them for the next run, ｷｬﾝｾﾙ only for this one, and a calibration sheet
// prints the crosses where the set puts them.

#include "app/FormFixture.h"
#include "common/ui/ButtonRow.h"
#include "common/ui/IntSpinEdit.h"
#include "print/CalibrationSheet.h"
#include "print/PrintNames.h"
#include "print/ui/PrintFixture.h"
#include "print/ui/TToolEditForm.h"

#include <QComboBox>
#include <QFrame>
#include <QPrinterInfo>
#include <QPushButton>

using namespace torvane;
using namespace test;

namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Replaces a spin field's text with typed keys.
void typeInto(ui::IntSpinEdit* field, const char* keys) {
    // Ctrl+A selects the whole text first, so the typed keys replace it rather than add to it.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, keys);
}

// The dialog on its own, over calibration sets of the test's making.
struct Standalone {
    TempDir dir;
    ScriptedPrompts prompts;
    print::CalibrationSets sets;
    PdfChooser chooser;
    std::unique_ptr<TToolEditForm> dialog;

    void open() {
        chooser.file = QString::fromStdString((dir / "sheet.pdf").string());
        dialog = std::make_unique<TToolEditForm>(
            dir.path(), sets, [this]() -> print_ui::PrinterChooser& { return chooser; }, prompts);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
};

} // namespace

class CalibrationDialogTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    // Every test's settings go to a temporary store, set up once before the first test runs.
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void withOnePrinterOnlySetOneIsShownWithoutItsPrinter();
    void multiPrinterModeShowsTheThreeSetsAndOffersThePrinters();
    void aScaleChangedAndCancelledPrintsNowButIsNotWritten();
    void okWritesBothFilesWhole();
    void spinFieldsHoldWholeNumbersWithinTheirRange();
    void theButtonsSitAtOneAndTwoThirds();
    void theCalibrationSheetPrintsItsCrossesWhereTheSetPutsThem();
};

void CalibrationDialogTest::withOnePrinterOnlySetOneIsShownWithoutItsPrinter() {
    // With a single printer, the dialog hides sets 2 and 3 and the printer row; with more, this
    // case cannot be reached.
    if (QPrinterInfo::availablePrinterNames().size() > 1)
        QSKIP("this machine has several printers");
    Fixture f;
    f.start();
    // The lambda runs on the modal dialog once it opens; seen collects the names of the dialogs
    // met.
    ModalAnswerer answer(closing([](QDialog* d) {
        auto* form = qobject_cast<TToolEditForm*>(d);
        QVERIFY(form);
        QVERIFY(form->panel(1).frame->isVisible());
        QVERIFY(form->panel(1).numerator->isVisible());
        QVERIFY(!form->panel(1).printerRow->isVisible());
        QVERIFY(!form->panel(2).frame->isVisible());
        QVERIFY(!form->panel(3).frame->isVisible());
        QTest::mouseClick(form->buttons()->cancel(), Qt::LeftButton);
    }));
    f.trigger("CalibrationItem");
    QCOMPARE(answer.seen, QStringList{"ToolEditForm"});
    // Cancelling leaves the print commands out of multi-printer mode.
    QVERIFY(!f.form->printCommands()->multiPrinter());
}

void CalibrationDialogTest::multiPrinterModeShowsTheThreeSetsAndOffersThePrinters() {
    Standalone s;
    s.sets.set(2).printer = sjis::lit("工場");
    s.open();
    // With two printer names, all three panels and their printer rows appear, each list holding
    // both names.
    s.dialog->setMultiPrinter({q("事務所"), q("工場")});
    QVERIFY(s.dialog->panel(1).printerRow->isVisible());
    for (int k = 2; k <= 3; ++k)
        QVERIFY(s.dialog->panel(k).frame->isVisible());
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(s.dialog->panel(k).printer->count(), 2);
    // The set's own name stays, whether on the list or not.
    QCOMPARE(s.dialog->panel(2).printer->currentText(), q("工場"));
    // Set 1 has no printer, so its box shows empty text.
    QCOMPARE(s.dialog->panel(1).printer->currentText(), QString());

    // A wheel over a closed list that does not have the focus chooses nothing.
    QComboBox* box = s.dialog->panel(3).printer;
    s.dialog->panel(1).numerator->setFocus();
    // A wheel event one notch downward, sent while the numerator holds the focus.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentText(), QString());

    // Chosen from the list, the printer is set 3's once the dialog closes.
    box->setFocus();
    // From an empty choice, Down picks the first entry, 事務所; even after Cancel the choice is in
    // the sets.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::mouseClick(s.dialog->buttons()->cancel(), Qt::LeftButton);
    QCOMPARE(s.sets.set(3).printer, sjis::lit("事務所"));
}

void CalibrationDialogTest::aScaleChangedAndCancelledPrintsNowButIsNotWritten() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    // Pattern 請求書 has item 1 reading 氏名 at X 100, Y 200.
    addPattern(*f.db, "請求書", false, {{1, "氏名", 100, 200}});
    f.addStatements({{"山田", 1000}});
    print::writeNameList(f.dir.path(), {{sjis::lit("請求書"), 1}, {sjis::lit("新規追加"), 2}});
    // Set 1 on disk: numerator 1000, denominator 267, vertical 0, horizontal 1; ToolEdit1 holds
    // one pad width per set.
    put(f.dir / files::ToolEdit, "1000\r\n267\r\n0\r\n1\r\n");
    put(f.dir / files::ToolEdit1, "50\r\n50\r\n50\r\n");
    f.start();

    ModalAnswerer answer(closing([](QDialog* d) {
        auto* form = qobject_cast<TToolEditForm*>(d);
        QCOMPARE(form->panel(1).numerator->value(), 1000);
        typeInto(form->panel(1).numerator, "500");
        QTest::mouseClick(form->buttons()->cancel(), Qt::LeftButton);
    }));
    f.trigger("CalibrationItem");
    QCOMPARE(answer.seen.size(), 1);
    // Cancel wrote neither file; the change lives only in the sets now in use.
    QCOMPARE(slurp(f.dir / files::ToolEdit), std::string("1000\r\n267\r\n0\r\n1\r\n"));
    QCOMPARE(slurp(f.dir / files::ToolEdit1), std::string("50\r\n50\r\n50\r\n"));

    // The next print uses the changed scale: X 100 × 500 div 267 + 3 × 500 div 267 = 192,
    // Y 200 × 500 div 267 = 374 dots.
    auto chooser = std::make_unique<PdfChooser>();
    chooser->file = QString::fromStdString((f.dir / "out.pdf").string());
    const QString pdf = chooser->file;
    f.form->printCommands()->setPrinterChooser(std::move(chooser));
    f.form->statements().first();
    f.trigger("PrintItem1");
    const auto found = words(pdf);
    QCOMPARE(int(found.size()), 1);
    QVERIFY2(std::abs(found[0].xMin - 192 * PointsPerDot) < Tolerance,
             qPrintable(QString::number(found[0].xMin)));
    // The vertical offset is 0, so Y has no offset term: 200 × 500 / 267 = 374.5, which truncates
    // to 374.
    QVERIFY2(std::abs(found[0].yMin - 374 * PointsPerDot) < Tolerance,
             qPrintable(QString::number(found[0].yMin)));

    // Opened again, the dialog shows the value in force; the next run reads the old one.
    ModalAnswerer again(closing([](QDialog* d) {
        auto* form = qobject_cast<TToolEditForm*>(d);
        QCOMPARE(form->panel(1).numerator->value(), 500);
        QTest::keyClick(form, Qt::Key_Escape);
    }));
    f.trigger("CalibrationItem");
    QCOMPARE(again.seen.size(), 1);
    // Read from disk, set 1 still has numerator 1000, because nothing was written.
    QCOMPARE(print::CalibrationSets::read(f.dir.path()).set(1).numerator, 1000);
}

void CalibrationDialogTest::okWritesBothFilesWhole() {
    Standalone s;
    s.sets.set(3).printer = sjis::lit("工場");
    s.open();
    typeInto(s.dialog->panel(1).vertical, "-3");
    typeInto(s.dialog->panel(1).padWidth, "75");
    QTest::mouseClick(s.dialog->buttons()->ok(), Qt::LeftButton);
    QVERIFY(!s.dialog->isVisible());
    // Each set is written as numerator, denominator, vertical, horizontal and printer, with an
    // empty line where a set has no printer; set 3 keeps 工場.
    QCOMPARE(slurp(s.dir / files::ToolEdit), "1000\r\n267\r\n-3\r\n1\r\n\r\n"
                                             "1000\r\n267\r\n0\r\n1\r\n\r\n"
                                             "1000\r\n267\r\n0\r\n1\r\n" +
                                                 sjis::lit("工場") + "\r\n");
    // Only set 1's pad width changed, to 75.
    QCOMPARE(slurp(s.dir / files::ToolEdit1), std::string("75\r\n50\r\n50\r\n"));
    QCOMPARE(s.sets.set(1).vertical, -3);
}

void CalibrationDialogTest::spinFieldsHoldWholeNumbersWithinTheirRange() {
    using Panel = TToolEditForm::Panel;
    using Set = print::CalibrationSet;
    struct Case {
        const char* why;
        // Pointers to members let one loop type into a panel field and then read the matching
        // member of the set.
        ui::IntSpinEdit* Panel::*field;
        int Set::*kept;
        const char* typed;
        int value;
    };
    // Empty text falls back to the bottom of the range: 1 for the scale, -10 for offsets; values
    // out of range are clamped to its ends.
    const Case cases[] = {
        {"no number reads as the lowest scale", &Panel::numerator, &Set::numerator, "ab", 1},
        {"no number reads as the lowest offset", &Panel::vertical, &Set::vertical, "x", -10},
        {"above the range comes back to its top", &Panel::horizontal, &Set::horizontal, "25", 10},
        {"below the range comes back to its bottom", &Panel::padWidth, &Set::padWidth, "-5", 0},
        {"four characters at most", &Panel::denominator, &Set::denominator, "12345", 1000},
    };
    for (const Case& c : cases) {
        // Each case gets its own dialog and sets, so no value carries over from the case before.
        Standalone s;
        s.open();
        ui::IntSpinEdit* field = s.dialog->panel(1).*c.field;
        typeInto(field, c.typed);
        QCOMPARE(field->value(), c.value);
        // Leaving the field shows the value it holds.
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY2(!field->hasFocus(), c.why);
        QCOMPARE(field->text(), QString::number(c.value));
        // And the value is in force once the dialog closes.
        QTest::mouseClick(s.dialog->buttons()->cancel(), Qt::LeftButton);
        QCOMPARE(s.sets.set(1).*c.kept, c.value);
    }
}

void CalibrationDialogTest::theButtonsSitAtOneAndTwoThirds() {
    Standalone s;
    s.open();
    const ui::ButtonRow* row = s.dialog->buttons();
    QCOMPARE(row->ok()->x(), row->width() / 3 - 37);
    QCOMPARE(row->cancel()->x(), row->width() * 2 / 3 - 37);
}

void CalibrationDialogTest::theCalibrationSheetPrintsItsCrossesWhereTheSetPutsThem() {
    Standalone s;
    s.open();
    // The panel's values as they stand, not yet confirmed.
    typeInto(s.dialog->panel(1).vertical, "2");
    typeInto(s.dialog->panel(1).horizontal, "-1");
    typeInto(s.dialog->panel(1).numerator, "900");
    // The sheet is printed from the panel's values as typed: numerator 900, vertical 2, horizontal
    // -1.
    QTest::mouseClick(s.dialog->panel(1).sheetButton, Qt::LeftButton);
    QCOMPARE(s.chooser.shown, 1);
    QVERIFY(s.prompts.errors.empty());
    // The chooser was asked once, and the file it named holds exactly one page.
    QCOMPARE(pages(s.chooser.file), 1);

    print::CalibrationSet set;
    set.numerator = 900;
    set.vertical = 2;
    set.horizontal = -1;
    const auto found = words(s.chooser.file);
    // Each cross is labelled "x,y" in millimetres; its label's corner is expected at the set's
    // mapping of (x + 1, y + 1) mm, converted from dots to points.
    for (const auto& [x, y] : {std::pair{20, 20}, {20, 40}, {100, 60}, {180, 260}}) {
        const QString label = QString("%1,%2").arg(x).arg(y);
        const auto w = std::find_if(found.begin(), found.end(),
                                    [&](const Word& w) { return w.text == label; });
        QVERIFY2(w != found.end(), qPrintable(label));
        const double wantX =
            double(print::sheetX(set, print::Millimetres(x + 1)).value()) * PointsPerDot;
        const double wantY =
            double(print::sheetY(set, print::Millimetres(y + 1)).value()) * PointsPerDot;
        QVERIFY2(std::abs(w->xMin - wantX) < Tolerance,
                 qPrintable(label + " x " + QString::number(w->xMin)));
        QVERIFY2(std::abs(w->yMin - wantY) < Tolerance,
                 qPrintable(label + " y " + QString::number(w->yMin)));
    }
    // The printed sheet changed nothing in force.
    QCOMPARE(s.sets.set(1).numerator, 1000);
}

// QTEST_MAIN supplies main, creating the application object before the slots run in declaration
// order.
QTEST_MAIN(CalibrationDialogTest)
#include "CalibrationDialogTest.moc"
