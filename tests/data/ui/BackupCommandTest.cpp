// ﾌｧｲﾙ → ﾊﾞｯｸｱｯﾌﾟ as a clerk uses it: the name offered, the period asked first when
// 期間限定 is ticked, and the list as it was afterwards.

#include "data/ui/BackupCommand.h"
#include "DatedStatements.h"
#include "app/FormFixture.h"
#include "common/ui/TabStrip.h"
#include "store/Table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace torvane;
using namespace test;

namespace {

// Turns the UTF-8 literals used in these tests into a QString for comparing with widget text.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Answers the period dialog with one month as both ends.
auto chooseMonth(const char* month) {
    // month points at a string literal, so the captured pointer stays valid after chooseMonth
    // returns.
    return [month](QDialog* d) {
        for (const char* box : {"FromComboBox", "ToComboBox"}) {
            auto* c = d->findChild<QComboBox*>(box);
            c->setCurrentIndex(c->findText(q(month)));
        }
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    };
}

int statementLines(const std::filesystem::path& file) {
    const std::string text = slurp(file);
    // Minus one for the header line. A backup with a header and two statements gives 2.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
}

} // namespace

class BackupCommandTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    // Runs once before all the slots, so no test reads or writes the real settings.
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void theWholeTableUnderTodaysName();
    void aPeriodIsChosenFirstWhenTheMenuSaysSo();
    void cleanupDeletesAPeriodAfterWritingItsCopy();
    void cleanupWithASettleDayTakesTheSettledMonth();
    void aTypedCommaBecomesTheFullWidthComma();
};

void BackupCommandTest::theWholeTableUnderTodaysName() {
    Fixture f;
    addDated(f, {{"令和０８年１０月０１日", "A"}, {"令和０８年１１月０１日", "B"}});
    // The SaveName file supplies the prefix 控え and the suffix _1 for the suggested name.
    put(f.dir / files::SaveName, sjis::lit("控え") + "\r\n_1\r\n");
    f.start();
    QString offered;
    const QString chosen = QString::fromStdString((f.dir / "backup.txt").string());
    // The chooser records the name offered and answers with a .txt path.
    f.form->backupCommand()->setFileChooser([&](const QString& suggested) {
        offered = suggested;
        return chosen;
    });
    QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY2(offered.startsWith(q("控え")) && offered.endsWith("_1.CSV"), qPrintable(offered));
    // The date part between prefix and suffix is an era name followed by two-digit year, month and
    // day.
    QVERIFY(offered.contains(QRegularExpression(q("^控え(令和|平成)\\d\\d年\\d\\d月\\d\\d日_1"))));
    // The path chosen was backup.txt, but the file written is backup.CSV.
    QCOMPARE(statementLines(f.dir / "backup.CSV"), 2);
    QVERIFY(f.prompts.errors.empty());

    // Cancelled in the save dialog: nothing written.
    std::filesystem::remove(f.dir / "backup.CSV");
    // An empty QString stands for cancelling the save dialog.
    f.form->backupCommand()->setFileChooser([](const QString&) { return QString(); });
    QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!std::filesystem::exists(f.dir / "backup.CSV"));
}

void BackupCommandTest::aPeriodIsChosenFirstWhenTheMenuSaysSo() {
    Fixture f;
    addDated(f, {{"令和０８年１０月０１日", "A"},
                 {"令和０８年１１月０１日", "B"},
                 {"令和０８年１１月０２日", "C"}});
    f.start();
    // Ticking 期間限定 makes the next backup ask for the period before the file name.
    f.trigger("PeriodBackupItem");
    QString offered;
    const QString chosen = QString::fromStdString((f.dir / "period").string());
    f.form->backupCommand()->setFileChooser([&](const QString& suggested) {
        offered = suggested;
        return chosen;
    });
    // The period dialog: from and to the second month tab (令和０８年１０月, newest first).
    ModalAnswerer answer([](QDialog* d) {
        auto* from = d->findChild<QComboBox*>("FromComboBox");
        auto* to = d->findChild<QComboBox*>("ToComboBox");
        from->setCurrentIndex(from->findText(q("令和０８年１１月")));
        to->setCurrentIndex(to->findText(q("令和０８年１１月")));
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    f.trigger("BackupItem");
    // The offered name is 修理 followed by the from～to months. Both November statements (B and C)
    // are written.
    QCOMPARE(offered, q("修理令和０８年１１月～令和０８年１１月.CSV"));
    QCOMPARE(statementLines(f.dir / "period.CSV"), 2);
    // Only the period dialog appeared, and no other modal dialog.
    QCOMPARE(answer.seen, QStringList{"MSetDlg"});
}

void BackupCommandTest::cleanupDeletesAPeriodAfterWritingItsCopy() {
    Fixture f;
    addDated(f, {{"令和０８年１０月０１日", "A"},
                 {"令和０８年１１月０１日", "B"},
                 {"令和０８年１１月０２日", "C"}});
    f.start();
    {
        // No: nothing deleted, though the copy was written.
        ModalAnswerer answer(chooseMonth("令和０８年１１月"));
        // Answering No to the deletion prompt still leaves the copy written.
        f.prompts.answers = {Prompts::Answer::No};
        f.trigger("CleanupItem");
    }
    QCOMPARE(
        f.prompts.asked.back(),
        std::string("令和０８年１１月～令和０８年１１月以前のデータが削除されます！\n削除してよ"
                    "ろしいですか？\n（削除する明細書の控え: ") +
            (f.dir / "修理令和０８年１１月～令和０８年１１月削除分.CSV").string() + "）");
    // The form's list may be limited to a tab, so the filter is cleared before counting all
    // statements.
    f.form->statements().setFiltered(false);
    QCOMPARE(f.form->statements().recordCount(), 3);
    {
        ModalAnswerer answer(chooseMonth("令和０８年１１月"));
        f.prompts.answers = {Prompts::Answer::Yes};
        f.trigger("CleanupItem");
    }
    // The two November statements are deleted and October's A stays. The copy holds the two
    // deleted ones.
    QCOMPARE(f.form->statements().recordCount(), 1);
    QCOMPARE(statementLines(f.dir / "修理令和０８年１１月～令和０８年１１月削除分.CSV"), 2);
    auto* tabs = f.box<ui::TabStrip>("TabControl1");
    QCOMPARE(tabs->count(), 3); // 全て, 個人 and 令和０８年１０月
    // After the deletion the tab strip is back on 全て.
    QCOMPARE(tabs->currentIndex(), 0);
}

void BackupCommandTest::cleanupWithASettleDayTakesTheSettledMonth() {
    // Settled on the 20th, 令和０８年１１月 runs from 10/21 to 11/20.
    Fixture f;
    addDated(f, {{"令和０８年１０月２０日", "A"},
                 {"令和０８年１０月２１日", "B"},
                 {"令和０８年１１月２０日", "C"},
                 {"令和０８年１１月２１日", "D"}});
    // The third line of the Request settings file, 20, sets the settle day.
    put(f.dir / files::Request, "False\r\nFalse\r\n20\r\nFalse\r\n");
    f.start();
    {
        ModalAnswerer answer(chooseMonth("令和０８年１１月"));
        f.prompts.answers = {Prompts::Answer::Yes};
        f.trigger("CleanupItem");
    }
    store::Table& list = f.form->statements();
    QCOMPARE(list.recordCount(), 2);
    std::vector<std::string> left;
    for (list.first(); !list.eof(); list.next())
        left.push_back(list.text("氏名"));
    // B (10/21) and C (11/20) fall in the settled November and are removed. A (10/20) and D
    // (11/21) stay, listed D first.
    QCOMPARE(left, (std::vector<std::string>{"D", "A"}));
    QCOMPARE(statementLines(f.dir / "修理令和０８年１１月～令和０８年１１月削除分.CSV"), 2);
}

void BackupCommandTest::aTypedCommaBecomesTheFullWidthComma() {
    Fixture f;
    f.start();
    ui::DBEdit* comment = f.edit("コメント");
    QVERIFY(comment);
    comment->setFocus();
    QTest::keyClicks(comment, "a,b");
    // The comma is changed on typing, both in the widget and in the stored field.
    QCOMPARE(comment->text(), q("a，b"));
    QCOMPARE(f.text("コメント"), std::string("a，b"));
    // The item name of the first row, a drop-down one can type into.
    auto* item = f.box<ui::DBComboBox>("DBLookupComboBox1");
    QVERIFY(item);
    item->lineEdit()->setFocus();
    QTest::keyClicks(item->lineEdit(), "x,y");
    QCOMPARE(item->currentText(), q("x，y"));
    QCOMPARE(f.text(item->fieldName().c_str()), std::string("x，y"));
}

QTEST_MAIN(BackupCommandTest)
#include "BackupCommandTest.moc"
