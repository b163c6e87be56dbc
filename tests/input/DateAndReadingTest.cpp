// The calendar dialog, the date boxes of the main window and the name box's reading.

#include "input/ui/TDateSDlg.h"
#include "input/ui/TYomiDBMemo.h"
#include "store/Table.h"

#include "../app/FormFixture.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

using namespace torvane;
using namespace test;

namespace {

// Builds a QString from the UTF-8 literals of this source; every caption, typed text and expected
// label goes through it.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The era label and year field of the dialog, as the user reads them.
QString shown(TDateSDlg& d) {
    // Joins era label, year and month, for example 平成1/6. QString::number adds no zero padding, so
    // the data rows expect 明治0 and 令和2, not 明治00 or 令和02.
    return d.eraLabel()->text() + QString::number(d.yearField()->value()) + "/" +
           QString::number(d.monthField()->value());
}

// A QInputMethodEvent with pre-edit text only, as an input method sends while kana are typed and
// not yet committed. An empty `kana` stands for a pre-edit that was given up.
void preedit(QWidget* box, const QString& kana) {
    QInputMethodEvent event(kana, {});
    QApplication::sendEvent(box, &event);
}

// A commit-only event: the pre-edit is empty, so the box takes `text` as final input.
void commitText(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

} // namespace

// Each slot builds its own dialog or Fixture, so no database or form state carries over between
// slots.
class DateAndReadingTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void yearFieldRollsTheEraOver_data();
    void yearFieldRollsTheEraOver();
    void monthFieldKeepsTheDayInTheMonth();
    void clickPicksAndTheCloseBoxPicksNothing();
    void dateBoxesOpenTheCalendar();
    void aDateBeforeMeijiIsPickedAsItself();
    void leavingTheExpiryFillsTheCheckDate();
    void leavingTheStatementDateWritesReceptionNumbers();
    void typedNamesFillTheReading();
    void commitAndNextPreeditInOneEvent();
    void receptionNumberInTheCommentLeavesTheOptionalFieldsOff();
    void postalButtonsConvertBothWays();
};

// Each row opens the dialog at a Gregorian date, types a number into the era year field, and gives
// the text the dialog then shows.
void DateAndReadingTest::yearFieldRollsTheEraOver_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("expected");
    // Starting in 1988, the era is 昭和. Typing 64 means 1989, which is past 昭和, so it shows 平成1.
    // Year 0 of an era is the year before its first: 平成0 is 1988, shown as 昭和63, and 令和0 is 2018,
    // shown as 平成30.
    QTest::newRow("昭和64 is 平成01") << 1988 << 6 << 1 << 64 << q("平成1/6");
    QTest::newRow("平成00 is 昭和63") << 1990 << 6 << 1 << 0 << q("昭和63/6");
    // 明治100 is 1868 + 99 = 1967, which is 昭和42. Only 明治0 has no earlier era to fall back to, so it
    // stays as typed.
    QTest::newRow("明治100 is 昭和42") << 1900 << 6 << 1 << 100 << q("昭和42/6");
    QTest::newRow("大正00 is 明治44") << 1915 << 6 << 1 << 0 << q("明治44/6");
    QTest::newRow("明治00 stays") << 1900 << 6 << 1 << 0 << q("明治0/6");
    QTest::newRow("平成32 is 令和02") << 2018 << 6 << 1 << 32 << q("令和2/6");
    // The two 平成31 rows differ only in the month: June 2019 lies past the era change and April
    // does not, so the roll-over depends on the month as well as the year.
    QTest::newRow("平成31 in June is 令和01") << 2018 << 6 << 1 << 31 << q("令和1/6");
    QTest::newRow("平成31 in April stays") << 2018 << 4 << 1 << 31 << q("平成31/4");
    QTest::newRow("令和00 is the year before") << 2020 << 6 << 1 << 0 << q("平成30/6");
}

void DateAndReadingTest::yearFieldRollsTheEraOver() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, typed);
    QFETCH(QString, expected);
    TDateSDlg dialog;
    // moveTo positions the dialog without picking anything, so result() stays empty after the year
    // is changed.
    dialog.moveTo({year, month, day});
    dialog.show();
    dialog.yearField()->setValue(typed);
    QCOMPARE(shown(dialog), expected);
    QCOMPARE(dialog.result(), std::string()); // moving is no pick
}

void DateAndReadingTest::monthFieldKeepsTheDayInTheMonth() {
    TDateSDlg dialog;
    dialog.moveTo({2000, 2, 29});
    dialog.show();
    // 平成13 is 2001, so 29 February clamps to the 28th. Likewise, 31 January moved to April becomes
    // 30 April.
    dialog.yearField()->setValue(13); // 平成13 = 2001, not a leap year
    QCOMPARE(dialog.calendarDate(), (era::Date{2001, 2, 28}));
    dialog.moveTo({2001, 1, 31});
    dialog.monthField()->setValue(4);
    QCOMPARE(dialog.calendarDate(), (era::Date{2001, 4, 30}));
    // Tab goes from the year to the month field, Shift+Tab back.
    QApplication::setActiveWindow(&dialog);
    // The focus checks need the dialog to be the active window, otherwise Tab key clicks may not
    // move focus between the fields.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.yearField()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(dialog.monthField()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(dialog.yearField()->hasFocus());
}

void DateAndReadingTest::clickPicksAndTheCloseBoxPicksNothing() {
    TDateSDlg dialog;
    // pick runs the dialog modally, so the click is queued on a timer to fire inside its event
    // loop. The picked date comes back as CP932 era text with a zero-padded month and day.
    QTimer::singleShot(50, [&] { emit dialog.calendar()->clicked(QDate(2005, 7, 25)); });
    QCOMPARE(dialog.pick({2005, 7, 1}), sjis::lit("平成17年07月25日"));
    // reject stands for the close box: pick then returns an empty string.
    QTimer::singleShot(50, [&] { dialog.reject(); });
    QCOMPARE(dialog.pick({2005, 7, 1}), std::string());
}

void DateAndReadingTest::dateBoxesOpenTheCalendar() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    commit(f.edit("入庫日"), q("平成１２年０３月０４日"));
    {
        era::Date opened;
        // The answerer handles the modal dialog that the double-click opens. It records the date
        // the calendar opened at, 2000-03-04 read from the box text 平成１２年, and clicks the 10th.
        ModalAnswerer pick([&](QDialog* d) {
            auto* dialog = static_cast<TDateSDlg*>(d);
            opened = dialog->calendarDate();
            emit dialog->calendar()->clicked(QDate(2000, 3, 10));
        });
        // qWait lets the modal loop run and the answer return. The box then shows the picked day
        // in the same full-width era form.
        QTest::mouseDClick(f.edit("入庫日"), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(opened, (era::Date{2000, 3, 4}));
        QCOMPARE(f.text("入庫日"), std::string("平成１２年０３月１０日"));
    }
    // Closing the calendar without a pick leaves the box as it was.
    ModalAnswerer close([](QDialog* d) { d->reject(); });
    QTest::mouseDClick(f.edit("入庫日"), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(f.text("入庫日"), std::string("平成１２年０３月１０日"));
}

void DateAndReadingTest::aDateBeforeMeijiIsPickedAsItself() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    // The year 1000 lies before 明治, so no era applies. The box is expected to show １０００年, and the
    // stored text must convert back to 1000-01-01.
    commit(f.edit("入庫日"), q("1000/1/1"));
    era::Date opened;
    ModalAnswerer pick([&](QDialog* d) {
        auto* dialog = static_cast<TDateSDlg*>(d);
        opened = dialog->calendarDate();
        // A click on the day the calendar opened at.
        auto* days = dialog->calendar()->findChild<QTableView*>();
        // Clicks the cell of the day table's current index, which is the opening date, so the pick
        // must equal the date the calendar opened at.
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                          days->visualRect(days->currentIndex()).center());
    });
    QTest::mouseDClick(f.edit("入庫日"), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(opened, (era::Date{1000, 1, 1}));
    QCOMPARE(f.text("入庫日"), std::string("１０００年０１月０１日"));
    QCOMPARE(era::CharToDate(f.form->statements().text("入庫日")), (era::Date{1000, 1, 1}));
}

void DateAndReadingTest::leavingTheExpiryFillsTheCheckDate() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    const era::Date today = era::today();
    // Expiring this year: the check falls a year on.
    const sjis::Bytes expiry = era::dateText(today.year, 3, 10);
    commit(f.edit("車検期限"), sjis::toQString(expiry));
    f.edit("氏名")->setFocus();
    // The check date is read from the statements record, not the box, so leaving the expiry box
    // writes it into the record.
    QCOMPARE(f.form->statements().text("点検日"), era::dateText(today.year + 1, 3, 10));
    // A check date already there stays.
    f.edit("点検日")->setFocus();
    f.edit("点検日")->selectAll();
    // Replaces the check date with plain text. Leaving the expiry box again must not overwrite a
    // check date that is already filled.
    commitText(f.edit("点検日"), q("別の日"));
    f.edit("車検期限")->setFocus();
    f.edit("氏名")->setFocus();
    QCOMPARE(f.text("点検日"), std::string("別の日"));
}

void DateAndReadingTest::leavingTheStatementDateWritesReceptionNumbers() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    commit(f.edit("作成日"), q("平成１７年０７月２５日"));
    f.edit("氏名")->setFocus();
    // 平成17 is 2005, written as 05, then month 07, day 25 and a two-digit serial 01. After posting,
    // the statement dated the 26th gets 02, so the serial continues across records and days.
    QCOMPARE(f.text("受付番号"), std::string("05072501"));
    f.trigger("NavPost");
    f.trigger("NavInsert");
    commit(f.edit("作成日"), q("平成１７年０７月２６日"));
    f.edit("氏名")->setFocus();
    QCOMPARE(f.text("受付番号"), std::string("05072602"));
}

void DateAndReadingTest::typedNamesFillTheReading() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    commit(f.edit("ふりがな"), q("お客様 "));
    auto* name = f.edit("氏名");
    name->setFocus();
    // As an input method sends it: the kana while typing, then the converted text.
    preedit(name, q("やまだ"));
    // The reading takes the kana pre-edit that came before each commit. 山田 adds やまだ after the
    // existing お客様 text.
    commitText(name, q("山田"));
    preedit(name, q("たろう"));
    // The converted 太郎 pre-edit does not replace たろう, so the reading keeps the kana and not the
    // converted text.
    preedit(name, q("太郎"));
    commitText(name, q("太郎"));
    QCOMPARE(name->text(), q("山田太郎"));
    QCOMPARE(f.text("氏名"), std::string("山田太郎"));
    QCOMPARE(f.text("ふりがな"), std::string("お客様 やまだたろう"));
    // Text committed without a reading adds nothing; katakana typing reads as hiragana.
    commitText(name, q("様"));
    preedit(name, q("カブ"));
    // 様 comes with no pre-edit and adds nothing. カブ typed in katakana is added as かぶ.
    commitText(name, q("カブ"));
    QCOMPARE(f.text("ふりがな"), std::string("お客様 やまだたろうかぶ"));
}

void DateAndReadingTest::commitAndNextPreeditInOneEvent() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    auto* name = f.edit("氏名");
    name->setFocus();
    preedit(name, q("やまだ"));
    preedit(name, q("山田"));
    {
        // 山田 committed and the kana of the next word started, in one event.
        QInputMethodEvent event(q("たろう"), {});
        event.setCommitString(q("山田"));
        // The single event commits 山田 and starts たろう. やまだ is added at once, while たろう waits for
        // the next commit, 太郎.
        QApplication::sendEvent(name, &event);
    }
    QCOMPARE(f.text("ふりがな"), std::string("やまだ"));
    commitText(name, q("太郎"));
    QCOMPARE(f.text("ふりがな"), std::string("やまだたろう"));
    // A pre-edit given up without a commit reads as nothing for a later commit.
    preedit(name, q("さま"));
    // The empty pre-edit drops the held さま, so the later 様 lengthens the name but not the reading.
    preedit(name, QString());
    commitText(name, q("様"));
    QCOMPARE(f.text("氏名"), std::string("山田太郎様"));
    QCOMPARE(f.text("ふりがな"), std::string("やまだたろう"));
}

void DateAndReadingTest::receptionNumberInTheCommentLeavesTheOptionalFieldsOff() {
    // The comment caption asks for reception numbers while the optional fields are off:
    // the number counts the serial up, but the switch stays off, now and at the next start.
    Fixture f;
    // Six CRLF lines are written before start. The test later checks that the last one is still 0
    // after the form closes.
    put(f.dir / files::Request, "False\r\nFalse\r\n0\r\nFalse\r\n\r\n0\r\n");
    put(f.dir / files::Comment, sjis::lit("受付番号") + "\r\n");
    f.start();
    QVERIFY(!f.form->optionalFieldsShown());
    f.trigger("NavInsert");
    commit(f.edit("作成日"), q("平成１７年０７月２５日"));
    f.edit("氏名")->setFocus();
    // With the switch off, the number goes into the comment field, with serial 00, and the
    // ReceptionItem action stays unchecked.
    QCOMPARE(f.text("コメント"), std::string("05072500"));
    QVERIFY(!f.form->action("ReceptionItem")->isChecked());
    f.trigger("NavPost");
    f.form->close();
    // Line 6, the last one: the switch.
    QVERIFY(slurp(f.dir / files::Request).ends_with("\r\n0\r\n"));
    // The form is destroyed and started again on the same folder, so the switch is read back from
    // the file.
    f.form.reset();
    f.start();
    QVERIFY(!f.form->optionalFieldsShown());
    QVERIFY(!f.form->action("ReceptionItem")->isChecked());
}

void DateAndReadingTest::postalButtonsConvertBothWays() {
    Fixture f;
    // PostData is filled through the Fixture's own Database before start, so the form sees these
    // two rows.
    f.db = store::Database::open(f.dir / files::Database);
    {
        store::Table post(*f.db, "PostData");
        for (const auto& [code, address] : {std::pair{"0600041", "北海道札幌市中央区大通東"},
                                            std::pair{"0600042", "北海道札幌市中央区大通西"}}) {
            post.append();
            post.setText("郵便番号７桁", code);
            post.setText("住所", sjis::lit(address));
            post.post();
        }
    }
    f.start();
    f.trigger("NavInsert");
    commit(f.edit("郵便番号"), "0600042");
    // The answerer presses OK on the conversion dialog. It lives through both button clicks below.
    ModalAnswerer ok([](QDialog* d) { d->findChild<QPushButton*>("okButton")->click(); });
    QTest::mouseClick(f.box<QPushButton>("AddressButton"), Qt::LeftButton);
    QTest::qWait(30);
    // Code 0600042 selects the 大通西 row, so its address is written into the box.
    QCOMPARE(f.text("住所"), std::string("北海道札幌市中央区大通西"));
    f.edit("住所")->setFocus();
    f.edit("住所")->selectAll();
    commit(f.edit("住所"), q("北海道札幌市中央区大通東"));
    QCOMPARE(f.text("住所"), std::string("北海道札幌市中央区大通東"));
    // The code is cleared in the record before PostButton. The conversion then goes from the
    // address 大通東 to its code, 0600041.
    f.form->statements().setText("郵便番号", "");
    QTest::mouseClick(f.box<QPushButton>("PostButton"), Qt::LeftButton);
    QTest::qWait(30);
    QCOMPARE(f.text("郵便番号"), std::string("0600041"));
}

QTEST_MAIN(DateAndReadingTest)
#include "DateAndReadingTest.moc"
