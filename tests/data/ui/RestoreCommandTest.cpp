// ﾌｧｲﾙ → ﾘｽﾄｱ as a clerk uses it: a backup read back, a file without a header through the
// column map, and files that are refused leaving the statements as they were.

#include "data/ui/RestoreCommand.h"
#include "DatedStatements.h"
#include "app/FormFixture.h"
#include "common/ui/TabStrip.h"
#include "data/DatabaseCopies.h"
#include "data/Restore.h"
#include "data/ui/BackupCommand.h"
#include "store/Table.h"

#include <QListWidget>
#include <QPushButton>

#include <map>

using namespace torvane;
using namespace test;

namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds the QString path that the file chooser is expected to return.
QString path(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

void restoreFrom(Fixture& f, const std::filesystem::path& file) {
    // file is captured by value because the chooser is called after this function has returned.
    f.form->restoreCommand()->setFileChooser([file](const QString&) { return path(file); });
    QTest::keyClick(f.form.get(), Qt::Key_R, Qt::ControlModifier);
}

// Parses with data::CsvLines, so two backups are compared value by value. A last line without an
// LF is not returned.
std::vector<std::vector<std::string>> csvLines(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> lines;
    const std::string text = slurp(file);
    std::vector<sjis::Bytes> values;
    for (data::CsvLines reader(text); reader.next(values);)
        lines.push_back(values);
    return lines;
}

} // namespace

class RestoreCommandTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void aBackupComesBackAndTheListShowsItWhole();
    void bothColumnSetsComeBackFieldForFieldWithTheirDateKeysAnew();
    void refusedFilesLeaveTheStatements();
    void aFileWithoutHeaderGoesThroughTheColumnMap();
    void closingCopiesTheDatabaseAndTheCopyComesBack();
};

void RestoreCommandTest::aBackupComesBackAndTheListShowsItWhole() {
    Fixture f;
    addDated(f, {{"令和０８年１０月０１日", "A"}, {"令和０８年１１月０１日", "B"}});
    f.start();
    // The chooser answers "b", and Ctrl+B writes b.CSV.
    f.form->backupCommand()->setFileChooser([&](const QString&) { return path(f.dir / "b"); });
    QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
    f.form->statements().first();
    f.form->statements().remove();
    QCOMPARE(f.form->statements().recordCount(), 1);

    // Choosing b.txt reads b.CSV, as data::restoreFile maps it.
    restoreFrom(f, f.dir / "b.txt"); // reads b.CSV
    QCOMPARE(f.form->statements().recordCount(), 2);
    auto* tabs = f.box<ui::TabStrip>("TabControl1");
    QCOMPARE(tabs->currentIndex(), 0);
    // After the restore the tab strip is rebuilt for both months and reset to the first tab.
    QCOMPARE(tabs->count(), 4); // 全て, 個人 and the two months
    QVERIFY(f.prompts.errors.empty());
    // A name that is not there: nothing happens.
    restoreFrom(f, f.dir / "none.csv");
    QCOMPARE(f.form->statements().recordCount(), 2);
    QVERIFY(f.prompts.errors.empty());
    QVERIFY(f.prompts.informed.empty()); // nothing to report

    // The end says what was changed on the way.
    put(f.dir / "old.CSV", sjis::lit("氏名,作成日\r\nX,平成３１年０５月０１日\r\n"));
    restoreFrom(f, f.dir / "old.CSV");
    // The closing report gives both the restored count and the number of 平成 dates changed to 令和.
    QCOMPARE(
        f.prompts.informed,
        std::vector<std::string>{"1 件をリストアしました。1 件の平成の日付を令和に直しました。"});
    QCOMPARE(f.text("作成日"), std::string("令和０１年０５月０１日"));
}

void RestoreCommandTest::bothColumnSetsComeBackFieldForFieldWithTheirDateKeysAnew() {
    for (const bool optional : {false, true}) {
        Fixture f;
        addDated(f, {{"令和０８年１０月０１日", "A"}, {"令和０８年１１月０２日", "B"}});
        // A date key that does not match its 作成日, as a hand-edited file might hold.
        f.db->exec("UPDATE \"Request\" SET \"項番\"=1 WHERE \"氏名\"='A'");
        // The sixth line of the Request settings file picks the column set: 1 writes the optional
        // columns, 0 leaves them out.
        put(f.dir / files::Request,
            "False\r\nFalse\r\n0\r\nFalse\r\n\r\n" + std::string(optional ? "1" : "0") + "\r\n");
        f.start();
        f.form->backupCommand()->setFileChooser([&](const QString&) { return path(f.dir / "b"); });
        QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
        const auto before = csvLines(f.dir / "b.CSV");
        // The optional set adds three columns to the header: 247 against 244.
        QCOMPARE(before.at(0).size(), optional ? size_t(247) : size_t(244));

        restoreFrom(f, f.dir / "b.CSV");
        QVERIFY(f.prompts.errors.empty());
        f.form->backupCommand()->setFileChooser([&](const QString&) { return path(f.dir / "c"); });
        QTest::keyClick(f.form.get(), Qt::Key_B, Qt::ControlModifier);
        // The restore changed none of the values the file carries.
        QCOMPARE(csvLines(f.dir / "c.CSV"), before);
        // The date key is not in the file: each statement's comes from its 作成日.
        store::Table& list = f.form->statements();
        std::map<std::string, int64_t> keys;
        for (list.first(); !list.eof(); list.next())
            keys[list.text("氏名")] = list.integer("項番");
        // 項番 is rebuilt as year*10000 + month*100 + day from 作成日. For example, 令和０８年１０月０１日 is
        // 2026-10-01, which gives 20261001 and replaces the forced 1.
        QCOMPARE(keys, (std::map<std::string, int64_t>{{"A", 20261001}, {"B", 20261102}}));
    }
}

void RestoreCommandTest::refusedFilesLeaveTheStatements() {
    Fixture f;
    addDated(f, {{"令和０８年１０月０１日", "A"}});
    put(f.dir / "住所録.CSV", sjis::lit("氏名\r\nX\r\n"));
    put(f.dir / "bad.CSV", sjis::lit("氏名,請求額\r\nX,1\r\nY,abc\r\n"));
    f.start();
    // The address book is refused by its name alone, with this exact message.
    restoreFrom(f, f.dir / "住所録.CSV");
    QCOMPARE(f.prompts.errors.size(), size_t(1));
    QCOMPARE(f.prompts.errors[0], std::string("住所録はリストアできません！"));
    restoreFrom(f, f.dir / "bad.CSV");
    QCOMPARE(f.prompts.errors.size(), size_t(2));
    QVERIFY(QString::fromStdString(f.prompts.errors[1]).contains(q("3 行目 2 列目")));
    f.form->statements().first();
    QCOMPARE(f.form->statements().recordCount(), 1);
    // After both refusals the single original statement A is still the current one.
    QCOMPARE(f.text("氏名"), std::string("A"));
}

void RestoreCommandTest::aFileWithoutHeaderGoesThroughTheColumnMap() {
    Fixture f;
    addDated(f, {{"令和０８年１０月０１日", "A"}});
    // 山田 is no field name, so the file has no header and the column map dialog opens.
    put(f.dir / "list.CSV", sjis::lit("山田,1200\r\n鈴木,3400\r\n"));
    f.start();
    // 氏名 then 請求額 into the right list, by clicks.
    ModalAnswerer answer([](QDialog* d) {
        auto* left = d->findChild<QListWidget*>("LeftList");
        auto* right = d->findChild<QPushButton*>("RightButton");
        // The order of clicks fixes the mapping: the file's first column goes to 氏名, the second to
        // 請求額.
        for (const char* name : {"氏名", "請求額"}) {
            QListWidgetItem* item = left->findItems(q(name), Qt::MatchExactly).value(0);
            left->scrollToItem(item);
            QTest::mouseClick(left->viewport(), Qt::LeftButton, {},
                              left->visualItemRect(item).center());
            QTest::mouseClick(right, Qt::LeftButton);
        }
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    restoreFrom(f, f.dir / "list.CSV");
    QCOMPARE(answer.seen, QStringList{"RestorePatDlg"});
    store::Table& list = f.form->statements();
    QCOMPARE(list.recordCount(), 2);
    QStringList names;
    // The loop reads exactly two records. Sorting afterwards keeps the check independent of the
    // list's order.
    for (list.first(); names.size() < 2; list.next())
        names << sjis::toQString(list.text("氏名")) + ":" + sjis::toQString(list.text("請求額"));
    names.sort();
    QCOMPARE(names, (QStringList{q("山田:1200"), q("鈴木:3400")}));
}

void RestoreCommandTest::closingCopiesTheDatabaseAndTheCopyComesBack() {
    Fixture f;
    addDated(f, {{"令和０８年１０月０１日", "A"}, {"令和０８年１１月０１日", "B"}});
    f.start();
    f.prompts.answers = {Prompts::Answer::No}; // the new statement begun at start
    // Closing the form writes the day's copy of the database into the copy folder.
    QVERIFY(f.form->close());
    const auto copy = data::copyFolder(f.dir.path()) / data::dailyCopyName(era::today());
    QVERIFY(data::looksWhole(copy));
    QVERIFY(f.prompts.errors.empty());

    // The old form is destroyed before a new one starts on the same folder.
    f.form.reset();
    f.start();
    {
        // One more statement, written by another connection.
        auto other = store::Database::open(f.dir / files::Database);
        store::Table t(*other, "Request");
        t.append();
        t.setText("氏名", "C");
        t.setInteger("項番", 20261201);
        t.post();
    }
    // The row was written by another connection, so the form's list must re-read to count 3.
    f.form->statements().refresh();
    QCOMPARE(f.form->statements().recordCount(), 3);
    // Asked first; No leaves everything.
    f.prompts.answers = {Prompts::Answer::No};
    restoreFrom(f, copy);
    // Restoring a database copy first asks whether to replace the current data. No keeps the third
    // row.
    QVERIFY(f.prompts.asked.back().find("置き換えます") != std::string::npos);
    QCOMPARE(f.form->statements().recordCount(), 3);
    f.prompts.answers = {Prompts::Answer::Yes};
    restoreFrom(f, copy);
    // Yes replaces the whole database with the copy, so C, added after the copy was made, is gone.
    QCOMPARE(f.form->statements().recordCount(), 2);
    QCOMPARE(f.box<ui::TabStrip>("TabControl1")->count(), 4); // 全て, 個人 and two months
    QCOMPARE(f.prompts.informed.size(), 1u);
    // The report names the file that holds the database as it was before the restore.
    QVERIFY(f.prompts.informed[0].find("zedaviz-before-restore-") != std::string::npos);
    QVERIFY(f.prompts.errors.empty());

    // A damaged copy is said and changes nothing.
    put(f.dir / "broken.sqlite3", "SQLite format 3");
    f.prompts.answers = {Prompts::Answer::Yes};
    restoreFrom(f, f.dir / "broken.sqlite3");
    QCOMPARE(f.prompts.errors.size(), 1u);
    QVERIFY(f.prompts.errors[0].find("broken.sqlite3") != std::string::npos);
    QCOMPARE(f.form->statements().recordCount(), 2);
}

QTEST_MAIN(RestoreCommandTest)
#include "RestoreCommandTest.moc"
