// ﾘｽﾄ修正 → 「車検管理表の読込」 and 「法定費用表の読込」 from the menu: the file chosen,
// the tables filled, what was read said; a bad file said with its line and nothing changed.

#include "data/ui/TableImportCommand.h"
#include "app/FormFixture.h"
#include "store/Table.h"

using namespace torvane;
using namespace test;

// The temporary settings store belongs to the test object, and initTestCase runs once before any
// slot, so the settings are isolated before any Fixture starts the form.
class TableImportCommandTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void theLedgerAndTheFeesComeFromTheirFiles();
};

void TableImportCommandTest::theLedgerAndTheFeesComeFromTheirFiles() {
    Fixture f;
    f.start();
    put(f.dir / "ledger.csv",
        sjis::lit("使用者,自動車登録番号,車両重量\r\n山田,品川 500 あ 1,1200\r\n"
                  "鈴木,練馬 300 さ 2,980\r\n"));
    put(f.dir / "fees.csv", sjis::lit("自賠責乗用1,重量税乗用1\r\n17650,4100\r\n"));
    put(f.dir / "bad.csv", sjis::lit("使用者,車両重量\r\n佐藤,重い\r\n"));
    QString chosen;
    // The chooser stands in for the file dialog. It records each caption it is asked with and
    // returns whatever `chosen` holds at that moment, so setting `chosen` before each trigger
    // picks the file.
    f.form->tableImportCommand()->setFileChooser([&](const QString& caption) {
        f.prompts.asked.push_back(caption.toStdString());
        return chosen;
    });
    chosen = QString::fromStdString((f.dir / "ledger.csv").string());
    f.trigger("LedgerImportItem");
    chosen = QString::fromStdString((f.dir / "fees.csv").string());
    f.trigger("FeeImportItem");
    QCOMPARE(f.prompts.asked, (std::vector<std::string>{"車検管理表の読込", "法定費用表の読込"}));
    QCOMPARE(f.prompts.informed,
             (std::vector<std::string>{"車検管理表の読込: 2 件を読み込みました。",
                                       "法定費用表の読込: 1 件を読み込みました。"}));
    // The ledger import fills INDATA and the fee import fills Expense, which the two tables read
    // back here.
    store::Table ledger(*f.db, "INDATA");
    QCOMPARE(ledger.recordCount(), 2);
    store::Table fees(*f.db, "Expense");
    fees.first();
    QCOMPARE(fees.integer("自賠責乗用1"), int64_t{17650});

    // The second line of bad.csv has 重い in the weight column, so the error names that line and
    // field. The ledger still counts two rows after refresh, so a refused file adds nothing.
    chosen = QString::fromStdString((f.dir / "bad.csv").string());
    f.trigger("LedgerImportItem");
    QCOMPARE(f.prompts.errors.size(), 1u);
    QVERIFY(f.prompts.errors[0].find("2 行目 の項目 '車両重量'") != std::string::npos);
    ledger.refresh();
    QCOMPARE(ledger.recordCount(), 2);
    chosen.clear(); // cancelled
    f.trigger("LedgerImportItem");
    // An empty path from the chooser adds no error, so a cancelled dialog is silent.
    QCOMPARE(f.prompts.errors.size(), 1u);
}

QTEST_MAIN(TableImportCommandTest)
#include "TableImportCommandTest.moc"
