// 利益計算, 利益除外名称 and パスワードの設定 as a clerk uses them: the password first, the
// period, the boxes following every tick and the percentage, the choices kept.

#include "profit/ui/ProfitCommand.h"
#include "app/FormFixture.h"
#include "common/ui/IntSpinEdit.h"
#include "common/ui/TabStrip.h"
#include "profit/ui/TTotalDlg.h"
#include "settings/ui/TPassDlg.h"
#include "store/Table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

using namespace torvane;
using namespace test;

namespace {

// UTF-8 to QString, for titles and period entries.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct Amounts {
    const char* date;
    const char* title;
    int parts, labour, tax, expense;
};

// Fills f.db before each test calls f.start(). 項番 packs the parsed date as year × 10000 + month ×
// 100 + day, so within one year a later date gives a larger number.
void addAmounts(Fixture& f, std::initializer_list<Amounts> rows) {
    f.db = store::Database::open(f.dir / files::Database);
    store::Table t(*f.db, "Request");
    for (const Amounts& a : rows) {
        const era::Date d = era::CharToDate(sjis::lit(a.date));
        t.append();
        t.setText("作成日", sjis::lit(a.date));
        t.setInteger("項番", d.year * 10000 + d.month * 100 + d.day);
        t.setText("タイトル", sjis::lit(a.title));
        t.setInteger("部品代合計", a.parts);
        t.setInteger("作業工賃合計", a.labour);
        t.setInteger("消費税", a.tax);
        t.setInteger("諸費用", a.expense);
        t.post();
    }
}

// Clicks 8 pixels in from the left at half height, a point inside the widget whatever its width.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// Reads a named line edit, the boxes the dialog shows its figures in.
QString shown(QDialog* d, const char* box) {
    return d->findChild<QLineEdit*>(box)->text();
}

// Returns the permission bits of a file; st starts zeroed, so a failed stat reads as 0.
int permissions(const std::filesystem::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return static_cast<int>(st.st_mode & 0777);
}

} // namespace

class ProfitCommandTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    // Sets the settings store aside once, before the first test.
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void aPeriodIsSummedAndTheBoxesFollowEveryChoice();
    void theProfitPasswordGuardsTheCalculation();
    void theExclusionWordIsEditedInItsInputBox();
    void theStartPasswordIsSetForTheNextStart();
    void thePasswordBoxShowsStarsAndItsCloseBoxCancels();
};

void ProfitCommandTest::aPeriodIsSummedAndTheBoxesFollowEveryChoice() {
    Fixture f;
    // Only the two November rows fall in the period picked below; 見積り is the exclusion word, so
    // its amounts stay out of the sums while the list still shows both rows.
    addAmounts(f, {{"令和０８年１０月０１日", "修理明細書", 7000, 7000, 700, 70},
                   {"令和０８年１１月０１日", "修理明細書", 1000, 500, 150, 1050},
                   {"令和０８年１１月０２日", "見積り", 9999, 9999, 999, 99}});
    f.start();
    auto* tabs = f.box<ui::TabStrip>("TabControl1");
    const int tab = tabs->currentIndex();
    QStringList seenInDialog;
    ModalAnswerer answer([&](QDialog* d) {
        // The period dialog comes first: both ends are set to 令和０８年１１月 and accepted.
        if (d->objectName() == "MSetDlg") {
            for (const char* box : {"FromComboBox", "ToComboBox"}) {
                auto* c = d->findChild<QComboBox*>(box);
                c->setCurrentIndex(c->findText(q("令和０８年１１月")));
            }
            QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
            return;
        }
        // The rest runs on the calculation dialog, recording its title and then the five boxes
        // after each change.
        seenInDialog << d->windowTitle();
        const auto all = [&] {
            return QStringList{shown(d, "PartsEdit"), shown(d, "LabourEdit"), shown(d, "TaxEdit"),
                               shown(d, "ExpenseEdit1"), shown(d, "BilledEdit")};
        };
        seenInDialog << all().join(' ');
        click(d->findChild<QCheckBox*>("TaxCheckBox")); // 1050 holds 50 of tax
        seenInDialog << all().join(' ');
        // Leaving out box 1 drops its 1,000 and the 50 split off it, so tax returns to 150 and the
        // bill falls to 1,650.
        click(d->findChild<QCheckBox*>("IncludeCheckBox1"));
        seenInDialog << all().join(' ');
        auto* percent = d->findChild<ui::IntSpinEdit*>("PercentEdit");
        percent->setFocus();
        // Ctrl+A selects the old value so the typed 95 replaces it; 95 % of 1,000 is 950, and the
        // bill falls to 1,600.
        QTest::keyClick(percent, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(percent, "95");
        seenInDialog << all().join(' ');
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    f.trigger("ProfitButton");
    QCOMPARE(answer.seen, (QStringList{"MSetDlg", "TotalDlg"}));
    // Each string is the five boxes in order: parts, labour, tax, expense 1, billed. 1,000 + 500 +
    // 150 + 1,050 = 2,700, and the tax tick only moves 50 from the expense to the tax.
    QCOMPARE(
        seenInDialog,
        (QStringList{q("利益計算（令和０８年１１月～令和０８年１１月）"),
                     "\\1,000 \\500 \\150 \\1,050 \\2,700", "\\1,000 \\500 \\200 \\1,000 \\2,700",
                     "\\1,000 \\500 \\150 \\0 \\1,650", "\\950 \\500 \\150 \\0 \\1,600"}));
    // The list goes on showing the period under the tab it had.
    QCOMPARE(f.form->statements().recordCount(), 2);
    QCOMPARE(tabs->currentIndex(), tab);
    // The choices are written back as eight CRLF lines, with the percentage first.
    QCOMPARE(slurp(f.dir / files::Total),
             std::string("95\r\nTrue\r\nFalse\r\nTrue\r\nTrue\r\nTrue\r\nTrue\r\nTrue\r\n"));
}

void ProfitCommandTest::theProfitPasswordGuardsTheCalculation() {
    Fixture f;
    // The title is not exactly 見積り, so its 1005 is counted.
    addAmounts(f, {{"令和０８年１１月０１日", "見積り（再）", 1005, 0, 0, 0}});
    // Pass1 holds the password the calculation asks for.
    put(f.dir / files::Pass1, "abc\r\n");
    // Without 期間指定 the list is taken as it stands; 95 % of 1005 is 955.
    put(f.dir / files::Total, "95\r\nFalse\r\nTrue\r\nTrue\r\nTrue\r\nTrue\r\nTrue\r\nFalse\r\n");
    f.start();
    QStringList seen;
    ModalAnswerer answer([&](QDialog* d) {
        seen << d->windowTitle() << shown(d, "PartsEdit");
        // The dialog's PasswordButton sets a new profit password, taking the second scripted
        // answer.
        QTest::mouseClick(d->findChild<QPushButton*>("PasswordButton"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    // Answers are taken in order, one per password prompt; ABC differs from abc only in case.
    f.prompts.passwords = {"ABC"};
    f.trigger("ProfitButton");
    QVERIFY(answer.seen.isEmpty()); // a wrong password: nothing at all
    f.prompts.passwords = {"abc", "new"};
    f.trigger("ProfitButton");
    QCOMPARE(seen, (QStringList{q("利益計算"), "\\955"}));
    // Two password prompts come from the two triggers, then the setting prompt comes from the
    // dialog button.
    QCOMPARE(f.prompts.asked,
             (std::vector<std::string>{"パスワード", "パスワード", "パスワードの設定"}));
    QCOMPARE(slurp(f.dir / files::Pass1), std::string("new\r\n"));
    // The new password file can be read and written by its owner only.
    QCOMPARE(permissions(f.dir / files::Pass1), 0600);
}

void ProfitCommandTest::theExclusionWordIsEditedInItsInputBox() {
    Fixture f;
    f.start();
    QStringList seen;
    ModalAnswerer answer([&](QDialog* d) {
        // The exclusion word comes up in a QInputDialog holding the current word; it is cleared
        // and then accepted with keypad Enter.
        auto* box = qobject_cast<QInputDialog*>(d);
        seen << box->windowTitle() << box->labelText() << box->textValue();
        auto* line = box->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClick(line, Qt::Key_Enter, Qt::KeypadModifier);
    });
    f.trigger("NotCalcItem");
    QCOMPARE(seen, (QStringList{q("名称の変更（利益除外名称）"),
                                q("利益に計算しない名称を入力してください。"), q("見積り")}));
    // An empty word is stored as a blank CRLF line.
    QCOMPARE(slurp(f.dir / files::NotCalc), std::string("\r\n"));
}

void ProfitCommandTest::theStartPasswordIsSetForTheNextStart() {
    Fixture f;
    f.start();
    f.prompts.passwords = {std::nullopt}; // the close box
    f.trigger("PasswordItem");
    // Cancelling leaves no Pass file behind.
    QVERIFY(!std::filesystem::exists(f.dir / files::Pass));
    f.prompts.passwords = {"Himitsu"};
    f.trigger("PasswordItem");
    QCOMPARE(slurp(f.dir / files::Pass), std::string("Himitsu\r\n"));
    QCOMPARE(permissions(f.dir / files::Pass), 0600);
    // An empty password is accepted and written as a blank line, not taken as a cancel.
    f.prompts.passwords = {""};
    f.trigger("PasswordItem");
    QCOMPARE(slurp(f.dir / files::Pass), std::string("\r\n"));
    QCOMPARE(f.prompts.asked.back(), std::string("パスワードの設定"));
}

void ProfitCommandTest::thePasswordBoxShowsStarsAndItsCloseBoxCancels() {
    TPassDlg box;
    QString display;
    // ask runs its own modal loop, so the typing is queued to run once that loop starts.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(box.Edit1, "aB1");
        display = box.Edit1->displayText();
        QTest::keyClick(box.Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    });
    QCOMPARE(box.ask(q("パスワード")), std::optional<QString>("aB1"));
    // Echo is masked: three characters show as three stars.
    QCOMPARE(display, QString("***"));
    // Input methods are switched off for the field.
    QVERIFY(!box.Edit1->testAttribute(Qt::WA_InputMethodEnabled));

    // Closing the window ends ask with no value, and that ask still sets its own title and starts
    // with an empty field.
    QTimer::singleShot(0, [&] { box.close(); });
    QCOMPARE(box.ask(q("パスワードの設定")), std::optional<QString>());
    QCOMPARE(box.windowTitle(), q("パスワードの設定"));
    QVERIFY(box.Edit1->text().isEmpty());
}

QTEST_MAIN(ProfitCommandTest)
#include "ProfitCommandTest.moc"
