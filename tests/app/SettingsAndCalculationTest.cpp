// The settings in force (labour rate, tax, company lines) and what leaving a box computes.

#include "settings/ui/TRateSetForm.h"
#include "settings/ui/TUserSetForm.h"
#include "statement/ui/DiscountDialogsUi.h"
#include "store/Table.h"

#include "FormFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>

using namespace torvane;
using namespace test;

namespace {

// Builds a QString from UTF-8 bytes so the Japanese literals in this file reach the widgets
// intact.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Types into a box and leaves it for the next one, as a user does with Tab.
void typeAndLeave(QWidget* box, const QString& text, QWidget* next) {
    // selectAll() makes the typed text replace what a line edit holds rather than insert at the
    // cursor. Moving the focus to next afterwards is the leaving of the box that the form reacts
    // to.
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    QTest::keyClicks(box, text);
    next->setFocus();
}

} // namespace

class SettingsAndCalculationTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    // Runs once for the whole class, so every Fixture in these tests shares one isolated settings
    // store.
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void settingsFilesAreReadOnceAndWrittenOnOk();
    void cancelKeepsAnEditedValueForTheRun();
    void settingsDialogsOpenReadyForTyping();
    void companyLinesFillAndWriteSeven();
    void leavingBoxesComputesTheStatement();
    void quantityBoxRefusesTextThatIsNoNumber();
    void numberBoxesTakeFullWidthDigits();
    void discountLineAsksAndWrites();
    void specialDiscountAsksForAPercentage();
    void lineKeysInsertAndDeleteLines();
    void labourAmountTypedDirectly();
    void pickingANameAppliesTheItem();
    void nameDialogChoosesByCodeOrClass();
    void scrollingShowsTheUpperSlots();
    void scrollingWhileTypingLeavesTheBoxFirst();
    void reservedSlotsAreCutOffAtTheBottom();
};

void SettingsAndCalculationTest::settingsFilesAreReadOnceAndWrittenOnOk() {
    // Each case pairs the content of the Rate file with the labour rate it should read as. A
    // negative number is kept; text that is no whole number, including "12x" and an empty file,
    // reads as 0.
    struct Case {
        const char* rateFile;
        int rate;
    } cases[] = {{"7500\r\n", 7500}, {"-500\r\n", -500}, {"abc\r\n", 0}, {"12x\r\n", 0}, {"", 0}};
    for (const auto& c : cases) {
        // A fresh Fixture for each case, so each start reads only the file written for it.
        Fixture f;
        put(f.dir / files::Rate, c.rateFile);
        f.start();
        QCOMPARE(f.form->liveSettings().labourRate, c.rate);
        QCOMPARE(f.form->liveSettings().taxPercent, 5); // Zei.INI absent
    }
    Fixture f;
    put(f.dir / files::Zei, "8\r\n");
    f.start();
    QCOMPARE(f.form->liveSettings().taxPercent, 8);
    // Text that is no whole number reads, and is written, as 0.
    ModalAnswerer ok([](QDialog* d) {
        auto* spin = d->findChild<ui::IntSpinEdit*>("SpinEdit1");
        spin->setText("abc");
        QTest::mouseClick(d->findChild<QWidget*>("OKButton"), Qt::LeftButton);
    });
    f.trigger("RateItem");
    QCOMPARE(slurp(f.dir / files::Rate), std::string("0\r\n"));
    QCOMPARE(f.form->liveSettings().labourRate, 0);
    f.trigger("ZeiItem");
    QCOMPARE(slurp(f.dir / files::Zei), std::string("0\r\n"));
}

void SettingsAndCalculationTest::cancelKeepsAnEditedValueForTheRun() {
    Fixture f;
    f.start();
    // The rate's arrows step by 500 yen.
    ModalAnswerer stepAndCancel([](QDialog* d) {
        // Two steps of 500 from 7000 give 8000.
        auto* spin = d->findChild<ui::IntSpinEdit*>("SpinEdit1");
        spin->stepBy(2);
        QTest::mouseClick(d->findChild<QWidget*>("CancelButton"), Qt::LeftButton);
    });
    f.trigger("RateItem");
    // Activation returns to the main form after the modal dialog, so the focus changes below act
    // on the form's boxes.
    QApplication::setActiveWindow(f.form.get());
    // Cancel leaves the file at 7000, while the edited 8000 stays in force for the run.
    QCOMPARE(f.form->liveSettings().labourRate, 8000);
    QCOMPARE(slurp(f.dir / files::Rate), std::string("7000\r\n"));
    // The new rate is the one in force for the statements of this run.
    f.trigger("NavInsert");
    // One hour typed into DBEditJ1 at the rate in force gives 1 × 8000.
    typeAndLeave(f.box<QLineEdit>("DBEditJ1"), "1", f.edit("氏名"));
    QCOMPARE(f.yen("作業工賃1"), 8000);
}

void SettingsAndCalculationTest::settingsDialogsOpenReadyForTyping() {
    // Each dialog opens with the focus in its first box and the old value selected, so
    // what is typed replaces it and Enter (on the main keyboard or the keypad) keeps it.
    const struct Enter {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Enter& enter : enters) {
        Fixture f;
        QMap<QString, QString> typed{
            {"RateSetForm", "7000"}, {"UserSetForm", q("東京都大田区")}, {"ZeiSetForm", "8"}};
        // Captures typed by reference, so the change made further down alters what the second
        // RateItem dialog receives.
        ModalAnswerer typeAndEnter([&](QDialog* d) {
            // Text goes to whatever the dialog focused on opening, so this also checks where each
            // dialog puts the focus.
            QWidget* box = d->focusWidget();
            QVERIFY(box);
            const QString text = typed.value(d->objectName());
            if (d->objectName() == "UserSetForm") {
                // Japanese comes from the input method.
                QInputMethodEvent event;
                event.setCommitString(text);
                QApplication::sendEvent(box, &event);
            } else {
                QTest::keyClicks(box, text);
            }
            QTest::keyClick(box, enter.key, enter.modifiers);
        });
        // A first start in an empty folder asks for the rate and the company lines.
        f.start(true);
        QCOMPARE(typeAndEnter.seen, (QStringList{"RateSetForm", "UserSetForm"}));
        QCOMPARE(slurp(f.dir / files::Rate), std::string("7000\r\n"));
        // The typed line is followed by six empty ones, seven CRLF-ended lines in all.
        QCOMPARE(slurp(f.dir / files::User), sjis::lit("東京都大田区\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
        QCOMPARE(f.form->liveSettings().labourRate, 7000);
        f.trigger("ZeiItem");
        QCOMPARE(slurp(f.dir / files::Zei), std::string("8\r\n"));
        // Opened again, the stored value is selected and typing replaces it.
        typed["RateSetForm"] = "7500";
        f.trigger("RateItem");
        QCOMPARE(slurp(f.dir / files::Rate), std::string("7500\r\n"));
    }
}

void SettingsAndCalculationTest::companyLinesFillAndWriteSeven() {
    Fixture f;
    put(f.dir / files::User, sjis::lit("東京都大田区\r\n大森自動車\r\n(有)大森自動車\r\n"));
    f.start();
    QCOMPARE(f.form->dialogs().company->line(2), sjis::lit("大森自動車"));
    QCOMPARE(f.form->dialogs().company->line(4), std::string());
    ModalAnswerer ok([](QDialog* d) {
        d->findChild<QLineEdit*>("Edit4")->setText("03-1111-2222");
        QTest::mouseClick(d->findChild<QWidget*>("OKButton"), Qt::LeftButton);
    });
    // OK writes seven lines: the three read from the file, Edit4's text as the fourth, and three
    // empty ones.
    f.trigger("UserItem");
    QCOMPARE(
        slurp(f.dir / files::User),
        sjis::lit("東京都大田区\r\n大森自動車\r\n(有)大森自動車\r\n03-1111-2222\r\n\r\n\r\n\r\n"));
}

void SettingsAndCalculationTest::leavingBoxesComputesTheStatement() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    auto* name = f.edit("氏名");
    // 1.5 hours at 7000 gives 10500 of labour.
    typeAndLeave(f.box<QLineEdit>("DBEditJ1"), "1.5", name);
    QCOMPARE(f.text("作業工賃1"), std::string("10500"));
    typeAndLeave(f.box<QLineEdit>("DBEditT2"), "333", name);
    // 333 × 1.5 gives 499.5 of parts, shown with its fraction; the parts total below rounds it to
    // 500.
    typeAndLeave(f.box<QLineEdit>("DBEditN2"), "1.5", name);
    QCOMPARE(f.text("部品代2"), std::string("499.5"));
    QCOMPARE(f.yen("部品代合計"), 500);
    QCOMPARE(f.yen("作業工賃合計"), 10500);
    // Tax of 5% on 10500 + 500 = 11000 is 550, making the total 11550, which the 請求額 box shows
    // too.
    QCOMPARE(f.yen("消費税"), 550);
    QCOMPARE(f.yen("請求額"), 11550);
    QCOMPARE(f.box<QLineEdit>("請求額")->text(), QString("11550"));
    // An adjustment of -50 brings 11550 down to 11500.
    typeAndLeave(f.edit("調整額"), "-50", name);
    QCOMPARE(f.yen("請求額"), 11500);
    // The inspection boxes carry the fees into the adjustment.
    typeAndLeave(f.edit("自賠責"), "20000", name);
    typeAndLeave(f.edit("お預り"), "5000", name);
    // The adjustment becomes 20000 - 5000 = 15000, replacing the -50, and the total adds it to
    // 10500 + 500 + 550.
    QCOMPARE(f.yen("車検合計"), 20000);
    QCOMPARE(f.yen("調整額"), 15000);
    QCOMPARE(f.yen("請求額"), 10500 + 500 + 550 + 15000);
}

void SettingsAndCalculationTest::quantityBoxRefusesTextThatIsNoNumber() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    auto* quantity = f.box<QLineEdit>("DBEditN1");
    typeAndLeave(quantity, "2", f.edit("氏名"));
    // typeAndLeave selects the "2", so "3abc" replaces it; the refusal raises exactly one error,
    // and that error names the text.
    typeAndLeave(quantity, "3abc", f.edit("氏名"));
    QCOMPARE(f.prompts.errors.size(), size_t(1));
    QVERIFY(f.prompts.errors[0].find("3abc") != std::string::npos);
    // The value of before the visit stays, not the "3" typed on the way.
    QCOMPARE(f.text("数量1"), std::string("2"));
    QCOMPARE(quantity->text(), QString("2"));
}

void SettingsAndCalculationTest::numberBoxesTakeFullWidthDigits() {
    // Committed by the input method, then the box is left.
    const struct Case {
        const char* box;
        const char* field;
        const char* committed;
        const char* stored; // "" when refused: the value before ("2") stays
    } cases[] = {{"DBEditN1", "数量1", "１５００", "1500"},
                 {"DBEditN1", "数量1", "１．５", "1.5"},
                 {"調整額", "調整額", "－５０", "-50"},
                 {"DBEditN1", "数量1", "３ａｂｃ", ""}};
    // Each case first stores "2" the normal way, then selects it, commits the full-width text as
    // an input method would, and leaves the box.
    for (const Case& c : cases) {
        Fixture f;
        f.start();
        f.trigger("NavInsert");
        auto* box = f.box<QLineEdit>(c.box);
        auto* name = f.edit("氏名");
        typeAndLeave(box, "2", name);
        box->setFocus();
        box->selectAll();
        commit(box, q(c.committed));
        name->setFocus();
        // An empty stored string marks a refused case: the earlier "2" must remain and one error
        // must be raised.
        const bool refused = *c.stored == 0;
        QCOMPARE(f.text(c.field), std::string(refused ? "2" : c.stored));
        QCOMPARE(box->text(), refused ? QString("2") : QString(c.stored));
        QCOMPARE(f.prompts.errors.size(), size_t(refused ? 1 : 0));
    }
    // The labour rate's box reads them the same way.
    Fixture f;
    f.start();
    // The rate dialog opens with its box focused, so the committed full-width 7500 lands there and
    // Return keeps it.
    ModalAnswerer typeAndEnter([](QDialog* d) {
        QWidget* box = d->focusWidget();
        QInputMethodEvent event;
        event.setCommitString(q("７５００"));
        QApplication::sendEvent(box, &event);
        QTest::keyClick(box, Qt::Key_Return);
    });
    f.trigger("RateItem");
    QCOMPARE(slurp(f.dir / files::Rate), std::string("7500\r\n"));
    QCOMPARE(f.form->liveSettings().labourRate, 7500);
}

void SettingsAndCalculationTest::discountLineAsksAndWrites() {
    Fixture f;
    put(f.dir / files::Zei, "5\r\n");
    f.start();
    f.trigger("NavInsert");
    auto* name = f.edit("氏名");
    // 請求額 123456: labour 100000 (rate 7000 × hours), parts 17577.
    put(f.dir / "unused", "");
    // The numbers are set directly, then DataCalc and PartCalc recompute. 100000 + 17577 = 117577
    // before tax; 5% of that is 5878.85, which comes to 5879, giving 123456.
    f.form->statements().setNumber("作業工賃1", 100000);
    f.form->statements().setNumber("部品代1", 17577);
    f.form->DataCalc(0);
    f.form->PartCalc(0);
    QCOMPARE(f.yen("請求額"), 123456);
    QStringList shown;
    // Collects the text of all four choices, then picks the third.
    ModalAnswerer choose([&](QDialog* d) {
        for (int i = 1; i <= 4; ++i)
            shown << d->findChild<QRadioButton*>(QString("Choice%1").arg(i))->text();
        d->findChild<QRadioButton*>("Choice3")->click();
    });
    // Committing 値引き into row 2's name box and then leaving the box opens the choice dialog.
    commit(f.box<QComboBox>("DBLookupComboBox2"), q("値引き"));
    name->setFocus();
    // The choices are the last one, two, three and four digits of 123456, in yen.
    QCOMPARE(shown, (QStringList{q("6円"), q("56円"), q("456円"), q("3456円")}));
    // Taking 456 off: -434 of labour lowers the pre-tax sum to 117143. Its 5% tax, 5857.15, comes
    // to 5857, so the total is exactly 123000.
    QCOMPARE(f.yen("作業工賃2"), -434);
    QCOMPARE(f.yen("請求額"), 123000);
    // Leaving the name box again leaves the written discount alone.
    f.box<QComboBox>("DBLookupComboBox2")->setFocus();
    name->setFocus();
    // The answerer saw only one dialog, so passing through the boxes again did not ask a second
    // time.
    QCOMPARE(choose.seen.size(), 1);
}

void SettingsAndCalculationTest::specialDiscountAsksForAPercentage() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    auto* name = f.edit("氏名");
    f.form->statements().setNumber("作業工賃1", 35000);
    f.form->DataCalc(0);
    // 10% of the 35000 labour is written as -3500 in row 2, leaving a labour total of 31500.
    ModalAnswerer tenPercent([](QDialog* d) {
        d->findChild<QSpinBox*>("PercentEdit")->setValue(10);
        QTest::keyClick(d, Qt::Key_Return);
    });
    commit(f.box<QComboBox>("DBLookupComboBox2"), q("特別値引き"));
    name->setFocus();
    QCOMPARE(tenPercent.seen, QStringList{"SpServDlg"});
    QCOMPARE(f.yen("作業工賃2"), -3500);
    QCOMPARE(f.yen("作業工賃合計"), 31500);
}

void SettingsAndCalculationTest::lineKeysInsertAndDeleteLines() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    // Slots 1 to 5 get the names "1" to "5" and a labour of 100 times the slot number.
    for (int s = 1; s <= 5; ++s) {
        f.form->statements().setText("作業内容" + std::to_string(s), std::to_string(s));
        f.form->statements().setNumber("作業工賃" + std::to_string(s), 100 * s);
    }
    auto* row3 = f.box<QComboBox>("DBLookupComboBox3");
    row3->setFocus();
    // Ctrl+Delete removes slot 3. Slots 4 and 5 move up, slot 5 empties, and the total loses the
    // 300.
    QTest::keyClick(row3, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.text("作業内容3"), std::string("4"));
    QCOMPARE(f.text("作業内容4"), std::string("5"));
    QCOMPARE(f.text("作業内容5"), std::string());
    QCOMPARE(f.yen("作業工賃合計"), 100 + 200 + 400 + 500);
    QCOMPARE(row3->currentText(), QString("4"));
    // Ctrl+Insert opens an empty slot 3 and pushes the slots below it down by one.
    QTest::keyClick(row3, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(f.text("作業内容3"), std::string());
    QCOMPARE(f.text("作業内容4"), std::string("4"));
    // Another modifier with Ctrl: an ordinary key for the box.
    QTest::keyClick(row3, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.text("作業内容4"), std::string("4"));
}

void SettingsAndCalculationTest::labourAmountTypedDirectly() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    ModalAnswerer type5000([](QDialog* d) {
        d->findChild<QLineEdit*>("AmountEdit")->setText("5000");
        QTest::keyClick(d, Qt::Key_Return);
    });
    // Double-clicking DBEditG2 opens the amount dialog; the wait processes pending events so the
    // written amount is in place before the checks.
    QTest::mouseDClick(f.box<QLineEdit>("DBEditG2"), Qt::LeftButton);
    QTest::qWait(30);
    QCOMPARE(type5000.seen, QStringList{"DFormDlg"});
    QCOMPARE(f.yen("作業工賃2"), 5000);
    QCOMPARE(f.yen("作業工賃合計"), 5000);
    QCOMPARE(f.box<QLineEdit>("DBEditG2")->text(), QString("5000"));
}

void SettingsAndCalculationTest::pickingANameAppliesTheItem() {
    Fixture f;
    // The database is filled before start(), so the form reads these items as it starts.
    f.db = store::Database::open(f.dir / files::Database);
    {
        store::Table master(*f.db, "ReqItem");
        const struct {
            const char* name;
            int uses;
            const char* hours;
        } items[] = {{"オイル交換", 5, "0.5"}, {"点検", 9, "1"}, {"洗車", 0, "0.25"}};
        // 引用回数 orders the lists: 点検 (9), then オイル交換 (5), then 洗車 (0).
        for (const auto& i : items) {
            master.append();
            master.setText("項目名", sjis::lit(i.name));
            master.setInteger("引用回数", i.uses);
            master.setInteger("在庫数", 3);
            master.setText("時間1", i.hours);
            master.setText("時間2", i.hours);
            master.post();
        }
    }
    f.start();
    auto* row1 = f.box<QComboBox>("DBLookupComboBox1");
    auto* row20 = f.box<QComboBox>("DBLookupComboBox20");
    QCOMPARE(row1->count(), 3);
    QCOMPARE(row20->itemText(0), q("点検")); // most used first, in every row
    QCOMPARE(row1->itemText(2), q("洗車"));
    f.trigger("NavInsert");
    row1->setCurrentIndex(2);
    // Emitted as a user's pick would be. 洗車's 0.25 hours at 7000 give 1750.
    emit row1->activated(2);
    QCOMPARE(f.text("作業内容1"), std::string("洗車"));
    QCOMPARE(f.yen("作業工賃1"), 7000 / 4);
    QCOMPARE(f.text("種別"), std::string("軽自動車"));
    QCOMPARE(row1->currentText(), q("洗車"));
    // The save to the master brings the lists up to date a moment later.
    QTest::qWait(20);
    QCOMPARE(row1->count(), 3);
    QCOMPARE(row1->currentText(), q("洗車"));
    // 洗車 was appended third, so it is record 3. Applying it raised 引用回数 from 0 to 1 and lowered
    // 在庫数 from 3 to 2.
    store::Table master(*f.db, "ReqItem");
    master.setRecNo(3);
    QCOMPARE(master.integer("引用回数"), 1);
    QCOMPARE(master.integer("在庫数"), 2);
}

void SettingsAndCalculationTest::nameDialogChoosesByCodeOrClass() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    {
        store::Table master(*f.db, "ReqItem");
        const struct {
            const char* name;
            const char* group;
            int code;
            const char* hours;
        } items[] = {{"オイル交換", "エンジン", 1, "0.5"},
                     {"プラグ交換", "エンジン", 12, "0.8"},
                     {"パッド交換", "ブレーキ", 30, "1"}};
        for (const auto& i : items) {
            master.append();
            master.setText("項目名", sjis::lit(i.name));
            master.setText("分類名", sjis::lit(i.group));
            master.setInteger("コード", i.code);
            master.setText("時間1", i.hours);
            master.post();
        }
    }
    f.start();
    f.trigger("NavInsert");
    std::vector<std::string> namesWhileTyping;
    {
        // Each key press already applies the matching item: "1" finds code 1, then "12" finds code
        // 12, and Return closes on the latter.
        ModalAnswerer byCode([&](QDialog* d) {
            QWidget* code = d->findChild<QWidget*>("CodeEdit");
            QTest::keyClick(code, Qt::Key_1);
            namesWhileTyping.push_back(f.text("作業内容2"));
            QTest::keyClick(code, Qt::Key_2);
            namesWhileTyping.push_back(f.text("作業内容2"));
            QTest::keyClick(code, Qt::Key_Return);
        });
        QTest::mouseDClick(f.box<QLabel>("Panel8Title2"), Qt::LeftButton);
        QTest::qWait(30);
    }
    QCOMPARE(namesWhileTyping, (std::vector<std::string>{"オイル交換", "プラグ交換"}));
    QCOMPARE(f.text("作業内容2"), std::string("プラグ交換"));
    QCOMPARE(f.yen("作業工賃2"), 5600); // 0.8 h at 7000
    // After the search by code, the item master is left unfiltered.
    QVERIFY(!f.form->itemMaster().filtered());
    {
        // By class: only the class's names are offered; the second is chosen.
        QStringList offered;
        ModalAnswerer byClass([&](QDialog* d) {
            auto* classes = d->findChild<QComboBox*>("ClassCombo");
            // Two classes are offered, with ブレーキ at index 1.
            QCOMPARE(classes->count(), 2);
            emit classes->activated(1); // ブレーキ
            auto* names = d->findChild<QComboBox*>("NameCombo");
            for (int i = 0; i < names->count(); ++i)
                offered << names->itemText(i);
            emit names->activated(0);
            d->accept();
        });
        QTest::mouseDClick(f.box<QLabel>("Panel8Title3"), Qt::LeftButton);
        QTest::qWait(30);
        // Only the one ブレーキ item is offered, and its 1 hour gives 7000.
        QCOMPARE(offered, QStringList{q("パッド交換")});
    }
    QCOMPARE(f.text("作業内容3"), std::string("パッド交換"));
    QCOMPARE(f.yen("作業工賃3"), 7000);
    {
        // A code that matches nothing: Enter keeps the dialog open; closing it applies
        // nothing.
        ModalAnswerer noMatch([&](QDialog* d) {
            QWidget* code = d->findChild<QWidget*>("CodeEdit");
            // No item has code 9.
            QTest::keyClick(code, Qt::Key_9);
            QTest::keyClick(code, Qt::Key_Return);
            QVERIFY(d->isVisible());
            d->reject();
        });
        QTest::mouseDClick(f.box<QLabel>("Panel8Title4"), Qt::LeftButton);
        QTest::qWait(30);
    }
    QCOMPARE(f.text("作業内容4"), std::string());
    // Slot 4 received neither a name nor hours.
    QVERIFY(f.form->statements().isNull("時間4"));
}

void SettingsAndCalculationTest::scrollingShowsTheUpperSlots() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    f.form->statements().setText("作業内容21", "twenty-one");
    f.form->statements().setText("作業内容1", "one");
    QScrollBar* bar = f.form->itemScroll()->verticalScrollBar();
    // At 101, row 1 shows slot 21 and sits below row 20, while row 6 still shows slot 6.
    bar->setValue(101);
    auto* row1 = f.box<QComboBox>("DBLookupComboBox1");
    QCOMPARE(f.box<QLabel>("Panel8Title1")->text(), QString("21"));
    QCOMPARE(row1->currentText(), QString("twenty-one"));
    QCOMPARE(f.form->slotOfRow(1), 21);
    QCOMPARE(f.form->slotOfRow(6), 6);
    QVERIFY(row1->y() > f.box<QComboBox>("DBLookupComboBox20")->y());
    // What is typed into the moved row lands in slot 21.
    commit(row1, "x");
    QCOMPARE(f.text("作業内容21"), std::string("twenty-onex"));
    // Back at 100, row 1 shows slot 1 again, at the top.
    bar->setValue(100);
    QCOMPARE(f.box<QLabel>("Panel8Title1")->text(), QString("1"));
    QCOMPARE(row1->currentText(), QString("one"));
    QCOMPARE(row1->y(), 0);
}

void SettingsAndCalculationTest::scrollingWhileTypingLeavesTheBoxFirst() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    f.form->statements().setText("単価3", "500");
    auto* quantity = f.box<QLineEdit>("DBEditN3");
    quantity->setFocus();
    QTest::keyClicks(quantity, "2");
    // The wheel before the box is left: slot 3 is computed, then the rows move.
    QWidget* viewport = f.form->itemScroll()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // A downward wheel of -360, sent while DBEditN3 still has focus and its "2" has not been left.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QVERIFY(f.form->itemScroll()->verticalScrollBar()->value() > 100);
    // 2 × 500 = 1000 lands in slot 3 and in the parts total. Slot 23, which row 3 shows now, stays
    // empty.
    QCOMPARE(f.yen("部品代3"), 1000);
    QCOMPARE(f.yen("部品代合計"), 1000);
    QCOMPARE(f.form->slotOfRow(3), 23);
    QVERIFY(f.form->statements().isNull("部品代23"));
    // Hours typed in row 7 and the box left normally: a later scroll moves no focus.
    auto* hours = f.box<QLineEdit>("DBEditJ7");
    hours->setFocus();
    QTest::keyClicks(hours, "1");
    f.edit("氏名")->setFocus();
    // With no box mid-edit, scrolling leaves the focus in 氏名.
    f.form->itemScroll()->verticalScrollBar()->setValue(160);
    QVERIFY(f.edit("氏名")->hasFocus());
}

void SettingsAndCalculationTest::reservedSlotsAreCutOffAtTheBottom() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    {
        store::Table expense(*f.db, "ReExpense");
        for (int i = 1; i <= 5; ++i) { // two reserved slots: 35 and 34
            expense.append();
            expense.setText("項目名", "e" + std::to_string(i));
            expense.post();
        }
    }
    f.start();
    QScrollBar* bar = f.form->itemScroll()->verticalScrollBar();
    // At the bottom, row 13 shows slot 33 and row 14 is hidden, so no row reaches the reserved
    // slots 34 and 35.
    bar->setValue(bar->maximum());
    QCOMPARE(f.form->slotOfRow(13), 33);
    QVERIFY(f.box<QComboBox>("DBLookupComboBox13")->isVisible());
    QVERIFY(!f.box<QComboBox>("DBLookupComboBox14")->isVisible());
    // Ctrl+Insert on the last usable slot (33, in row 13 now): it is emptied, nothing moves.
    f.trigger("NavInsert");
    f.form->statements().setText("作業内容32", "32");
    f.form->statements().setText("作業内容33", "33");
    auto* row13 = f.box<QComboBox>("DBLookupComboBox13");
    row13->setFocus();
    // On the last usable slot, Ctrl+Insert only empties slot 33: slot 32 keeps its text, nothing
    // is pushed into 34, and row 15 stays hidden.
    QTest::keyClick(row13, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(f.text("作業内容33"), std::string());
    QCOMPARE(f.text("作業内容32"), std::string("32"));
    QVERIFY(f.form->statements().isNull("作業内容34"));
    QVERIFY(!f.box<QComboBox>("DBLookupComboBox15")->isVisible());
    auto* totals = f.box<QLineEdit>("PartsTotalEnd");
    QCOMPARE(totals->y(), 662);
    // PartsTotalEnd sits 20 pixels under row 13, right after the last usable row.
    QCOMPARE(totals->y(), f.box<QComboBox>("DBLookupComboBox13")->y() + 20);
}

QTEST_MAIN(SettingsAndCalculationTest)
#include "SettingsAndCalculationTest.moc"
