/*
 * Drives the main statement form through the shared Fixture in a temporary folder. A test seeds
 * the database or the settings files first, then calls start, then works the form by triggering
 * named actions, typing into named boxes and answering prompts from queued answers. The checks
 * read the form's table and state, the questions and errors the scripted prompts recorded, and the
 * settings files the form writes on close, often byte for byte. QTEST_MAIN stands before the last
 * three slot definitions, which is allowed because the generated main needs only the class
 * declaration.
 */
#include "app/TRequestDataForm.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/Sjis.h"
#include "store/Database.h"

#include "FormFixture.h"

#include "common/ui/TabStrip.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <fstream>

using namespace torvane;
using Answer = Prompts::Answer;
using namespace test;

namespace {
// Turns UTF-8 literals into QString for comparisons with widget text and for typed input.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

// Each private slot is one test run by QTEST_MAIN; the settings store lives as long as the test
// object, so all slots share it.
class RequestFormTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void startsInAnEmptyDirectory();
    void everyMenuEntryIsThere();
    void insertTypePostAndBrowse();
    void opensOnTheNewestUnfinishedStatement();
    void deleteAsksFirst();
    void closeWithEachAnswer_data();
    void closeWithEachAnswer();
    void requestIniWithFiveLinesTurnsTheOptionalFieldsOff();
    void requestIniLineFiveGoesBackAsItCameIn();
    void optionalFieldsSwitch();
    void garbledSettingsFilesDoNotStopTheStart();
    void expenseNamesReserveSlots();
    void numberBoxRefusesText();
    void enterMovesToTheNextBox();
    void clickingABoxShowsItsHint();
    void wrongPasswordClosesTheWindow();
    void listColumnsShowTheirTitlesAndWholeDates();
    void inspectionPanelShowsEveryBox();
    void tabGoesDownEachColumnOfTheCustomerPanel();
};

void RequestFormTest::startsInAnEmptyDirectory() {
    Fixture f;
    // The first start asks for the labour rate, then for the company's details.
    ModalAnswerer cancel([](QDialog* d) { d->reject(); });
    f.start(true);
    // Gives the dialogs opened during start time to appear and be rejected.
    QTest::qWait(50);
    QCOMPARE(cancel.seen, (QStringList{"RateSetForm", "UserSetForm"}));
    QVERIFY(!std::filesystem::exists(f.dir / files::Rate));
    QVERIFY(!std::filesystem::exists(f.dir / files::User));
    QCOMPARE(f.form->liveSettings().labourRate, 0);
    QCOMPARE(f.form->liveSettings().taxPercent, 5);
    QCOMPARE(f.form->windowTitle(), q("Torvane For Win32"));
    QCOMPARE(f.form->statements().recordCount(), 0);
    QVERIFY(!f.form->statements().editing()); // nothing appended
    QCOMPARE(f.form->countText(), QString("0"));
    auto* tabs = f.form->findChild<ui::TabStrip*>("TabControl1");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), q("全て"));
    QCOMPARE(tabs->tabText(1), q("個人"));
    auto* pages = f.form->findChild<QTabWidget*>("PageControl1");
    QCOMPARE(pages->tabText(0), q("明細書"));
    QCOMPARE(pages->tabText(1), q("一覧"));
    // Request.INI absent and a table with the optional fields: they are on.
    QVERIFY(f.form->optionalFieldsShown());
    QVERIFY(f.form->action("ReceptionItem")->isChecked());
    // 648 is the form's minimum width: the narrower resize below is refused.
    QVERIFY(f.form->width() >= 648);
    f.form->resize(500, 600);
    QVERIFY(f.form->width() >= 648);
}

void RequestFormTest::everyMenuEntryIsThere() {
    Fixture f;
    f.start();
    // Captions are compared exactly, half-width katakana and full-width characters included; an
    // empty key sequence means no shortcut.
    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence key;
        bool enabled;
    } entries[] = {
        {"BackupItem", "ﾊﾞｯｸｱｯﾌﾟ(&B)", QKeySequence("Ctrl+B"), true},
        {"RestoreItem", "ﾘｽﾄｱ(&R)", QKeySequence("Ctrl+R"), true},
        {"ListPrintItem", "一覧印刷(&P)", QKeySequence("Ctrl+P"), true},
        {"ExitItem", "終了(&X)", {}, true},
        {"CopyItem", "現在のデータを複写", QKeySequence("F9"), true},
        {"ReceptionItem", "受付番号", {}, true},
        {"CheckInDateItem", "入庫日", {}, true},
        {"CheckMileageItem", "走行距離", {}, true},
        {"UserItem", "自社情報(&J)", {}, true},
        {"RateItem", "作業工賃単価(&R)", {}, true},
        {"ZeiItem", "消費税(&Z)", {}, true},
        {"DigitLengthItem", "印刷等桁数設定(&S)", {}, true},
        {"CalibrationItem", "印刷機能修正", {}, true},
        {"PrintOrderItem", "印刷順序変更", {}, true},
        {"Settle1", "月末", {}, true},
        {"Settle2", "　５日", {}, true},
        {"Settle6", "２５日", {}, true},
        {"PeriodBackupItem", "期間限定", {}, true},
        {"FindItem", "検索(&F)", QKeySequence("Ctrl+F"), true},
        {"FindNextItem", "次を検索(&S)", QKeySequence("F3"), true},
        {"FindPriorItem", "前を検索(&B)", QKeySequence("Shift+F3"), true},
        {"HelpItem", "目次(&C)", {}, true},
        {"AboutItem", "ﾊﾞｰｼﾞｮﾝ情報（&A)", {}, true},
    };
    for (const auto& e : entries) {
        QAction* a = f.form->action(e.name);
        QVERIFY2(a, e.name);
        QCOMPARE(a->text(), q(e.caption));
        QCOMPARE(a->shortcut(), e.key);
        QCOMPARE(a->isEnabled(), e.enabled);
    }
    // All ten form-print entries share one caption.
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(f.form->action(QString("PrintItem%1").arg(i))->text(), q("定型印刷"));
    QStringList menus;
    for (QAction* a : f.form->menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, (QStringList{q("ﾌｧｲﾙ(&F)"), q("編集(&E)"), q("検索(&S)"), q("ﾍﾙﾌﾟ(&H)")}));
    // The viewer entry stays hidden when no viewer program is in the folder, and 月末 (Settle1) is
    // the checked settle day by default.
    QVERIFY(!f.form->action("ViewerItem")->isVisible());
    QVERIFY(f.form->action("Settle1")->isChecked());
}

void RequestFormTest::insertTypePostAndBrowse() {
    Fixture f;
    f.start();
    // Insert puts the table in Insert state; posting commits one record whose 単価1 holds the 1200
    // typed into DBEditT1.
    f.trigger("NavInsert");
    QCOMPARE(f.form->statements().state(), store::Table::State::Insert);
    commit(f.edit("氏名"), q("山田 太郎"));
    QTest::keyClicks(f.edit("走行距離"), "45210");
    QTest::keyClicks(f.box<QLineEdit>("DBEditT1"), "1200");
    f.trigger("NavPost");
    QVERIFY(!f.form->statements().editing());
    QCOMPARE(f.form->statements().recordCount(), 1);
    QCOMPARE(f.text("氏名"), std::string("山田 太郎"));
    QCOMPARE(f.form->statements().integer("単価1"), 1200);
    QCOMPARE(f.form->countText(), QString("1"));

    // Two more; the newest comes first in the list.
    for (const char* name : {"佐藤 花子", "鈴木 一郎"}) {
        f.trigger("NavInsert");
        commit(f.edit("氏名"), q(name));
        f.trigger("NavPost");
    }
    QCOMPARE(f.form->countText(), QString("3"));
    f.trigger("NavFirst");
    QCOMPARE(f.edit("氏名")->text(), q("鈴木 一郎"));
    f.trigger("NavNext");
    QCOMPARE(f.edit("氏名")->text(), q("佐藤 花子"));
    f.trigger("NavLast");
    QCOMPARE(f.edit("氏名")->text(), q("山田 太郎"));
    f.trigger("NavPrior");
    QCOMPARE(f.edit("氏名")->text(), q("佐藤 花子"));

    // Typing into a shown statement starts an edit; Cancel brings the old text back.
    commit(f.edit("氏名"), q("変更"));
    QCOMPARE(f.form->statements().state(), store::Table::State::Edit);
    f.trigger("NavCancel");
    QCOMPARE(f.edit("氏名")->text(), q("佐藤 花子"));

    // Moving on saves a pending edit.
    QTest::keyClicks(f.edit("電話番号"), "03-1234-5678");
    f.trigger("NavNext");
    f.trigger("NavPrior");
    QCOMPARE(f.text("電話番号"), std::string("03-1234-5678"));
}

// A statement whose 請求額 is 0 counts as unfinished here. Newest first the rows read 済み, 途中, 古い, so
// the form opens browsing 途中; when every statement has an amount, it opens inserting a new empty
// one.
void RequestFormTest::opensOnTheNewestUnfinishedStatement() {
    {
        Fixture f;
        f.db = store::Database::open(f.dir / files::Database);
        f.addStatements({{"古い", 0}, {"途中", 0}, {"済み", 5000}});
        f.db.reset();
        f.start();
        QCOMPARE(f.edit("氏名")->text(), q("途中"));
        QVERIFY(!f.form->statements().editing());
    }
    {
        Fixture f;
        f.db = store::Database::open(f.dir / files::Database);
        f.addStatements({{"済み1", 1000}, {"済み2", 2000}});
        f.db.reset();
        f.start();
        QCOMPARE(f.form->statements().state(), store::Table::State::Insert);
        QCOMPARE(f.edit("氏名")->text(), QString());
    }
}

// The form opens on 二, the newest unfinished statement. Each delete asks once and takes the next
// queued answer: No keeps both records, Yes removes 二 and leaves 一 shown.
void RequestFormTest::deleteAsksFirst() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    f.addStatements({{"一", 0}, {"二", 0}});
    f.db.reset();
    f.start();
    f.prompts.answers = {Answer::No};
    f.trigger("NavDelete");
    QCOMPARE(f.form->statements().recordCount(), 2);
    QCOMPARE(f.prompts.asked.back(), std::string("レコードを削除しますか?"));
    f.prompts.answers = {Answer::Yes};
    f.trigger("NavDelete");
    QCOMPARE(f.form->statements().recordCount(), 1);
    QCOMPARE(f.form->countText(), QString("1"));
    QCOMPARE(f.edit("氏名")->text(), q("一"));
}

// The answer is stored as an int and turned back into an Answer in the test; the rows cover Yes,
// No and Cancel.
void RequestFormTest::closeWithEachAnswer_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("statements");
    QTest::newRow("yes saves and closes") << int(Answer::Yes) << true << 1;
    QTest::newRow("no discards and closes") << int(Answer::No) << true << 0;
    QTest::newRow("cancel stays open") << int(Answer::Cancel) << false << 0;
}

void RequestFormTest::closeWithEachAnswer() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, statements);
    Fixture f;
    f.start();
    // A named statement is left unposted and the 入庫日 entry toggled, so the close has to ask
    // whether to register it.
    f.trigger("NavInsert");
    commit(f.edit("氏名"), q("未登録"));
    f.form->action("CheckInDateItem")->trigger();
    f.prompts.answers = {Answer(answer)};
    // close() reports whether the window went; after Cancel it stays open with the statement still
    // being edited.
    QCOMPARE(f.form->close(), closed);
    QCOMPARE(f.prompts.asked.at(0), std::string("登録していません！\n登録してよろしいですか？"));
    QCOMPARE(f.form->isVisible(), !closed);
    // Request.INI is written at every close attempt, Cancel included.
    QCOMPARE(slurp(f.dir / files::Request),
             "True\r\nFalse\r\n0\r\nFalse\r\n" + sjis::lit("氏名") + "\r\n1\r\n");
    // A second table on the same database counts what was saved: one after Yes, none after No or
    // Cancel.
    store::Table check(*f.db, "Request");
    QCOMPARE(check.recordCount(), statements);
    if (!closed)
        QVERIFY(f.form->statements().editing());
}

void RequestFormTest::requestIniWithFiveLinesTurnsTheOptionalFieldsOff() {
    Fixture f;
    // Five lines and no sixth turn the optional fields off; the settle day 7 is kept although no
    // menu entry matches it.
    put(f.dir / files::Request,
        "False\r\nTrue\r\n7\r\nTrue\r\n" + sjis::lit("自動車登録番号") + "\r\n");
    f.start();
    QVERIFY(!f.form->optionalFieldsShown());
    QCOMPARE(f.form->receptionSerial(), 0);
    QCOMPARE(f.form->settleDay(), 7);
    for (int i = 1; i <= 6; ++i) // 7 is no menu entry: none is checked
        QVERIFY(!f.form->action(QString("Settle%1").arg(i))->isChecked());
    QVERIFY(f.form->action("CheckMileageItem")->isChecked());
    QVERIFY(f.form->action("PeriodBackupItem")->isChecked());
    // Closing writes the five lines back as they came and adds a sixth, 0, for the optional fields
    // being off.
    QVERIFY(f.form->close());
    QCOMPARE(slurp(f.dir / files::Request),
             "False\r\nTrue\r\n7\r\nTrue\r\n" + sjis::lit("自動車登録番号") + "\r\n0\r\n");
}

void RequestFormTest::requestIniLineFiveGoesBackAsItCameIn() {
    // The field the personal filter searches, through the combo box and back: 纊 as the
    // NEC-selected IBM extension (ED 40, not FA 5C), ≒ from NEC's row 13 (87 90, not
    // 81 E0), and a byte that is no character.
    const sjis::Bytes field = sjis::Bytes("\xED\x40\x87\x90") + "\xA0" + sjis::lit("氏名");
    Fixture f;
    put(f.dir / files::Request, "False\r\nFalse\r\n0\r\nFalse\r\n" + field + "\r\n1\r\n");
    f.start();
    QVERIFY(f.form->close());
    // The file must come back byte for byte, so the field's bytes pass through the combo box and
    // the settings unchanged.
    QCOMPARE(slurp(f.dir / files::Request),
             "False\r\nFalse\r\n0\r\nFalse\r\n" + field + "\r\n1\r\n");
}

void RequestFormTest::optionalFieldsSwitch() {
    {
        Fixture f;
        f.start();
        QVERIFY(f.form->optionalFieldsShown());
        // Switching the optional fields moves receptionSerial between 0 and 1 and CustomerPanel's
        // height between 160 and 180.
        f.trigger("ReceptionItem");
        QVERIFY(!f.form->optionalFieldsShown());
        QCOMPARE(f.form->receptionSerial(), 0);
        QCOMPARE(f.box<QWidget>("CustomerPanel")->height(), 160);
        f.trigger("ReceptionItem");
        QVERIFY(f.form->optionalFieldsShown());
        QCOMPARE(f.form->receptionSerial(), 1);
        QCOMPARE(f.box<QWidget>("CustomerPanel")->height(), 180);
    }
    {
        // A table made before the optional fields: the switch stays off, silently.
        Fixture f;
        f.db = store::Database::open(f.dir / files::Database);
        // The three optional columns are dropped before the form opens the table.
        f.db->exec("ALTER TABLE Request DROP COLUMN 受付番号");
        f.db->exec("ALTER TABLE Request DROP COLUMN 車検期限");
        f.db->exec("ALTER TABLE Request DROP COLUMN 点検日");
        f.db.reset();
        f.start();
        QVERIFY(!f.form->optionalFieldsShown());
        f.trigger("ReceptionItem");
        QVERIFY(!f.form->optionalFieldsShown());
        QVERIFY(!f.form->action("ReceptionItem")->isChecked());
        // Neither the start nor the menu entry raises an error for the missing columns.
        QVERIFY(f.prompts.errors.empty());
    }
}

void RequestFormTest::garbledSettingsFilesDoNotStopTheStart() {
    Fixture f;
    // The length 8 is given because the literal holds a NUL byte, at which a plain C string would
    // end after two bytes. Every listed settings file gets these bytes, and the form must still
    // start with no error and settle day 0.
    const std::string garbage("\x82\xFF\x00\x81\r\n\xFD\xFE", 8);
    for (const char* file :
         {files::Request, files::Select, files::Class, files::Title, files::Charge, files::TransLen,
          files::Service, files::Comment, files::NotCalc, files::Exp})
        put(f.dir / file, garbage);
    f.start();
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.form->settleDay(), 0);
    QVERIFY(f.prompts.errors.empty());
    // Invalid bytes come back unchanged when the settings are written.
    QVERIFY(f.form->close());
    // The written Request.INI holds the settle day 0 on a line of its own.
    QVERIFY(slurp(f.dir / files::Request).find("\r\n0\r\n") != std::string::npos);
}

void RequestFormTest::expenseNamesReserveSlots() {
    // Each case gives a number of expense names and the expected reserved slots, amount boxes and
    // free rows: 1 name reserves nothing, 5 give 2, 4 and 2, and 9 give 3, 6 and 3.
    struct Case {
        int records, reserved, boxes, freeRows;
    } cases[] = {{1, 0, 0, 0}, {5, 2, 4, 2}, {9, 3, 6, 3}};
    for (const auto& c : cases) {
        Fixture f;
        f.db = store::Database::open(f.dir / files::Database);
        {
            store::Table expense(*f.db, "ReExpense");
            for (int i = 1; i <= c.records; ++i) {
                expense.append();
                expense.setText("項目名", sjis::lit("費用") + std::to_string(i));
                expense.post();
            }
        }
        f.db.reset();
        f.start();
        QCOMPARE(f.form->expenseSlotCount(), c.reserved);
        QCOMPARE(f.form->expenseAmountBoxCount(), c.boxes);
        QCOMPARE(f.form->expenseFreeRowCount(), c.freeRows);
        // ExpenseAmount1 to 6 exist only up to the expected box count, so with 4 boxes the fifth
        // and sixth are absent.
        for (int b = 1; b <= 6; ++b)
            QCOMPARE(f.form->findChild<QWidget*>(QString("ExpenseAmount%1").arg(b)) != nullptr,
                     b <= c.boxes);
    }
}

void RequestFormTest::numberBoxRefusesText() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    auto* price = f.box<QLineEdit>("DBEditT1");
    price->setFocus();
    // A valid number is entered and left first, so the field holds 1500 before the bad text
    // arrives.
    QTest::keyClicks(price, "1500");
    f.edit("氏名")->setFocus(); // leave the box
    price->setFocus();
    // end(false) puts the cursor at the end without selecting, so the x is appended, giving 1500x,
    // instead of replacing the text.
    price->end(false);
    QTest::keyClicks(price, "x");
    f.edit("氏名")->setFocus();
    // Leaving the box with 1500x raises one error quoting the text; the field keeps 1500 and the
    // box shows it again.
    QCOMPARE(f.prompts.errors.size(), size_t(1));
    QVERIFY(f.prompts.errors[0].find("1500x") != std::string::npos);
    QCOMPARE(f.form->statements().integer("単価1"), 1500);
    QCOMPARE(price->text(), QString("1500"));
}

void RequestFormTest::enterMovesToTheNextBox() {
    Fixture f;
    f.start();
    QWidget* first = f.edit("入庫日");
    first->setFocus();
    QVERIFY(first->hasFocus());
    // Return in 入庫日 passes the focus on to 出庫日.
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(!first->hasFocus());
    QCOMPARE(QApplication::focusWidget(), f.edit("出庫日"));
}

void RequestFormTest::clickingABoxShowsItsHint() {
    Fixture f;
    f.start();
    // The hint line follows the box clicked or typed into; the expected texts include their
    // leading blank.
    QTest::mouseClick(f.edit("作成日"), Qt::LeftButton);
    QCOMPARE(f.form->hint(), q(" ダブルクリックでカレンダー表示で入力出来ます。"));
    QTest::mouseClick(f.edit("自動車登録番号"), Qt::LeftButton);
    QCOMPARE(f.form->hint(), q(" ダブルクリックで車検管理表から呼び出せます。"));
    QTest::keyClicks(f.box<QComboBox>("DBLookupComboBox3")->lineEdit(), "a");
    QCOMPARE(f.form->hint(),
             q(" 左の数字をダブルクリックすると分類毎の作業・部品名の選択が出来ます。"));
}

void RequestFormTest::wrongPasswordClosesTheWindow() {
    for (const char* typed : {"himitsu", "wrong"}) {
        Fixture f;
        // Pass holds the password and each run queues one typed answer; only the matching one
        // leaves the form and its tab strip visible. qWait lets a refused window close before the
        // check.
        put(f.dir / files::Pass, "himitsu\r\n");
        f.prompts.passwords = {typed};
        f.start();
        QTest::qWait(20);
        const bool right = std::string(typed) == "himitsu";
        QCOMPARE(f.form->isVisible(), right);
        QCOMPARE(f.box<ui::TabStrip>("TabControl1")->isVisible(), right);
    }
}

QTEST_MAIN(RequestFormTest)
#include "RequestFormTest.moc"

void RequestFormTest::listColumnsShowTheirTitlesAndWholeDates() {
    Fixture f;
    // The date is stored with full-width digits. On the list page, tab 1, each column must be
    // wider than the widest text it has to show, measured in the grid's own font; widthOf gives -1
    // for a missing title, which fails the check.
    f.db = store::Database::open(f.dir / files::Database);
    {
        store::Table t(*f.db, "Request");
        t.append();
        t.setText("作成日", sjis::lit("令和０８年１２月１２日"));
        t.setText("自動車登録番号", sjis::lit("横浜 581 う 99-95"));
        t.setInteger("請求額", 0);
        t.post();
    }
    f.start();
    auto* pages = f.box<QTabWidget>("PageControl1");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QCOMPARE(pages->currentIndex(), 1);
    auto* grid = f.box<QTableView>("DBGrid1");
    const QFontMetrics metrics(grid->font());
    const auto widthOf = [&](const char* title) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == q(title))
                return grid->columnWidth(c);
        return -1;
    };
    const struct {
        const char* title;
        const char* widest; // what must fit
    } cases[] = {{"作成日", "令和０８年１２月１２日"},
                 {"自動車登録番号", "自動車登録番号"},
                 {"部品代合計", "部品代合計"}};
    for (const auto& c : cases)
        QVERIFY2(widthOf(c.title) > metrics.horizontalAdvance(q(c.widest)), c.title);
}

void RequestFormTest::inspectionPanelShowsEveryBox() {
    // The most expense names: six amount boxes and three free rows beside the fees.
    Fixture f;
    // Nine expense names give the most boxes. Request.INI's fifth line is left empty and its sixth
    // set to 1 or 0, and the form is rebuilt for each, so both layouts are checked at the default
    // size.
    f.db = store::Database::open(f.dir / files::Database);
    {
        store::Table expense(*f.db, "ReExpense");
        for (int i = 1; i <= 9; ++i) {
            expense.append();
            expense.setText("項目名", sjis::lit("費用") + std::to_string(i));
            expense.post();
        }
        store::Table t(*f.db, "Request");
        t.append();
        t.setText("車検", "True");
        t.setInteger("請求額", 0);
        t.post();
    }
    for (bool optionalFields : {true, false}) {
        put(f.dir / files::Request, std::string("False\r\nFalse\r\n0\r\nFalse\r\n\r\n") +
                                        (optionalFields ? "1" : "0") + "\r\n");
        f.form.reset();
        f.start();
        f.form->resize(1000, 740); // the default size
        QTest::qWait(20);
        auto* panel = f.box<QWidget>("InspectionPanel");
        QVERIFY(panel->isVisible());
        const auto boxes = panel->findChildren<QLineEdit*>();
        QCOMPARE(boxes.size(), qsizetype(4 + 6 + 3 + 2 + 3)); // the free rows' names too
        for (QLineEdit* box : boxes) {
            // Each box's rectangle, mapped into the panel, must lie wholly inside it.
            const QRect inPanel(box->mapTo(panel, QPoint(0, 0)), box->size());
            QVERIFY(box->isVisible());
            QVERIFY2(panel->rect().contains(inPanel), qPrintable(box->objectName()));
            if (!qobject_cast<QComboBox*>(box->parent())) // a free row's name
                QVERIFY2(box->width() >= 60, qPrintable(box->objectName()));
        }
        QVERIFY(f.edit("お預り")->isVisible());
    }
}

void RequestFormTest::tabGoesDownEachColumnOfTheCustomerPanel() {
    Fixture f;
    f.start();
    // Tab runs down one column of the customer panel before the next, the two address buttons
    // included; the walk stops once it has as many names as expected.
    const QStringList expected{
        q("ふりがな"),     q("氏名"),         q("郵便番号"), "PostButton",
        "AddressButton",   q("住所"),         q("電話番号"), q("自動車登録番号"),
        q("車名"),         q("走行距離"),     q("コメント"), q("初度登録"),
        q("型式"),         q("型式指定番号"), q("車台番号"), q("原動機の型式"),
        q("類別区分番号"), q("受付番号"),     q("車検期限"), q("点検日")};
    f.edit("ふりがな")->setFocus();
    QStringList seen{QApplication::focusWidget()->objectName()};
    while (seen.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
    // Enter goes the same way.
    f.edit("コメント")->setFocus();
    // Return follows the same order, so from コメント it reaches 初度登録, the next name in the list
    // above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), q("初度登録"));
}
