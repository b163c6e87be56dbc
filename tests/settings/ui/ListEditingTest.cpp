// 「ﾘｽﾄ修正」 through the main window: the text lists, the item master and the expense names.

#include "app/ListMaintenance.h"
#include "common/ui/TableGridModel.h"
#include "settings/ui/TCFListForm.h"
#include "settings/ui/TFListForm.h"
#include "settings/ui/TListEditForm.h"
#include "statement/ui/ItemNameLists.h"

#include "../../app/FormFixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace torvane;
using namespace test;

namespace {

// Makes Qt strings from UTF-8 literals, for comparison with widget texts.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Gives the encoded bytes that the list files hold, for writing and comparing files.
std::string cp932(const char* utf8) {
    return sjis::lit(utf8);
}

// Returns every item text of a combo box, in order.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Replaces the text area's text as typing does: everything selected, then the new text.
void typeList(QPlainTextEdit* memo, const QString& text) {
    // Focus goes first so that Ctrl+A reaches the text area and selects everything before commit
    // replaces it.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    commit(memo, text);
}

void clickAt(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void addExpenses(Fixture& f, int count) {
    // The handle is kept in f.db. The caller must reset it before starting the window, as the test
    // that uses this does.
    f.db = store::Database::open(f.dir / files::Database);
    store::Table expense(*f.db, "ReExpense");
    for (int i = 1; i <= count; ++i) {
        expense.append();
        // The records are named 費用1, 費用2 and so on, up to count.
        expense.setText("項目名", sjis::lit("費用") + std::to_string(i));
        expense.post();
    }
}

} // namespace

class ListEditingTest : public QObject {
    Q_OBJECT
private slots:
    // Every test shares one settings store in a temporary folder, set up before the first test.
    void initTestCase() { isolateSettingsStore(settingsDir_); }

    void theEightEntriesInTheirOrder();
    void staffListChangesBothDropDowns();
    void fourClassesGiveFourColumns();
    void movingAClassAsksFirst();
    void cancelLeavesFileAndControls();
    void anUnwritableListFileKeepsTheNewEntries();
    void itemMasterRebuildsTheNamesAfterClosing();
    void itemImportThroughTheDialog();
    void columnWidthsFromAndToTheirFile();
    void expensesReducedToOneRemoveTheAreasAtOnce();
    void expenseOptionFollowsItsFile();
    void bothGridsKeepTheirPlaceUnderFList();

private:
    // It lives as long as the test object, so the store lasts through every test.
    TempDir settingsDir_;
};

void ListEditingTest::theEightEntriesInTheirOrder() {
    Fixture f;
    f.start();
    QAction* first = f.form->action("ItemListItem");
    QMenu* menu = nullptr;
    // The menu is found through the action: the first QMenu among the objects ItemListItem belongs
    // to.
    for (QObject* o : first->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(o)))
            break;
    QVERIFY(menu);
    // The eight in this order (other entries may stand between or after them).
    const QStringList eight{q("作業・部品"), q("タイトル"), q("担当者"),     q("種別"),
                            q("一覧"),       q("諸費用"),   q("諸費用項目"), q("フィルタ項目")};
    int next = 0;
    // The menu is walked once, matching the eight texts in order and passing over any other entry.
    // next reaches eight only if all eight appear in this order, and each match must be enabled.
    for (QAction* a : menu->actions()) {
        if (next < eight.size() && a->text() == eight[next]) {
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
            ++next;
        }
    }
    QCOMPARE(next, int(eight.size()));
}

void ListEditingTest::staffListChangesBothDropDowns() {
    Fixture f;
    put(f.dir / files::Charge, cp932("佐藤\r\n"));
    f.start();
    QString heading;
    // The lambda answers the dialog that the trigger below opens, and runs while that dialog is
    // modal.
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<TListEditForm*>(d);
        heading = form->heading()->text();
        // The one-line file shows as one entry followed by a line break.
        QCOMPARE(form->memo()->toPlainText(), q("佐藤\n"));
        typeList(form->memo(), q("佐藤\n\n鈴木"));
        clickAt(form->okButton());
    });
    f.trigger("ChargeListItem");
    QCOMPARE(heading, q("”担当者”の修正"));
    // The empty middle line stays as an empty item in both drop-downs.
    const QStringList staff{q("佐藤"), QString(), q("鈴木")};
    QCOMPARE(items(f.box<QComboBox>("受付担当")), staff);
    QCOMPARE(items(f.box<QComboBox>("整備担当")), staff);
    // The file is written back with CR LF after every entry, the empty one included.
    QCOMPARE(slurp(f.dir / files::Charge), cp932("佐藤\r\n\r\n鈴木\r\n"));
    // The other lists keep theirs.
    QCOMPARE(f.box<QComboBox>("タイトル")->count(), 0);
}

void ListEditingTest::fourClassesGiveFourColumns() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    // A statement is given a class that is not in the new list, to show that changing the list
    // leaves it alone.
    f.form->statements().setText("種別", cp932("旧い種別"));
    f.form->statements().post();
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<TListEditForm*>(d);
        QCOMPARE(form->heading()->text(), q("”種別”の修正"));
        typeList(form->memo(), q("軽自動車\n普通自動車\n小型\n大型"));
        clickAt(form->okButton());
    });
    f.trigger("ClassListItem");
    auto* group = f.form->findChild<ui::DBRadioGroup*>();
    // There is one radio button per class, in the order typed.
    QCOMPARE(group->findChildren<QRadioButton*>().size(), 4);
    QCOMPARE(group->items(), QStringList({q("軽自動車"), q("普通自動車"), q("小型"), q("大型")}));
    QCOMPARE(f.form->workshop().classes.size(), size_t(4));
    QCOMPARE(slurp(f.dir / files::Class), cp932("軽自動車\r\n普通自動車\r\n小型\r\n大型\r\n"));
    // Added at the end: nothing asked. The statement keeps a class no longer listed.
    QVERIFY(f.prompts.asked.empty());
    QCOMPARE(f.text("種別"), std::string("旧い種別"));
    // No button is checked, since 旧い種別 matches none of them.
    for (auto* b : group->findChildren<QRadioButton*>())
        QVERIFY(!b->isChecked());
}

void ListEditingTest::movingAClassAsksFirst() {
    Fixture f;
    f.start();
    int shown = 0;
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<TListEditForm*>(d);
        ++shown;
        // This list moves a kept class, so every OK first asks.
        typeList(form->memo(), q("軽自動車\n小型\n普通自動車"));
        // No: the dialog stays open; then Yes.
        f.prompts.answers = {Prompts::Answer::No, Prompts::Answer::Yes};
        clickAt(form->okButton());
        QVERIFY(form->isVisible());
        clickAt(form->okButton());
    });
    f.trigger("ClassListItem");
    // The dialog was shown only once: the No kept it open rather than closing and reopening it.
    QCOMPARE(shown, 1);
    QCOMPARE(f.prompts.asked.size(), size_t(2));
    // The first question is the warning that the statements' classes do not move with the list.
    QVERIFY(f.prompts.asked[0].find("種別と一緒には移動しません") != std::string::npos);
    QCOMPARE(f.form->findChild<ui::DBRadioGroup*>()->items().size(), 3);
}

void ListEditingTest::cancelLeavesFileAndControls() {
    const std::string titles = cp932("請求書\r\n見積書\r\n");
    // Both ways of leaving without OK are covered: the cancel button and the close box.
    for (const bool closeBox : {false, true}) {
        Fixture f;
        put(f.dir / files::Title, titles);
        f.start();
        ModalAnswerer answer([&](QDialog* d) {
            auto* form = qobject_cast<TListEditForm*>(d);
            QCOMPARE(form->heading()->text(), q("”タイトル”の修正"));
            typeList(form->memo(), q("納品書"));
            if (closeBox)
                form->close();
            else
                clickAt(form->cancelButton());
        });
        f.trigger("TitleListItem");
        // The file is unchanged byte for byte, and the drop-down and the workshop still hold the
        // two titles.
        QCOMPARE(slurp(f.dir / files::Title), titles);
        QCOMPARE(items(f.box<QComboBox>("タイトル")), QStringList({q("請求書"), q("見積書")}));
        QCOMPARE(f.form->workshop().titles.size(), size_t(2));
    }
}

void ListEditingTest::anUnwritableListFileKeepsTheNewEntries() {
    Fixture f;
    f.start();
    std::filesystem::create_directory(f.dir / files::Exp); // a folder in the file's place
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<TListEditForm*>(d);
        QCOMPARE(form->heading()->text(), q("”諸費用項目”の修正"));
        typeList(form->memo(), q("代行料"));
        clickAt(form->okButton());
    });
    f.trigger("ExpListItem");
    // Exactly one error is reported for the failed write, yet the workshop already holds the new
    // entry.
    QCOMPARE(f.prompts.errors.size(), size_t(1));
    QCOMPARE(f.form->workshop().expenseNames, std::vector<sjis::Bytes>{cp932("代行料")});
}

void ListEditingTest::itemMasterRebuildsTheNamesAfterClosing() {
    Fixture f;
    f.start();
    QStringList whileOpen;
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<TFListForm*>(d);
        QCOMPARE(form->windowTitle(), q("作業リストの修正"));
        clickAt(form->navButton("NavInsert"));
        QTableView* grid = form->grid();
        QCOMPARE(form->table().recordCount(), 0);
        // On an empty master, insert shows one row while the table still has no record.
        QCOMPARE(grid->model()->rowCount(), 1); // the insert row
        QCOMPARE(grid->currentIndex().row(), 0);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        // When no index widget is set on the cell, the focused widget is taken as the editor.
        if (!editor)
            editor = QApplication::focusWidget();
        commit(editor, q("オイル交換"));
        clickAt(form->navButton("NavPost"));
        QCOMPARE(form->table().text("項目名"), cp932("オイル交換"));
        QTest::qWait(30); // a rebuild would have run by now
        // These names are taken while the dialog is still open; the check after closing requires
        // them empty, so the names are rebuilt only once the dialog closes.
        whileOpen = f.form->itemNames().model()->stringList();

        // A second one, saved by clicking another row.
        clickAt(form->navButton("NavInsert"));
        QCOMPARE(grid->currentIndex().row(), 1);
        QTest::keyClick(grid, Qt::Key_F2);
        commit(QApplication::focusWidget(), q("ワイパー"));
        const QRect first = grid->visualRect(grid->model()->index(0, 0));
        // Clicking row 0 posts the second record and moves to the first, so there are two records
        // and recNo is 1.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(form->table().recordCount(), 2);
        QCOMPARE(form->table().recNo(), 1);
        clickAt(form->okButton());
    });
    f.trigger("ItemListItem");
    QVERIFY(whileOpen.isEmpty());
    // QTRY_COMPARE keeps checking until the rebuild after closing has run.
    QTRY_COMPARE(f.form->itemNames().model()->stringList().size(), 2);
    QVERIFY(f.form->itemNames().model()->stringList().contains(q("ワイパー")));
}

void ListEditingTest::itemImportThroughTheDialog() {
    Fixture f;
    f.start();
    put(f.dir / "ITEM.CSV",
        cp932("項目名,コード,コメント,軽,普通車\r\nオイル交換,1,,0.5,0.7\r\nワイパー,2,,,\r\n"
              "不正,abc\r\n"));
    put(f.dir / "OTHER.CSV", cp932("山田,やまだ,品川500あ1234\r\n"));
    int rows = -1;
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<TFListForm*>(d);
        // An empty path from chooseFile counts as a cancelled choice, and nothing is imported.
        form->chooseFile = [&] { return std::filesystem::path(); };
        clickAt(form->importButton()); // cancelled: nothing happens
        QCOMPARE(form->table().recordCount(), 0);
        form->chooseFile = [&] { return f.dir / "ITEM.CSV"; };
        clickAt(form->importButton());
        // Two rows remain: the header line is skipped and 不正,abc is refused.
        rows = form->grid()->model()->rowCount();
        QCOMPARE(form->grid()->model()->index(1, 0).data().toString(), q("ワイパー"));
        form->chooseFile = [&] { return f.dir / "NONE.CSV"; };
        clickAt(form->importButton()); // said, and the master as it was
        QCOMPARE(form->table().recordCount(), 2);
        form->chooseFile = [&] { return f.dir / "OTHER.CSV"; };
        clickAt(form->importButton()); // no line fits: said, the master as it was
        QCOMPARE(form->table().recordCount(), 2);
        clickAt(form->okButton());
    });
    f.trigger("ItemListItem");
    QCOMPARE(rows, 2);
    // Two errors: the missing file, then the file in which no line fits, whose message says there
    // are no readable lines.
    QCOMPARE(f.prompts.errors.size(), size_t(2));
    QVERIFY(f.prompts.errors[1].find("読み込める行がありません") != std::string::npos);
    QTRY_COMPARE(f.form->itemNames().model()->stringList().size(), 2);
    // The wiper repeats the oil change's hours.
    store::Table& master = f.form->itemMaster();
    master.last();
    // The wiper's empty 時間2 column takes 0.7 from the line before.
    QCOMPARE(master.text("時間2"), std::string("0.7"));
}

void ListEditingTest::columnWidthsFromAndToTheirFile() {
    Fixture f;
    // The file holds pairs of a 1-based column number and a width in characters: 1,30 gives column
    // 0 thirty characters, and 3,4 gives column 2 four.
    put(f.dir / files::ItemLen, "1\r\n30\r\n3\r\n4\r\n99\r\n5\r\n");
    // This width file holds only a line that is not a number.
    put(f.dir / files::ExpLen, "x\r\n");
    f.start();
    TFListForm* items = f.form->listMaintenance()->items();
    QCOMPARE(items->columnChars(0), 30);
    QCOMPARE(items->columnChars(2), 4);
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<ListGridForm*>(d);
        // Column 1 is set to twelve average character widths, and is written back as the pair
        // 2,12.
        form->grid()->setColumnWidth(1, form->fontMetrics().averageCharWidth() * 12);
        clickAt(form->okButton());
    });
    f.trigger("ItemListItem");
    const SettingsLines lines = settings::parse(slurp(f.dir / files::ItemLen));
    // OK rewrites the file with a pair for every field.
    QCOMPARE(lines.count(), size_t(2 * items->table().fieldCount()));
    QCOMPARE(lines.line(1), std::string("1"));
    QCOMPARE(lines.line(2), std::string("30"));
    QCOMPARE(lines.line(3), std::string("2"));
    QCOMPARE(lines.line(4), std::string("12"));
    // The expense dialog's file is rewritten only on OK.
    f.trigger("ExpenseListItem"); // answered by OK as well
    QVERIFY(slurp(f.dir / files::ExpLen).starts_with("1\r\n"));
}

void ListEditingTest::expensesReducedToOneRemoveTheAreasAtOnce() {
    Fixture f;
    addExpenses(f, 3);
    // The handle opened by addExpenses is closed before the window starts.
    f.db.reset();
    put(f.dir / files::Exp, cp932("代行料\r\n"));
    f.start();
    // Three expense records and one expense name give one slot, two amount boxes and one free row.
    QCOMPARE(f.form->expenseSlotCount(), 1);
    QCOMPARE(f.form->expenseAmountBoxCount(), 2);
    QCOMPARE(f.form->expenseFreeRowCount(), 1);
    QVERIFY(f.form->findChild<QWidget*>("ExpenseName1"));
    {
        ModalAnswerer answer([&](QDialog* d) {
            auto* form = qobject_cast<TCFListForm*>(d);
            QCOMPARE(form->windowTitle(), q("諸費用リストの修正"));
            QCOMPARE(form->table().recordCount(), 3);
            // Two Yes answers, one for each delete's confirmation.
            f.prompts.answers = {Prompts::Answer::Yes, Prompts::Answer::Yes};
            clickAt(form->navButton("NavLast"));
            clickAt(form->navButton("NavDelete"));
            clickAt(form->navButton("NavDelete"));
            QCOMPARE(form->table().recordCount(), 1);
            clickAt(form->okButton());
        });
        f.trigger("ExpenseListItem");
    }
    QCOMPARE(f.prompts.asked.size(), size_t(2));
    // Once only one record is left, slots, amount boxes and free rows all drop to zero, and the
    // widgets are removed while the window stays open.
    QCOMPARE(f.form->expenseSlotCount(), 0);
    QCOMPARE(f.form->expenseAmountBoxCount(), 0);
    QCOMPARE(f.form->expenseFreeRowCount(), 0);
    QVERIFY(!f.form->findChild<QWidget*>("ExpenseAmount1"));
    QVERIFY(!f.form->findChild<QWidget*>("ExpenseName1"));
    QCOMPARE(f.form->statements().field(0).name, std::string("種別")); // the window goes on

    // And up to five: four amount boxes, two free rows offering the free expense names.
    {
        ModalAnswerer answer([&](QDialog* d) {
            auto* form = qobject_cast<TCFListForm*>(d);
            // Inserted and cancelled: nothing added.
            clickAt(form->navButton("NavInsert"));
            // Insert adds a grid row, and cancel takes it away again without a record.
            QCOMPARE(form->grid()->model()->rowCount(), 2);
            clickAt(form->navButton("NavCancel"));
            QCOMPARE(form->grid()->model()->rowCount(), 1);
            // Each insert makes the new row current at i + 1. The records only get setText, and
            // all four are kept, as the counts after OK show.
            for (int i = 0; i < 4; ++i) {
                clickAt(form->navButton("NavInsert"));
                QCOMPARE(form->grid()->currentIndex().row(), i + 1);
                form->table().setText("項目名", cp932("追加"));
            }
            clickAt(form->okButton());
        });
        f.trigger("ExpenseListItem");
    }
    QCOMPARE(f.form->expenseSlotCount(), 2);
    QCOMPARE(f.form->expenseAmountBoxCount(), 4);
    QCOMPARE(f.form->expenseFreeRowCount(), 2);
    QVERIFY(f.form->findChild<QWidget*>("ExpenseAmount4"));
    for (const char* row : {"ExpenseName1", "ExpenseName2"})
        QCOMPARE(items(f.form->findChild<QComboBox*>(row)), QStringList{q("代行料")});
}

void ListEditingTest::expenseOptionFollowsItsFile() {
    Fixture f;
    // A lowercase true reads as off.
    put(f.dir / files::ExpSet, "true\r\n");
    f.start();
    QVERIFY(!f.form->workshop().spreadOverExpenses);
    bool shownChecked = true;
    ModalAnswerer answer([&](QDialog* d) {
        auto* form = qobject_cast<TCFListForm*>(d);
        shownChecked = form->option()->isChecked();
        clickAt(form->option());
        form->close(); // any closing writes the option
    });
    f.trigger("ExpenseListItem");
    // The checkbox first showed the off state read from the file.
    QVERIFY(!shownChecked);
    QVERIFY(f.form->workshop().spreadOverExpenses);
    // The click turned the option on, and closing wrote exactly True with CR LF.
    QCOMPARE(slurp(f.dir / files::ExpSet), std::string("True\r\n"));
    QVERIFY(!std::filesystem::exists(f.dir / files::ExpLen)); // not OK: no widths
}

void ListEditingTest::bothGridsKeepTheirPlaceUnderFList() {
    {
        QSettings store("Torvane", "Torvane");
        // The shared store is cleared so that sizes saved by earlier tests cannot satisfy the
        // checks below.
        store.clear();
    }
    {
        Fixture f;
        f.start();
        ModalAnswerer answer([&](QDialog* d) {
            d->resize(700, 450);
            clickAt(qobject_cast<ListGridForm*>(d)->okButton());
        });
        f.trigger("ExpenseListItem");
    } // the window goes, and its dialogs with it
    QSettings store("Torvane", "Torvane");
    // The expense dialog saves its size and position under the FList keys.
    QCOMPARE(store.value("FList Width").toInt(), 700);
    QCOMPARE(store.value("FList Height").toInt(), 450);
    QVERIFY(store.contains("FList PosX"));
    QVERIFY(store.contains("FList PosY"));
    Fixture f;
    f.start();
    // A new window's item list comes up at the size the expense dialog saved, so both grids share
    // one saved place.
    QCOMPARE(f.form->listMaintenance()->items()->size(), QSize(700, 450));
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(ListEditingTest)
#include "ListEditingTest.moc"
