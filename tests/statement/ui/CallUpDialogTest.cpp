// The inspection ledger's call-up from the main window: the dialog, the copy, the fees
// and the note left in the ledger when the statement is saved.

#include "statement/ui/TCFormDlg.h"
#include "store/Table.h"

#include "../../app/FormFixture.h"
#include "../FeeTables.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace torvane;
using namespace test;

namespace {

// Turns the UTF-8 literals into QString for comparing with widget texts.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One ledger owner. load, weight and gross feed the fee lookup when the statement is an
// inspection.
struct Owner {
    const char* reading;
    const char* name;
    const char* number;
    const char* kind;
    const char* use;
    const char* ownership;
    int load, weight, gross;
};

// Every owner gets 備考 "前回", so a note added on save shows as 備考 growing beyond that text.
void fillLedger(store::Database& db) {
    const Owner owners[] = {
        // Her reading begins with his: leaving the list on him must not move to her.
        {"やまだ はなこ", "山田花子", "品川580い5678", "軽自動車", "乗用", "事業用", 0, 800, 1020},
        {"やまだ", "山田太郎", "品川500あ1234", "普通", "乗用", "自家用", 0, 1200, 1475},
        {"たなか いちろう", "田中一郎", "練馬100う9", "普通", "貨物", "自家用", 2500, 3000, 4200},
    };
    store::Table ledger(db, "INDATA");
    for (const Owner& o : owners) {
        ledger.append();
        ledger.setText("使用者ふりがな", sjis::lit(o.reading));
        ledger.setText("使用者", sjis::lit(o.name));
        ledger.setText("自動車登録番号", sjis::lit(o.number));
        ledger.setText("使用者住所", sjis::lit("東京都品川区大井１－１"));
        ledger.setText("車名", sjis::lit("トヨタ"));
        ledger.setText("自動車の種別", sjis::lit(o.kind));
        ledger.setText("用途", sjis::lit(o.use));
        ledger.setText("自家用事業用の別", sjis::lit(o.ownership));
        ledger.setInteger("最大積載量", o.load);
        ledger.setInteger("車両重量", o.weight);
        ledger.setInteger("車両総重量", o.gross);
        ledger.setText("備考", sjis::lit("前回"));
        ledger.post();
    }
}

// Scrolls the row into view first, so that its visualRect lies inside the viewport before the
// click at its centre.
void clickRow(QListView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

sjis::Bytes remarksOf(store::Database& db, const char* owner) {
    store::Table ledger(db, "INDATA");
    // Finds the owner by a prefix of the name, and reads 備考 from the record it lands on.
    ledger.locatePrefix("使用者", sjis::lit(owner));
    return ledger.text("備考");
}

} // namespace

class CallUpDialogTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void inspectionStatementGetsTheFees();
    void plainStatementIsCopiedAndNoted();
    void nothingHappensWithoutALedger();
    void secondKeyFromTheSettingsFile();
    void feeTableWithoutAFieldLeavesTheStatement();
};

// Ticking 車検 first is what shows the fee group. The dialog is answered from inside its modal loop.
void CallUpDialogTest::inspectionStatementGetsTheFees() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    fillLedger(*f.db);
    fillFeeTables(*f.db);
    f.start();
    // The tick writes "True" into 車検, the same value the fee fixture sets by hand.
    QTest::mouseClick(f.box<QCheckBox>("車検"), Qt::LeftButton);
    QCOMPARE(f.form->statements().text("車検"), sjis::Bytes("True"));

    QTest::mouseClick(f.edit("ふりがな"), Qt::LeftButton);
    QCOMPARE(f.form->hint(), q(" ダブルクリックで車検管理表から呼び出せます。"));

    bool checked = false;
    {
        // ModalAnswerer runs this lambda on the dialog. checked records that it ran.
        ModalAnswerer answer([&](QDialog* d) {
            auto* dialog = static_cast<TCFormDlg*>(d);
            QCOMPARE(dialog->windowTitle(), q("車検管理表からの呼び出し"));
            QVERIFY(dialog->feeGroup()->isVisible());
            QVERIFY(!dialog->insuranceBox()->isChecked());
            // Active, so that focus moves as the user sees it.
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // The filter "や" keeps the two やまだ owners. Row 1 is 山田太郎, whose number 品川500あ1234
            // appears at the same row of the second list.
            commit(dialog->filterBox(), q("や"));
            QCOMPARE(dialog->firstList()->model()->rowCount(), 2);
            QCOMPARE(dialog->secondList()->model()->index(1, 0).data().toString(),
                     q("品川500あ1234"));
            clickRow(dialog->firstList(), 1);
            // Ticking the insurance box is why 自賠責 comes out as 0.
            QTest::mouseClick(dialog->insuranceBox(), Qt::LeftButton);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            checked = true;
        });
        QTest::mouseDClick(f.edit("ふりがな"), Qt::LeftButton);
        // Gives the event loop time after the double click before the statement is read.
        QTest::qWait(30);
    }
    QVERIFY(checked);
    QVERIFY(f.prompts.errors.empty());
    QCOMPARE(f.text("氏名"), std::string("山田太郎"));
    QCOMPARE(f.text("ふりがな"), std::string("やまだ"));
    QCOMPARE(f.text("自動車登録番号"), std::string("品川500あ1234"));
    QCOMPARE(f.text("車名"), std::string("トヨタ"));
    // 普通 乗用 private, 1200 kg: column 3 of 乗用, rate 3; the insurance brought in.
    QCOMPARE(f.yen("自賠責"), int64_t(0));
    QCOMPARE(f.yen("重量税"), int64_t(rateOf(1, 3)));
    QCOMPARE(f.yen("印紙代"), int64_t(stampOf(1, 3)));
    QCOMPARE(f.yen("諸費用"), int64_t(feeTotalOf(1, 3)));
    // 100003 + 1033 + 5103 = 106139. 請求額 equals 車検合計 because nothing else is charged here.
    const int64_t total = rateOf(1, 3) + stampOf(1, 3) + feeTotalOf(1, 3);
    QCOMPARE(f.yen("車検合計"), total);
    QCOMPARE(f.yen("請求額"), total);
    // The marker stays while the statement is linked to a ledger record. Posting writes a note
    // after "前回\r\n" and clears the marker.
    QCOMPARE(f.form->linkMarker(), q("車検"));

    f.form->statements().post();
    QVERIFY(remarksOf(*f.db, "山田太郎").starts_with(sjis::lit("前回\r\n")));
    QVERIFY(f.form->linkMarker().isEmpty());

    // The next statement: the boxes come cleared, the ledger unfiltered; a name changed
    // away from the ledger's owner before the save leaves no note.
    f.trigger("NavInsert");
    QTest::mouseClick(f.box<QCheckBox>("車検"), Qt::LeftButton);
    {
        ModalAnswerer answer([&](QDialog* d) {
            auto* dialog = static_cast<TCFormDlg*>(d);
            QVERIFY(!dialog->insuranceBox()->isChecked());
            QVERIFY(!dialog->temporaryPlateBox()->isChecked());
            QVERIFY(dialog->filterBox()->text().isEmpty());
            // All three owners are listed again, so the earlier filter was not kept.
            QCOMPARE(dialog->firstList()->model()->rowCount(), 3);
            // Row 0 of the second list is 品川580い5678, which chooses 山田花子 by number.
            clickRow(dialog->secondList(), 0); // by the registration number
            QTest::mouseClick(dialog->temporaryPlateBox(), Qt::LeftButton);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        QTest::mouseDClick(f.edit("車名"), Qt::LeftButton);
        QTest::qWait(30);
    }
    QCOMPARE(f.text("氏名"), std::string("山田花子"));
    // 軽 乗用 business: column 5, the flat 重量税軽貨物; the plate fee joins 諸費用.
    QCOMPARE(f.yen("自賠責"), int64_t(insuranceOf(1, 5)));
    QCOMPARE(f.yen("重量税"), int64_t(LightBusiness));
    QCOMPARE(f.yen("諸費用"), int64_t(feeTotalOf(1, 5) + TemporaryPlate));
    // The name is changed to 山田 花子 with a space before the post. The name then no longer matches
    // the ledger owner, so 備考 stays 前回.
    f.edit("氏名")->selectAll();
    commit(f.edit("氏名"), q("山田 花子"));
    f.form->statements().post();
    QCOMPARE(remarksOf(*f.db, "山田花子"), sjis::lit("前回"));
}

// Without the 車検 tick, the fee group is hidden and no fee is computed. Still, the copy links the
// statement, and a save adds a note.
void CallUpDialogTest::plainStatementIsCopiedAndNoted() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    fillLedger(*f.db);
    fillFeeTables(*f.db);
    f.start();
    for (int opening = 0; opening < 2; ++opening) {
        int current = -1;
        ModalAnswerer answer([&](QDialog* d) {
            auto* dialog = static_cast<TCFormDlg*>(d);
            QVERIFY(!dialog->feeGroup()->isVisible());
            // Records which row is current when the dialog opens. Only the second opening is
            // checked, after the first opening has copied 田中一郎.
            current = dialog->firstList()->currentIndex().row();
            clickRow(dialog->firstList(), 2);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        QTest::mouseDClick(f.edit("氏名"), Qt::LeftButton);
        QTest::qWait(30);
        // The second opening finds the owner the statement names.
        if (opening == 1)
            QCOMPARE(current, 2);
    }
    QCOMPARE(f.text("氏名"), std::string("田中一郎"));
    QCOMPARE(f.yen("自賠責"), int64_t(0));
    QCOMPARE(f.yen("重量税"), int64_t(0));
    QCOMPARE(f.form->linkMarker(), q("車検"));
    f.form->statements().post();
    QVERIFY(remarksOf(*f.db, "田中一郎").size() > sjis::lit("前回").size());
}

void CallUpDialogTest::nothingHappensWithoutALedger() {
    Fixture f;
    f.start();
    // With no database and no ledger, the double click must open no dialog at all.
    QTest::mouseDClick(f.edit("氏名"), Qt::LeftButton);
    QTest::qWait(30);
    QVERIFY(f.form->callUpDialog() == nullptr);
}

void CallUpDialogTest::secondKeyFromTheSettingsFile() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    fillLedger(*f.db);
    // The second line of the settings file names the ledger field used as the second key.
    put(f.dir / files::CarForm, sjis::lit("作成日\r\n使用者住所\r\n"));
    f.start();
    ModalAnswerer answer([&](QDialog* d) {
        auto* dialog = static_cast<TCFormDlg*>(d);
        QCOMPARE(dialog->secondKey(), std::string("使用者住所"));
        QCOMPARE(dialog->secondList()->model()->index(0, 0).data().toString(),
                 q("東京都品川区大井１－１"));
        // Row 1 is clicked and the dialog is then rejected. 住所 is set, but 氏名 stays empty.
        clickRow(dialog->secondList(), 1);
        dialog->reject(); // the choice stays in the statement: the lists are bound to it
    });
    QTest::mouseDClick(f.edit("電話番号"), Qt::LeftButton);
    QTest::qWait(30);
    QCOMPARE(f.text("住所"), std::string("東京都品川区大井１－１"));
    QCOMPARE(f.text("氏名"), std::string(""));
}

void CallUpDialogTest::feeTableWithoutAFieldLeavesTheStatement() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    fillLedger(*f.db);
    fillFeeTables(*f.db);
    // Drops the stamp column for 乗用 column 5, the cell that the first owner, a 軽 乗用 business
    // vehicle, needs.
    f.db->exec("ALTER TABLE \"Expense\" DROP COLUMN \"検査印紙乗用5\"");
    f.start();
    QTest::mouseClick(f.box<QCheckBox>("車検"), Qt::LeftButton);
    bool stillOpen = false;
    ModalAnswerer answer([&](QDialog* d) {
        auto* dialog = static_cast<TCFormDlg*>(d);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        // The dialog stays open after OK because the store error stops the call-up. The test then
        // closes it itself.
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    QTest::mouseDClick(f.edit("車名"), Qt::LeftButton);
    QTest::qWait(30);
    QVERIFY(stillOpen);
    // The error reaches the prompts once. The statement gets no name and no fees, and it is not
    // linked.
    QCOMPARE(f.prompts.errors, std::vector<std::string>{"項目 '検査印紙乗用5' が見つかりません"});
    QCOMPARE(f.text("氏名"), std::string(""));
    QCOMPARE(f.yen("自賠責"), int64_t(0));
    QVERIFY(f.form->linkMarker().isEmpty());
}

QTEST_MAIN(CallUpDialogTest)
#include "CallUpDialogTest.moc"
