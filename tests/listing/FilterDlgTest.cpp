// The filter entries' dialog: three lists that move together, kept in three files.

#include "listing/ui/TFilterDlg.h"

#include "common/SettingsCatalogue.h"
#include "input/ui/TDateSDlg.h"

#include "../app/FormFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

using namespace torvane;
using namespace test;

namespace {

// Returns the row texts of the named list widget in row order, for comparing whole lists at once.
QStringList entries(const QDialog& d, const char* list) {
    auto* l = d.findChild<QListWidget*>(list);
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Clicks the centre of the row's rectangle in viewport coordinates, so the selection changes
// through the list's own mouse handling, as a user's click would.
void clickRow(QDialog& d, int row) {
    auto* names = d.findChild<QListWidget*>("NamesList");
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualItemRect(names->item(row)).center());
}

void clickButton(QDialog& d, const char* name) {
    QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton);
}

// The dialog is built only by open(), so a test can first write the filter files into dir. The
// calendar dialog is passed in, so a test can read the date it was opened with.
struct DialogFixture {
    TempDir dir;
    ScriptedPrompts prompts;
    TDateSDlg dates;
    std::unique_ptr<TFilterDlg> dialog;

    // Waiting until the window is exposed makes sure the rows are laid out before a test clicks on
    // their rectangles.
    void open() {
        dialog = std::make_unique<TFilterDlg>(dir.path(), prompts, dates);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
};

} // namespace

class FilterDlgTest : public QObject {
    Q_OBJECT

private slots:
    void unevenFilesAreReadUpToTheShortestAndMoveTogether();
    void withoutFilesTheOneEntryIsAll();
    void aDoubleClickOnTheValueOpensTheCalendarForTheStatementDates_data();
    void aDoubleClickOnTheValueOpensTheCalendarForTheStatementDates();
};

// The three files hold two, three and four lines, so the dialog shows two entries, and the values
// list holds only the first two values.
void FilterDlgTest::unevenFilesAreReadUpToTheShortestAndMoveTogether() {
    DialogFixture f;
    put(f.dir / files::Filter1, sjis::lit("全て\r\n軽以外\r\n"));
    put(f.dir / files::Filter2, sjis::lit("全て\r\n種別\r\n氏名\r\n"));
    put(f.dir / files::Filter3, sjis::lit("全て\r\n軽自動車以外\r\n佐藤\r\n鈴木\r\n"));
    f.open();
    QDialog& d = *f.dialog;
    const QStringList values{QString::fromUtf8("全て"), QString::fromUtf8("軽自動車以外")};
    QCOMPARE(entries(d, "ValuesList"), values);
    QCOMPARE(entries(d, "FieldsList").size(), 2);

    // The last entry cannot go further down (the values' third line is not an entry).
    clickRow(d, 1);
    // Row 1 is the last entry, so Down leaves all three lists unchanged.
    clickButton(d, "DownButton");
    QCOMPARE(entries(d, "ValuesList"), values);

    // The first one goes down with its field and value, and stays selected.
    clickRow(d, 0);
    clickButton(d, "DownButton");
    QCOMPARE(entries(d, "NamesList"),
             (QStringList{QString::fromUtf8("軽以外"), QString::fromUtf8("全て")}));
    QCOMPARE(entries(d, "FieldsList"),
             (QStringList{QString::fromUtf8("種別"), QString::fromUtf8("全て")}));
    QCOMPARE(entries(d, "ValuesList"), (QStringList{values[1], values[0]}));
    // The selection follows the moved entry to row 1, so the Up click that follows moves the same
    // entry back.
    QVERIFY(d.findChild<QListWidget*>("NamesList")->item(1)->isSelected());
    clickButton(d, "UpButton");
    QCOMPARE(entries(d, "ValuesList"), values);

    // OK rewrites the files with just the two entries, so the surplus lines of the second and
    // third files are gone.
    clickButton(d, "OKButton");
    QCOMPARE(slurp(f.dir / files::Filter2), sjis::lit("全て\r\n種別\r\n"));
    QCOMPARE(slurp(f.dir / files::Filter3), sjis::lit("全て\r\n軽自動車以外\r\n"));
}

// With no files present, each of the three lists holds the single entry 全て.
void FilterDlgTest::withoutFilesTheOneEntryIsAll() {
    DialogFixture f;
    f.open();
    QDialog& d = *f.dialog;
    const QStringList all{QString::fromUtf8("全て")};
    for (const char* list : {"NamesList", "FieldsList", "ValuesList"})
        QCOMPARE(entries(d, list), all);

    // The first entry of the user's own comes second, which brings up the filter box.
    commit(d.findChild<QLineEdit*>("NameEdit"), QString::fromUtf8("軽以外"));
    commit(d.findChild<QComboBox*>("FieldCombo")->lineEdit(), QString::fromUtf8("種別"));
    commit(d.findChild<QLineEdit*>("ValueEdit"), QString::fromUtf8("軽自動車以外"));
    clickButton(d, "AddButton");
    // OK writes all three files, with 全て first and the added entry second.
    clickButton(d, "OKButton");
    QCOMPARE(slurp(f.dir / files::Filter1), sjis::lit("全て\r\n軽以外\r\n"));
    QCOMPARE(slurp(f.dir / files::Filter2), sjis::lit("全て\r\n種別\r\n"));
    QCOMPARE(slurp(f.dir / files::Filter3), sjis::lit("全て\r\n軽自動車以外\r\n"));
}

// Only the three statement dates are expected to bring up the calendar; 初度登録 and 種別 are not.
void FilterDlgTest::aDoubleClickOnTheValueOpensTheCalendarForTheStatementDates_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("calendar");
    QTest::newRow("作成日") << QString::fromUtf8("作成日") << true;
    QTest::newRow("入庫日") << QString::fromUtf8("入庫日") << true;
    QTest::newRow("出庫日") << QString::fromUtf8("出庫日") << true;
    QTest::newRow("初度登録 is typed") << QString::fromUtf8("初度登録") << false;
    QTest::newRow("種別") << QString::fromUtf8("種別") << false;
}

void FilterDlgTest::aDoubleClickOnTheValueOpensTheCalendarForTheStatementDates() {
    QFETCH(QString, field);
    QFETCH(bool, calendar);
    DialogFixture f;
    f.open();
    QDialog& d = *f.dialog;
    commit(d.findChild<QComboBox*>("FieldCombo")->lineEdit(), field);
    auto* value = d.findChild<QLineEdit*>("ValueEdit");
    // 平成１２年 is the year 2000, so the calendar is expected to open on 2000-03-04.
    commit(value, QString::fromUtf8("平成１２年０３月０４日"));
    // Stays empty when no modal dialog appears, which is what the rows without a calendar expect.
    std::optional<era::Date> opened;
    // The answerer runs when the calendar shows modally: it records the date the calendar was
    // opened with and closes it with Escape, without a pick.
    ModalAnswerer close([&](QDialog* shown) {
        opened = f.dates.calendarDate();
        QCOMPARE(shown, static_cast<QDialog*>(&f.dates));
        QTest::keyClick(shown, Qt::Key_Escape); // closed without a pick
    });
    QTest::mouseDClick(value, Qt::LeftButton);
    // The wait lets the double click's modal dialog open and be answered before the checks.
    QTest::qWait(50);
    QCOMPARE(opened.has_value(), calendar);
    if (calendar)
        QCOMPARE(*opened, (era::Date{2000, 3, 4}));
    // Either way the value text is unchanged, since the calendar was closed without a pick.
    QCOMPARE(value->text(), QString::fromUtf8("平成１２年０３月０４日"));
}

QTEST_MAIN(FilterDlgTest)
#include "FilterDlgTest.moc"
