// The print order dialog: the clerk moves patterns with the arrow buttons and OK rewrites
// the print-name list, which the File menu's print commands then follow.

#include "app/FormFixture.h"
#include "print/PrintNames.h"
#include "print/ui/PrintFixture.h"
#include "print/ui/TPrintSlctDlg.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace torvane;
using namespace test;

namespace {

// The same UTF-8 to QString helper, for expected menu texts.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds a PrintName list from UTF-8 names through sjis::lit, keeping the order given.
std::vector<print::PrintName> names(std::initializer_list<std::pair<const char*, int>> pairs) {
    std::vector<print::PrintName> list;
    for (const auto& [name, number] : pairs)
        list.push_back({sjis::lit(name), number});
    return list;
}

// Three patterns and the 新規追加 entry, which the dialog leaves out of its rows but OK keeps last in
// the file.
const auto ThreePatterns = names({{"請求書", 1}, {"納品書", 2}, {"見積書", 3}, {"新規追加", 4}});

// Clicks the centre of the row's rectangle, so the selection comes through the view as a mouse
// click would.
void selectRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// QVERIFY2 returns only from this helper, so a missing button records a failure while the calling
// test goes on.
void click(QWidget* dialog, const char* button) {
    auto* b = dialog->findChild<QAbstractButton*>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The dialog on its own over a data directory.
struct Standalone {
    // A temporary data directory the dialog reads and writes; each Standalone starts with it
    // empty.
    TempDir dir;
    // Collects the errors the dialog reports; the last test checks that none came.
    ScriptedPrompts prompts;
    std::unique_ptr<TPrintSlctDlg> dialog;

    // Waits for the window to be exposed so that the clicks which follow reach mapped widgets.
    void open() {
        dialog = std::make_unique<TPrintSlctDlg>(dir.path(), prompts);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    std::vector<print::PrintName> shown() const { return dialog->rows(); }
};

} // namespace

class PrintOrderTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void movingAPatternUpReordersTheListAndTheFileMenu();
    void theArrowsMoveOnlyWithinTheList();
    void closingWithoutOkWritesNothing();
    void withoutAListOkWritesOnlyTheAddNewEntry();
};

void PrintOrderTest::movingAPatternUpReordersTheListAndTheFileMenu() {
    Fixture f;
    print::writeNameList(f.dir.path(), ThreePatterns);
    f.start();
    // closing rejects the dialog after the checks if it is still open, so a failed check cannot
    // leave the trigger waiting.
    ModalAnswerer answer(closing([](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("ListBox1");
        QCOMPARE(list->count(), 3);
        // Row 2 is 見積書; two Up clicks bring it to the top.
        selectRow(list, 2);
        click(d, "UpButton");
        click(d, "UpButton");
        click(d, "OKButton");
    }));
    f.trigger("PrintOrderItem");
    // Only the order dialog appeared; no prompt came up on OK.
    QCOMPARE(answer.seen, QStringList{"PrintSlctDlg"});
    QVERIFY(print::readNameList(f.dir.path()) ==
            names({{"見積書", 3}, {"請求書", 1}, {"納品書", 2}, {"新規追加", 4}}));
    QStringList menu;
    // The menu is read right after OK with no restart, so it must already follow the rewritten
    // file.
    for (int k = 1; k <= 10; ++k)
        if (QAction* a = f.form->action(QString("PrintItem%1").arg(k)); a->isVisible())
            menu << a->text();
    QCOMPARE(menu, (QStringList{q("見積書印刷"), q("請求書印刷"), q("納品書印刷")}));
}

void PrintOrderTest::theArrowsMoveOnlyWithinTheList() {
    struct Case {
        const char* why;
        int row; // -1: none selected
        const char* button;
        std::vector<print::PrintName> after;
    };
    // The rows leave out 新規追加, so the expected lists hold only the three patterns.
    const auto unchanged = names({{"請求書", 1}, {"納品書", 2}, {"見積書", 3}});
    const Case cases[] = {
        {"up on the first row", 0, "UpButton", unchanged},
        {"down on the last row", 2, "DownButton", unchanged},
        {"up with nothing selected", -1, "UpButton", unchanged},
        {"down with nothing selected", -1, "DownButton", unchanged},
        {"down in the middle swaps name and number together", 1, "DownButton",
         names({{"請求書", 1}, {"見積書", 3}, {"納品書", 2}})},
    };
    // Each case gets a fresh directory and dialog, so no move carries over into the next case.
    for (const Case& c : cases) {
        Standalone s;
        print::writeNameList(s.dir.path(), ThreePatterns);
        s.open();
        auto* list = s.dialog->ListBox1;
        if (c.row >= 0)
            selectRow(list, c.row);
        click(s.dialog.get(), c.button);
        QVERIFY2(s.shown() == c.after, c.why);
        // The list widget texts are compared too, so rows() and what the clerk sees must agree.
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->item(i)->text(), sjis::toQString(c.after[size_t(i)].name));
    }
}

void PrintOrderTest::closingWithoutOkWritesNothing() {
    Standalone s;
    print::writeNameList(s.dir.path(), ThreePatterns);
    const std::string before = slurp(s.dir / files::PrintName);
    s.open();
    selectRow(s.dialog->ListBox1, 2);
    click(s.dialog.get(), "UpButton");
    // Escape closes the dialog as a rejection; the Up move comes first so that there is a change
    // to lose.
    QTest::keyClick(s.dialog.get(), Qt::Key_Escape);
    QVERIFY(!s.dialog->isVisible());
    QCOMPARE(slurp(s.dir / files::PrintName), before);

    // Shown again, it reads the file anew: the move is gone.
    s.dialog->show();
    // The rows are back in file order and the move is undone.
    QVERIFY(s.shown() == names({{"請求書", 1}, {"納品書", 2}, {"見積書", 3}}));
}

void PrintOrderTest::withoutAListOkWritesOnlyTheAddNewEntry() {
    Standalone s;
    s.open();
    // With no name-list file, the list starts empty.
    QCOMPARE(s.dialog->ListBox1->count(), 0);
    // Up on an empty list must neither fail nor report an error.
    click(s.dialog.get(), "UpButton");
    click(s.dialog.get(), "OKButton");
    // OK on the empty list writes just the 新規追加 entry, numbered 1.
    QVERIFY(print::readNameList(s.dir.path()) == names({{"新規追加", 1}}));
    QVERIFY(s.prompts.errors.empty());
}

QTEST_MAIN(PrintOrderTest)
#include "PrintOrderTest.moc"
