// The print layout editor as a clerk uses it: items picked on the sheet and moved with the
// scroll bars, typed coordinates, the mouse and the arrow keys; the form's image and the
// font chosen; the pattern chooser of 印刷設定 and the print-name list written on closing.

#include "app/FormFixture.h"
#include "print/PrintNames.h"
#include "print/PrintPattern.h"
#include "print/ui/PrintCommands.h"
#include "print/ui/SheetView.h"
#include "print/ui/TCarPrintForm.h"
#include "print/ui/TSelectDlg.h"
#include "store/Table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>
#include <QWheelEvent>

using namespace torvane;
using namespace test;

namespace {

// Turns a UTF-8 literal into a QString, so the Japanese texts in this file can be compared with
// the texts the controls show.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One item of a pattern: its item number n, the expression it prints, its position in layout units
// and its font size.
struct Item {
    int n;
    const char* expression;
    int x;
    int y;
    int size;
};

// Appends a pattern after those already stored: k is one past patternCount(), so the first call
// makes pattern 1 and a second call makes pattern 2. The name goes into 印刷名 of the layout record,
// then the items are written under their own numbers.
void addPattern(store::Database& db, const char* name, std::initializer_list<Item> items) {
    print::PatternTables t(db);
    const int k = t.patternCount() + 1;
    t.topUp(k);
    t.layout().edit();
    t.layout().setText("印刷名", sjis::lit(name));
    // Each entry pairs the item number with a PrintItem built from the expression, the two
    // positions wrapped as LayoutUnits, and the size.
    std::vector<std::pair<int, print::PrintItem>> written;
    for (const Item& i : items)
        written.push_back(
            {i.n,
             {sjis::lit(i.expression), print::LayoutUnits(i.x), print::LayoutUnits(i.y), i.size}});
    t.writeItems(written);
}

// What is stored, read through a table of its own.
std::string stored(store::Database& db, const char* table, const std::string& field, int k = 1) {
    store::Table t(db, table);
    // k is the record number, which is the pattern number, so by default this reads pattern 1.
    t.setRecNo(k);
    return *sjis::toUtf8(t.text(field));
}

// Scripted answers to the file and font dialogs.
struct ScriptedChoices : print_ui::EditorChoices {
    // The path that imageFile hands back to the editor, as if the clerk had picked it.
    QString file;
    // Left empty, font() answers with no font, which stands for a font dialog closed without a
    // choice.
    std::optional<QFont> chosenFont;
    // The start folder the editor asked the file dialog to open in, kept so a test can check it.
    QString folder;
    QString imageFile(QWidget*, const QString& f) override {
        folder = f;
        return file;
    }
    std::optional<QFont> font(QWidget*, const QFont&) override { return chosenFont; }
};

// The main window over a data directory with one statement, and the editor on pattern 1.
struct EditorFixture {
    Fixture f;
    // The editor is owned here; resetting it destroys the window, which is when its place is
    // written to the settings.
    std::unique_ptr<print_ui::TCarPrintForm> editor;
    // Points at the ScriptedChoices whose ownership open() moves into the editor, so it stays
    // valid only while the editor lives.
    ScriptedChoices* choices = nullptr;

    // Pattern 1 with `items`, and a pattern 2 with `second` when it has any.
    void open(std::initializer_list<Item> items, const char* created = "",
              std::initializer_list<Item> second = {}) {
        // The database is opened before the patterns and the statement are added, and before
        // f.start().
        f.db = store::Database::open(f.dir / files::Database);
        addPattern(*f.db, "請求書", items);
        if (second.size())
            addPattern(*f.db, "控え", second);
        {
            // One statement for the editor to show: 山田, the given 作成日 and a 請求額 of 54890.
            store::Table t(*f.db, "Request");
            t.append();
            t.setText("氏名", sjis::lit("山田"));
            t.setText("作成日", sjis::lit(created));
            t.setInteger("請求額", 54890);
            t.post();
        }
        // The name list holds each pattern's name and number, then 新規追加 numbered one past the
        // last: with one pattern it is 2, with two patterns it is 3.
        std::vector<print::PrintName> names = {{sjis::lit("請求書"), 1}};
        if (second.size())
            names.push_back({sjis::lit("控え"), 2});
        names.push_back({sjis::lit("新規追加"), int(names.size()) + 1});
        print::writeNameList(f.dir.path(), names);
        f.start();
        f.form->statements().first();
        print_ui::PrintCommands& commands = *f.form->printCommands();
        // The editor is built after makeEditorReady from the commands' tables and face, over the
        // statements, workshop and prompts of the main window.
        commands.makeEditorReady();
        editor = std::make_unique<print_ui::TCarPrintForm>(f.dir.path(), commands.tables(),
                                                           commands.face(), f.form->statements(),
                                                           f.form->workshop(), f.prompts);
        // The raw pointer is taken before the unique_ptr is moved into the editor, and the choices
        // are set before openPattern.
        auto scripted = std::make_unique<ScriptedChoices>();
        choices = scripted.get();
        editor->setChoices(std::move(scripted));
        // A failing QVERIFY here returns from open() only; the calling test goes on but is already
        // marked as failed.
        QVERIFY(editor->openPattern(1));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        // Every test starts with EditModeCheck clicked once.
        tick("EditModeCheck");
    }
    // A click on a check box's mark.
    void tick(const char* name) const {
        auto* box = w<QCheckBox>(name);
        // The click lands 8 pixels from the left at mid-height; processEvents lets the editor
        // react before the caller looks.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCoreApplication::processEvents();
    }

    template <class T> T* w(const char* name) const {
        // Controls are found by object name; a missing one stops the whole test program with
        // qFatal rather than failing one check.
        T* found = editor->findChild<T*>(QString::fromUtf8(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    print_ui::SheetView* sheet() const { return editor->sheet(); }
    QString text(const char* label) const { return w<QLabel>(label)->text(); }
    // A stored position; -1 when the field has no value.
    int x(int n = 1) const {
        const std::string v = stored(*f.db, "RePrtPosX", "Ｘ座標" + std::to_string(n));
        return v.empty() ? -1 : std::stoi(v);
    }
    int y(int n = 1) const {
        const std::string v = stored(*f.db, "RePrtPosY", "Ｙ座標" + std::to_string(n));
        return v.empty() ? -1 : std::stoi(v);
    }
    // Types into a box as the user does: everything selected, then the keys.
    void type(QWidget* box, const QString& keys) const {
        // The click gives the box focus, Ctrl+A selects its text, and the typed keys then replace
        // it.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
        QCoreApplication::processEvents();
    }
    // Japanese text goes in as the input method commits it.
    void noScroll(int n) const {
        // At most 50 clicks, so a bar that cannot reach n does not keep the loop going; each click
        // 4 pixels from the right end hits the arrow and moves by the bar's single step.
        auto* bar = w<QScrollBar>("NoScrollBar");
        // Clicks on its right arrow.
        for (int i = 0; i < 50 && bar->value() < n; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    }
    // Replaces the current item's expression: the combo's whole text is selected, then the text is
    // committed into its line edit.
    void commitItem(const char* text) const {
        auto* box = w<QComboBox>("MenuDBComboBox");
        box->lineEdit()->selectAll();
        commit(box->lineEdit(), q(text));
        QCoreApplication::processEvents();
    }
    // The darkest pixels of the sheet as drawn: where the text ink is.
    QRect ink(QRect within) const {
        // The sheet is grabbed as it is painted; only pixels with a gray level below 100 count,
        // and the search never reads past the image.
        const QImage shot = sheet()->grab().toImage();
        // The box grows by the union with each dark pixel; it stays an empty QRect when no pixel
        // is dark.
        QRect box;
        for (int py = within.top(); py <= within.bottom() && py < shot.height(); ++py)
            for (int px = within.left(); px <= within.right() && px < shot.width(); ++px)
                if (qGray(shot.pixel(px, py)) < 100)
                    box |= QRect(px, py, 1, 1);
        return box;
    }
};

} // namespace

// Each slot builds its own fixture and data directory, so no test sees what another stored.
class LayoutEditorTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void labelsSitAtTheScaledPositionAndAreDrawnThere();
    void aTypedPositionBeyondTheSheetIsCutBackAndStored();
    void theScrollBarsMoveTheItemAndCancelKeepsThePosition();
    void aLabelIsDraggedToItsPlace();
    void theArrowKeysNudgeTheCurrentItem();
    void theDateWidthBoxShowsOnlyForADateItem();
    void theFormImageIsStoredByItsBaseName();
    void theFontDialogSetsTheFaceForAllAndTheSizeForTheItem();
    void absurdInputKeepsTheEditorUsable();
    void theNavigatorMovesTheFourTablesTogether();
    void enterMovesOnAndTheButtonsSitAtThirds();
    void printSetupOpensTheAddNewEntryAndWritesTheList();
    void printSetupWithoutAListOpensANewPattern();
    void onlyANamePickedFromTheListOpensItsPattern();
};

void LayoutEditorTest::labelsSitAtTheScaledPositionAndAreDrawnThere() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}, {2, "@控え", 600, 900, 12}});
    // At scale 2 the 795 by 1125 unit sheet is halved with integer division to 397 by 562 pixels,
    // and the label at 400, 100 lands at 200, 50.
    QCOMPARE(e.editor->previewScale(), 2);
    QCOMPARE(e.sheet()->size(), QSize(795 / 2, 1125 / 2));
    const QRectF label = e.sheet()->labelRect(1);
    QCOMPARE(label.topLeft(), QPointF(200, 50));
    // The panels show the position in millimetres and the current item number.
    QCOMPARE(e.text("XMmPanel"), q("105"));
    QCOMPARE(e.text("YMmPanel"), q("26"));
    QCOMPARE(e.text("NoPanel"), q("1"));
    // The printing routine drew the text inside its label, starting at its left edge.
    const QRect drawn = e.ink(label.toAlignedRect().adjusted(-4, -4, 4, 4));
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(std::abs(drawn.left() - 200) <= 2, qPrintable(QString::number(drawn.left())));
    QVERIFY(drawn.bottom() <= label.bottom() + 1);

    // A click on the second label makes it current.
    QTest::mouseClick(e.sheet(), Qt::LeftButton, {}, e.sheet()->labelRect(2).center().toPoint());
    QCOMPARE(e.editor->currentItem(), 2);
    QCOMPARE(e.text("NoPanel"), q("2"));
    // XEdit shows the stored position in units, 600, not the 300 pixels it is drawn at.
    QCOMPARE(e.w<QLineEdit>("XEdit")->text(), q("600"));

    // Scale 1: one unit is one pixel; the sheet is laid out again from item 1.
    e.type(e.w<QComboBox>("ScaleComboBox")->lineEdit(), "1");
    QCOMPARE(e.editor->previewScale(), 1);
    QCOMPARE(e.sheet()->labelRect(1).topLeft(), QPointF(400, 100));
    QCOMPARE(e.editor->currentItem(), 1);
    // Typed nonsense counts as 2.
    e.type(e.w<QComboBox>("ScaleComboBox")->lineEdit(), "0");
    QCOMPARE(e.sheet()->labelRect(1).topLeft(), QPointF(200, 50));
}

void LayoutEditorTest::aTypedPositionBeyondTheSheetIsCutBackAndStored() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}});
    // 210 mm are 795 units.
    e.type(e.w<QLineEdit>("XEdit"), "900");
    QCOMPARE(e.x(), 795);
    QCOMPARE(e.w<QLineEdit>("XEdit")->text(), q("795"));
    QCOMPARE(e.w<QScrollBar>("XScrollBar")->value(), 795);
    QCOMPARE(e.text("XMmPanel"), q("209"));
    // At scale 2 the label sits at 795 / 2 = 397 with integer division, not at 397.5.
    QCOMPARE(e.sheet()->labelRect(1).left(), 397.0);
    // A typed Y is saved as it is typed.
    e.type(e.w<QLineEdit>("YEdit"), "300");
    QCOMPARE(e.y(), 300);
    // 300 units at scale 2 are 150 pixels.
    QCOMPARE(e.sheet()->labelRect(1).top(), 150.0);
    // A negative position would be off the paper: held at 0.
    e.type(e.w<QLineEdit>("YEdit"), "-40");
    QCOMPARE(e.y(), 0);
}

void LayoutEditorTest::theScrollBarsMoveTheItemAndCancelKeepsThePosition() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}});
    auto* bar = e.w<QScrollBar>("XScrollBar");
    // The bar's range is the sheet's width in units, so a bar value is an X position.
    QCOMPARE(bar->maximum(), 795);
    // A click beside the handle moves by the large step of 10.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 20, bar->height() / 2));
    // 400 plus the large step of 10 gives 410, drawn at 205 pixels.
    QCOMPARE(e.x(), 410);
    QCOMPARE(e.sheet()->labelRect(1).left(), 205.0);
    // An item change that is not saved yet, then ｷｬﾝｾﾙ.
    e.commitItem("@変更");
    // An expression that starts with @ is drawn as the text after the @.
    QCOMPARE(e.sheet()->labelText(1), sjis::lit("変更"));
    QTest::mouseClick(e.w<QPushButton>("CancelButton"), Qt::LeftButton);
    // The scroll bar's move was stored at once and stays, while the changed expression is dropped:
    // 項目1 is still 氏名.
    QVERIFY(!e.editor->isVisible());
    QCOMPARE(e.x(), 410);
    QCOMPARE(stored(*e.f.db, "RePrtData", "項目1"), std::string("氏名"));
    // The close wrote the list.
    QCOMPARE(slurp(e.f.dir / "RePrintName.INI"),
             sjis::fromUtf8("請求書\r\n1\r\n新規追加\r\n2\r\n"));
}

void LayoutEditorTest::aLabelIsDraggedToItsPlace() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}, {2, "@控え", 100, 100, 10}});
    const QPoint grab = e.sheet()->labelRect(2).center().toPoint();
    // The press alone makes the label current; two moves follow before the release.
    QTest::mousePress(e.sheet(), Qt::LeftButton, {}, grab);
    QCOMPARE(e.editor->currentItem(), 2);
    QTest::mouseMove(e.sheet(), grab + QPoint(25, 10));
    QTest::mouseMove(e.sheet(), grab + QPoint(50, 20));
    QTest::mouseRelease(e.sheet(), Qt::LeftButton, {}, grab + QPoint(50, 20));
    // 50 and 20 pixels at scale 2.
    QCOMPARE(e.x(2), 200);
    QCOMPARE(e.y(2), 140);
    QCOMPARE(e.w<QScrollBar>("XScrollBar")->value(), 200);
    QCOMPARE(e.w<QLineEdit>("YEdit")->text(), q("140"));
    QCOMPARE(e.sheet()->labelRect(2).topLeft(), QPointF(100, 70));
    // Beyond the sheet's edge: held there.
    const QPoint again = e.sheet()->labelRect(2).center().toPoint();
    QTest::mousePress(e.sheet(), Qt::LeftButton, {}, again);
    // 390 and -200 pixels are 780 and -400 units: X would be 980 and is held at 795, Y would be
    // -260 and is held at 0.
    QTest::mouseMove(e.sheet(), again + QPoint(390, -200));
    QTest::mouseRelease(e.sheet(), Qt::LeftButton, {}, again + QPoint(390, -200));
    QCOMPARE(e.x(2), 795);
    QCOMPARE(e.y(2), 0);
    // The other item did not move.
    QCOMPARE(e.x(1), 400);
}

void LayoutEditorTest::theArrowKeysNudgeTheCurrentItem() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}, {2, "@控え", 3, 100, 10}});
    QTest::mouseClick(e.sheet(), Qt::LeftButton, {}, e.sheet()->labelRect(2).center().toPoint());
    // A plain arrow moves by 1 unit and Shift with an arrow by 10: X 3 becomes 4, Y 100 becomes
    // 110 and then 109.
    QTest::keyClick(e.sheet(), Qt::Key_Right);
    QCOMPARE(e.x(2), 4);
    QTest::keyClick(e.sheet(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(e.y(2), 110);
    QTest::keyClick(e.sheet(), Qt::Key_Up);
    QCOMPARE(e.y(2), 109);
    // 4 less 10 would be -6, so X is held at 0.
    QTest::keyClick(e.sheet(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(e.x(2), 0); // not past the left edge
    QCOMPARE(e.w<QLineEdit>("XEdit")->text(), q("0"));
    QCOMPARE(e.x(1), 400);
}

void LayoutEditorTest::theDateWidthBoxShowsOnlyForADateItem() {
    EditorFixture e;
    // The statement's 作成日 is given as a full-width era date for the date item to show.
    e.open({{1, "氏名", 400, 100, 10}}, "平成１２年０３月０４日");
    auto* panel = e.w<QWidget>("PosSetPanel");
    auto* dateWidth = e.w<QComboBox>("DateWidthBox");
    QVERIFY(panel->isVisible());
    // isVisibleTo checks the box against its panel, so the answer does not hang on the window
    // being shown.
    QVERIFY(!dateWidth->isVisibleTo(panel));
    e.commitItem("作成日");
    QVERIFY(dateWidth->isVisibleTo(panel));
    // The era and the units blanked, the digits in the boxes (日付の幅 0: two spaces).
    QCOMPARE(e.sheet()->labelText(1), sjis::lit("　　12   3   4  "));
    e.commitItem("氏名");
    QVERIFY(!dateWidth->isVisibleTo(panel));
    e.commitItem("作成日");
    // A wider gap is saved at once and shows on the label.
    dateWidth->setFocus();
    // Down moves the width box to its next entry, which is saved as 日付の幅 1 and adds one space to
    // each gap.
    QTest::keyClick(dateWidth, Qt::Key_Down);
    QTest::qWait(10);
    QCOMPARE(stored(*e.f.db, "RePrtData", "日付の幅"), std::string("1"));
    QCOMPARE(e.sheet()->labelText(1), sjis::lit("　　12    3    4   "));

    // 日付の表示: laid out again from item 1; no item shows the box.
    QTest::mouseClick(e.w<QCheckBox>("EditModeCheck"), Qt::LeftButton);
    QTest::mouseClick(e.w<QCheckBox>("EditModeCheck"), Qt::LeftButton);
    e.noScroll(5);
    QCOMPARE(e.editor->currentItem(), 5);
    // Ticking 日付の表示 brings item 1 back as current and shows the stored date as it is, era and all.
    e.tick("DateShowCheck");
    QTest::qWait(10);
    QCOMPARE(e.editor->currentItem(), 1);
    QVERIFY(!dateWidth->isVisibleTo(panel));
    QCOMPARE(e.sheet()->labelText(1), sjis::lit("平成１２年０３月０４日"));
}

void LayoutEditorTest::theFormImageIsStoredByItsBaseName() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}});
    // The scans folder lies inside the data directory, but the image is not in the data directory
    // itself.
    const std::filesystem::path elsewhere = e.f.dir / "scans";
    std::filesystem::create_directory(elsewhere);
    // An all-black image, so a drawn form makes the pixel at 300, 500 black and no form leaves it
    // white.
    QImage scan(50, 70, QImage::Format_RGB32);
    scan.fill(Qt::black);
    QVERIFY(scan.save(QString::fromStdString((elsewhere / "estimate.bmp").string())));
    e.choices->file = QString::fromStdString((elsewhere / "estimate.bmp").string());
    QTest::mouseClick(e.w<QPushButton>("BrowseButton"), Qt::LeftButton);
    // The file dialog is asked to start in the data directory.
    QCOMPARE(e.choices->folder, QString::fromStdString(e.f.dir.path().string()));
    // Only the base name is kept: no folder and no extension.
    QCOMPARE(e.w<QLineEdit>("FormEdit")->text(), q("estimate"));
    // Not in the data directory: a white sheet, and the clerk is told.
    auto* problems = e.w<QLabel>("ProblemLabel");
    QVERIFY(problems->isVisible());
    QVERIFY(problems->text().contains("estimate"));
    QCOMPARE(qGray(e.sheet()->grab().toImage().pixel(300, 500)), 255);
    QTest::mouseClick(e.w<QPushButton>("OKButton"), Qt::LeftButton);
    QCOMPARE(stored(*e.f.db, "RePrtData", "印刷フォーム"), std::string("estimate"));

    // In the data directory it is drawn stretched to the sheet.
    std::filesystem::copy_file(elsewhere / "estimate.bmp", e.f.dir / "estimate.bmp");
    QVERIFY(e.editor->openPattern(1));
    e.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.editor.get()));
    QVERIFY(!problems->isVisible());
    QCOMPARE(qGray(e.sheet()->grab().toImage().pixel(300, 500)), 0);
    // The editor is closed before pattern 1 is opened once more.
    e.editor->reject();

    // A file that is no image: said so, the sheet stays white and usable.
    std::filesystem::remove(e.f.dir / "estimate.bmp");
    put(e.f.dir / "estimate.jpg", "not a jpeg");
    QVERIFY(e.editor->openPattern(1));
    e.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.editor.get()));
    QVERIFY(problems->isVisible());
    // The message names the file it found, estimate.jpg, with its extension.
    QVERIFY(problems->text().contains("estimate.jpg"));
    QCOMPARE(qGray(e.sheet()->grab().toImage().pixel(300, 500)), 255);
    e.type(e.w<QLineEdit>("XEdit"), "10");
    QCOMPARE(e.x(), 10);
}

void LayoutEditorTest::theFontDialogSetsTheFaceForAllAndTheSizeForTheItem() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}, {2, "@控え", 100, 100, 10}});
    // The face shown before any choice is ＪＳゴシック.
    QCOMPARE(e.w<QLineEdit>("FontField")->text(), q("ＪＳゴシック"));
    QFont chosen(q("ＭＳ 明朝"));
    chosen.setPointSize(24);
    e.choices->chosenFont = chosen;
    const double before = e.sheet()->labelRect(1).height();
    // A click on the font field opens the font dialog through the scripted choices.
    QTest::mouseClick(e.w<QLineEdit>("FontField"), Qt::LeftButton);
    QCOMPARE(e.w<QLineEdit>("FontField")->text(), q("ＭＳ 明朝"));
    // The face is written as the first line of ReCarFont.INI and reaches the print commands, so it
    // holds for all items.
    QVERIFY(slurp(e.f.dir / "ReCarFont.INI").starts_with(sjis::fromUtf8("ＭＳ 明朝\r\n")));
    QCOMPARE(e.f.form->printCommands()->face(), sjis::lit("ＭＳ 明朝"));
    QVERIFY(e.sheet()->labelRect(1).height() > before * 2);
    // The chosen 24 points go to the current item only: on OK item 1 stores 24 and item 2 keeps
    // 10.
    QCOMPARE(e.w<QComboBox>("SizeBox")->currentText(), q("24"));
    // Closed without a choice: nothing changes.
    e.choices->chosenFont.reset();
    QTest::mouseClick(e.w<QLineEdit>("FontField"), Qt::LeftButton);
    QCOMPARE(e.w<QLineEdit>("FontField")->text(), q("ＭＳ 明朝"));
    QTest::mouseClick(e.w<QPushButton>("OKButton"), Qt::LeftButton);
    QCOMPARE(stored(*e.f.db, "RePrtSize", "サイズ1"), std::string("24"));
    QCOMPARE(stored(*e.f.db, "RePrtSize", "サイズ2"), std::string("10"));
}

void LayoutEditorTest::absurdInputKeepsTheEditorUsable() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}});
    auto* problems = e.w<QLabel>("ProblemLabel");
    QVERIFY(!problems->isVisible());
    const struct {
        const char* width;
        int pixels;
    } sheets[] = {{"0", 0}, {"-5", 0}, {"100000", 8000}, {"210", 397}};
    for (const auto& s : sheets) {
        e.type(e.w<QLineEdit>("WidthEdit"), s.width);
        QTest::qWait(10);
        // The sheet is never narrower than 1 pixel, even when the width gives 0.
        QCOMPARE(e.sheet()->width(), std::max(s.pixels, 1));
        QCOMPARE(problems->isVisible(), s.pixels != 397);
    }
    // Font sizes of 0 and 1,000 draw; 0 is named.
    e.type(e.w<QComboBox>("SizeBox")->lineEdit(), "0");
    QVERIFY(problems->isVisible());
    QVERIFY(problems->text().contains(q("文字サイズ")));
    QVERIFY(!e.sheet()->labelRect(1).isEmpty());
    e.type(e.w<QComboBox>("SizeBox")->lineEdit(), "1000");
    QVERIFY(!problems->isVisible());
    QVERIFY(e.sheet()->labelRect(1).height() > 600);
    // grab forces a paint at this size.
    e.sheet()->grab();
    // An expression of 10,000 characters.
    e.type(e.w<QComboBox>("SizeBox")->lineEdit(), "10");
    // The @ is not drawn, so the label's text is the 10,000 x's.
    e.commitItem(("@" + std::string(10'000, 'x')).c_str());
    QCOMPARE(e.sheet()->labelText(1).size(), size_t(10'000));
    e.sheet()->grab();
    // After all this the editor still stores a typed position.
    e.type(e.w<QLineEdit>("XEdit"), "20");
    QCOMPARE(e.x(), 20);
}

void LayoutEditorTest::theNavigatorMovesTheFourTablesTogether() {
    EditorFixture e;
    // Pattern 2 has its own item 1, at 120, 60 with size 14.
    e.open({{1, "氏名", 400, 100, 10}}, "", {{1, "@控え", 120, 60, 14}});
    // An unsaved change of pattern 1 is saved when the navigator moves.
    e.commitItem("@一");
    // Next saves pattern 1's unsaved expression, then shows pattern 2 in all its fields.
    QTest::mouseClick(e.w<QToolButton>("NextButton"), Qt::LeftButton);
    QCOMPARE(stored(*e.f.db, "RePrtData", "項目1"), std::string("@一"));
    QCOMPARE(e.w<QLineEdit>("NameEdit")->text(), q("控え"));
    QCOMPARE(e.w<QLineEdit>("XEdit")->text(), q("120"));
    QCOMPARE(e.w<QComboBox>("SizeBox")->currentText(), q("14"));
    // 120, 60 units at scale 2 are 60, 30 pixels.
    QCOMPARE(e.sheet()->labelRect(1).topLeft(), QPointF(60, 30));
    QCOMPARE(e.sheet()->labelText(1), sjis::lit("控え"));
    // A move here goes to pattern 2 only.
    QTest::mouseClick(e.sheet(), Qt::LeftButton, {}, e.sheet()->labelRect(1).center().toPoint());
    QTest::keyClick(e.sheet(), Qt::Key_Right);
    // The move is stored in record 2 only; record 1 keeps 400.
    QCOMPARE(stored(*e.f.db, "RePrtPosX", "Ｘ座標1", 2), std::string("121"));
    QCOMPARE(stored(*e.f.db, "RePrtPosX", "Ｘ座標1", 1), std::string("400"));
    // A new pattern is a record in each table; the list gets its pair on closing.
    QTest::mouseClick(e.w<QToolButton>("InsertButton"), Qt::LeftButton);
    for (const char* table : {"RePrtData", "RePrtPosX", "RePrtPosY", "RePrtSize"})
        QCOMPARE(store::Table(*e.f.db, table).recordCount(), 3);
    QCOMPARE(e.w<QLabel>("RecordPanel")->text(), q("3/3"));
    commit(e.w<QLineEdit>("NameEdit"), q("納品書"));
    QTest::mouseClick(e.w<QToolButton>("FirstButton"), Qt::LeftButton);
    QCOMPARE(e.w<QLineEdit>("NameEdit")->text(), q("請求書"));
    QTest::mouseClick(e.w<QPushButton>("OKButton"), Qt::LeftButton);
    // On OK the list names every pattern by number, with 新規追加 one past the last: 納品書 is 3, so 新規追加
    // is 4.
    QCOMPARE(slurp(e.f.dir / "RePrintName.INI"),
             sjis::fromUtf8("請求書\r\n1\r\n控え\r\n2\r\n納品書\r\n3\r\n新規追加\r\n4\r\n"));
}

void LayoutEditorTest::enterMovesOnAndTheButtonsSitAtThirds() {
    EditorFixture e;
    e.open({{1, "氏名", 400, 100, 10}});
    auto* x = e.w<QLineEdit>("XEdit");
    QTest::mouseClick(x, Qt::LeftButton);
    QVERIFY(x->hasFocus());
    // Enter moves the focus on and leaves the editor open.
    QTest::keyClick(x, Qt::Key_Return);
    QVERIFY(!x->hasFocus());
    QVERIFY(e.editor->isVisible()); // Enter is no OK
    // The wheel over a drop-down does not pick an entry for the item.
    auto* item = e.w<QComboBox>("MenuDBComboBox");
    // One notch of the wheel turned down (an angle delta of -120) over the item combo.
    QWheelEvent wheel(QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(item, &wheel);
    QCOMPARE(item->currentText(), q("氏名"));

    e.editor->resize(900, 600);
    // Asked for 900 by 600, the window is held at 620 by 400.
    QCOMPARE(e.editor->size(), QSize(620, 400));
    e.editor->resize(600, 390);
    QTest::qWait(10);
    auto* ok = e.w<QPushButton>("OKButton");
    auto* cancel = e.w<QPushButton>("CancelButton");
    const int row = ok->parentWidget()->width();
    // The buttons sit at a third and two thirds of their row, less 37 pixels: in a 600 pixel row
    // that is 163 and 363.
    QCOMPARE(ok->x(), row / 3 - 37);
    QCOMPARE(cancel->x(), row * 2 / 3 - 37);
    // The picture button asks for the calibration dialog.
    int asked = 0;
    // The calibration dialog is asked for through the onCalibration callback, counted here.
    e.editor->onCalibration = [&] { ++asked; };
    QTest::mouseClick(e.w<QToolButton>("CalibrationButton"), Qt::LeftButton);
    QCOMPARE(asked, 1);
    // The window's place is kept under its own names.
    e.editor.reset();
    QSettings settings("Torvane", "Torvane");
    QVERIFY(settings.contains("PrintWidth"));
    QVERIFY(settings.contains("PrintPosX"));
}

void LayoutEditorTest::printSetupOpensTheAddNewEntryAndWritesTheList() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    std::vector<print::PrintName> list;
    // Five patterns, 型1 to 型5, with a list that numbers 新規追加 6.
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "型" + std::to_string(k);
        addPattern(*f.db, name.c_str(), {{1, "氏名", 100, 100, 10}});
        list.push_back({sjis::fromUtf8(name), k});
    }
    list.push_back({sjis::lit("新規追加"), 6});
    print::writeNameList(f.dir.path(), list);
    f.start();
    QStringList offered;
    int records = 0;
    int opened = 0;
    ModalAnswerer answer([&](QDialog* dialog) {
        if (auto* chooser = qobject_cast<print_ui::TSelectDlg*>(dialog)) {
            for (int i = 0; i < chooser->nameBox()->count(); ++i)
                offered << chooser->nameBox()->itemText(i);
            // The current text is added after all the entries, so the last 新規追加 in the expectation
            // is the chooser's preset.
            offered << chooser->nameBox()->currentText();
            QTest::mouseClick(chooser->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        } else if (auto* editor = qobject_cast<print_ui::TCarPrintForm*>(dialog)) {
            // Read while the editor is up: a new pattern is made as record 6 and the editor opens
            // on it.
            records = f.form->printCommands()->tables().layout().recordCount();
            opened = f.form->printCommands()->tables().layout().recNo();
            QTest::mouseClick(editor->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        }
    });
    f.trigger("PrintSetItem");
    QCOMPARE(offered, (QStringList{q("型1"), q("型2"), q("型3"), q("型4"), q("型5"), q("新規追加"),
                                   q("新規追加")}));
    QCOMPARE(records, 6);
    QCOMPARE(opened, 6);
    for (const char* table : {"RePrtPosX", "RePrtPosY", "RePrtSize"})
        QCOMPARE(store::Table(*f.db, table).recordCount(), 6);
    const std::string written = slurp(f.dir / "RePrintName.INI");
    // The new pattern took number 6, so the list now ends with 新規追加 7.
    QVERIFY(written.ends_with(sjis::fromUtf8("新規追加\r\n7\r\n")));
}

void LayoutEditorTest::printSetupWithoutAListOpensANewPattern() {
    // No database is opened and no list is written before the start.
    Fixture f;
    f.start();
    int opened = 0;
    ModalAnswerer answer([&](QDialog* dialog) {
        if (qobject_cast<print_ui::TSelectDlg*>(dialog)) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        } else if (auto* editor = qobject_cast<print_ui::TCarPrintForm*>(dialog)) {
            opened = f.form->printCommands()->tables().layout().recNo();
            // Named and saved: the File menu offers it.
            auto* name = editor->findChild<QLineEdit*>("NameEdit");
            commit(name, q("見積書"));
            QTest::mouseClick(editor->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        }
    });
    f.trigger("PrintSetItem");
    // Without a list, the chooser's OK opens a new pattern 1.
    QCOMPARE(opened, 1);
    QCOMPARE(slurp(f.dir / "RePrintName.INI"), sjis::fromUtf8("見積書\r\n1\r\n新規追加\r\n2\r\n"));
    QVERIFY(f.form->action("PrintItem1")->isVisible());
    // The File menu item is the pattern's name followed by 印刷.
    QCOMPARE(f.form->action("PrintItem1")->text(), q("見積書印刷"));
}

void LayoutEditorTest::onlyANamePickedFromTheListOpensItsPattern() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    // Two patterns without items; the list numbers 新規追加 3.
    addPattern(*f.db, "A", {});
    addPattern(*f.db, "B", {});
    print::writeNameList(f.dir.path(),
                         {{sjis::lit("A"), 1}, {sjis::lit("B"), 2}, {sjis::lit("新規追加"), 3}});
    f.start();
    const struct {
        std::function<void(QComboBox*)> act;
        int opened;
        const char* why;
    } cases[] = {
        {[](QComboBox* box) { QTest::keyClick(box, Qt::Key_Down); }, 2,
         "B picked with the arrow key"},
        {[](QComboBox* box) {
             QTest::keyClick(box, Qt::Key_Down);
             QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(box->lineEdit(), "A");
         },
         3, "a typed name, even one of the list, is no pick"},
        {[](QComboBox*) {}, 4, "the preset 新規追加 (now pattern 4: 3 was made above)"},
    };
    // The cases run in order and build on each other: each pick that is not B makes a new pattern,
    // and cancelling the editor keeps it, so the third case opens 4.
    for (const auto& c : cases) {
        // Reset for each case so a case where no editor appears shows as 0.
        int opened = 0;
        ModalAnswerer answer([&](QDialog* dialog) {
            if (auto* chooser = qobject_cast<print_ui::TSelectDlg*>(dialog)) {
                c.act(chooser->nameBox());
                QTest::mouseClick(chooser->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
            } else if (qobject_cast<print_ui::TCarPrintForm*>(dialog)) {
                opened = f.form->printCommands()->tables().layout().recNo();
                QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
            }
        });
        f.trigger("PrintSetItem");
        // On failure the message says which case it was.
        QVERIFY2(opened == c.opened, c.why);
    }
}

QTEST_MAIN(LayoutEditorTest)
#include "LayoutEditorTest.moc"
