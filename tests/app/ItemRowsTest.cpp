// The item area as a clerk uses it: every slot within reach at any window size, the mouse
// wheel, names typed by hand or through the input method, and the keypad's Enter.

#include "FormFixture.h"
#include "statement/RowPaging.h"
#include "statement/StatementRecord.h"
#include "store/Table.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <optional>
#include <set>

using namespace torvane;
using namespace test;

namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QComboBox* nameBox(const Fixture& f, int row) {
    return f.form->findChild<QComboBox*>(QString("DBLookupComboBox%1").arg(row));
}

// One notch of the mouse wheel (downwards) with the pointer resting on `widget`: the
// event goes to the innermost widget under the pointer and travels up from there, as the
// window system delivers it.
void wheelOver(QWidget* widget, int notches = 1, std::optional<QPoint> at = {}) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at.value_or(widget->rect().center()));
    QWidget* target = window->childAt(inWindow);
    QVERIFY(target);
    const QPointF local = target->mapFrom(window, inWindow);
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(target, &wheel);
}

// An item master of three names, the first one the most used.
void addItems(Fixture& f) {
    f.db = store::Database::open(f.dir / files::Database);
    store::Table master(*f.db, "ReqItem");
    const struct {
        const char* name;
        int uses;
        const char* hours;
        const char* price;
    } items[] = {
        {"ATF", 9, "0.6", "1500"}, {"オイル交換", 5, "0.5", "3000"}, {"洗車", 0, "1", "0"}};
    for (const auto& i : items) {
        master.append();
        master.setText("項目名", sjis::lit(i.name));
        master.setInteger("引用回数", i.uses);
        master.setInteger("在庫数", 10);
        master.setText("時間1", i.hours);
        master.setText("単価1", i.price);
        master.post();
    }
}

// 引用回数 and 在庫数 of every item, in the master's order.
std::vector<std::pair<int64_t, int64_t>> usesAndStock(Fixture& f) {
    store::Table master(*f.db, "ReqItem");
    std::vector<std::pair<int64_t, int64_t>> out;
    for (master.first(); !master.eof(); master.next())
        out.emplace_back(master.integer("引用回数"), master.integer("在庫数"));
    return out;
}

} // namespace

class ItemRowsTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void everySlotIsWithinReachAtEverySize_data();
    void everySlotIsWithinReachAtEverySize();
    void theWheelNeverPicksFromADropDown();
    void aTypedNameIsOnlyText();
    void keypadEnterMovesOnAndComputes();
    void inputMethodTextMarksTheRowGroup();
};

void ItemRowsTest::everySlotIsWithinReachAtEverySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("expenseRecords");
    QTest::newRow("smallest") << QSize() << 0;
    QTest::newRow("default") << QSize(1000, 740) << 0;
    QTest::newRow("maximized 1280x1024") << QSize(1280, 1024) << 5;
    QTest::newRow("full hd") << QSize(1920, 1080) << 0;
}

void ItemRowsTest::everySlotIsWithinReachAtEverySize() {
    QFETCH(QSize, size);
    QFETCH(int, expenseRecords);
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    {
        store::Table expense(*f.db, "ReExpense");
        for (int i = 1; i <= expenseRecords; ++i) {
            expense.append();
            expense.setText("項目名", "e" + std::to_string(i));
            expense.post();
        }
        // A statement with a name in every slot, the slot's number.
        store::Table t(*f.db, "Request");
        t.append();
        for (int s = 1; s <= 35; ++s)
            t.setText(statement::slotFieldName(statement::SlotField::Name, s), std::to_string(s));
        t.setInteger("請求額", 0);
        t.post();
    }
    f.start();
    if (!size.isValid())
        size = f.form->minimumSizeHint().expandedTo(QSize(648, 0));
    f.form->resize(size);
    QTest::qWait(20);
    const int last = statement::usableSlots(f.form->expenseSlotCount());

    QScrollBar* bar = f.form->itemScroll()->verticalScrollBar();
    QWidget* viewport = f.form->itemScroll()->viewport();
    QWidget* totals = f.box<QWidget>("PartsTotalEnd");
    std::set<int> seen;
    for (int p = 0; p <= bar->maximum() + 4; p += 5) {
        bar->setValue(std::min(p, bar->maximum()));
        for (int r = 1; r <= statement::RowCount; ++r) {
            QComboBox* name = nameBox(f, r);
            const QRect onScreen(name->mapTo(viewport, QPoint(0, 0)), name->size());
            if (!name->isVisible() || !viewport->rect().contains(onScreen))
                continue;
            // A row shows its slot, bound to the slot's fields, above the totals.
            const int slot = f.form->slotOfRow(r);
            QCOMPARE(name->currentText(), QString::number(slot));
            QVERIFY2(slot <= last, qPrintable(QString("slot %1 shown").arg(slot)));
            QVERIFY(name->y() + name->height() <= totals->y());
            seen.insert(slot);
        }
    }
    for (int s = 1; s <= last; ++s)
        QVERIFY2(seen.count(s), qPrintable(QString("slot %1 never within reach").arg(s)));
}

void ItemRowsTest::theWheelNeverPicksFromADropDown() {
    Fixture f;
    addItems(f);
    put(f.dir / files::Title, sjis::lit("請求書\r\n見積書\r\n"));
    put(f.dir / files::Filter1, sjis::lit("全て\r\n軽\r\n"));
    put(f.dir / files::Filter2, sjis::lit("全て\r\n種別\r\n"));
    put(f.dir / files::Filter3, sjis::lit("全て\r\n軽\r\n"));
    f.addStatements({{"山田", 0}});
    f.start();
    const auto before = usesAndStock(f);
    QScrollBar* bar = f.form->itemScroll()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);

    // Over an empty row's name: the area scrolls, the row stays empty.
    f.edit("氏名")->setFocus();
    wheelOver(nameBox(f, 5));
    QVERIFY(bar->value() > 0);
    const int scrolled = bar->value();
    // On the drop-down's arrow, twenty notches as when scrolling through the area.
    for (int n = 0; n < 20; ++n)
        wheelOver(nameBox(f, 18), 1, QPoint(nameBox(f, 18)->width() - 4, 8));
    QVERIFY(bar->value() > scrolled);
    for (int s = 1; s <= 35; ++s)
        QVERIFY(
            f.form->statements().isNull(statement::slotFieldName(statement::SlotField::Name, s)));
    // Over a drop-down that has the focus: the same.
    nameBox(f, 17)->setFocus();
    wheelOver(nameBox(f, 17), 3);
    QCOMPARE(nameBox(f, 17)->currentText(), QString());
    // Over the other drop-downs of the window: nothing changes.
    auto* title = f.box<QComboBox>("タイトル");
    QCOMPARE(title->count(), 2);
    wheelOver(title, -1);
    wheelOver(title, 1, QPoint(title->width() - 4, 8));
    auto* entries = f.box<QComboBox>("FilterComboBox");
    QVERIFY(entries->isVisible());
    wheelOver(entries, 1);
    QCOMPARE(entries->currentIndex(), 0);
    QCOMPARE(f.form->countText(), QString("1"));

    QVERIFY(f.form->statements().isNull("タイトル"));
    QVERIFY(!f.form->statements().editing());
    QCOMPARE(usesAndStock(f), before);
}

void ItemRowsTest::aTypedNameIsOnlyText() {
    Fixture f;
    addItems(f);
    f.start();
    const auto before = usesAndStock(f);
    f.trigger("NavInsert");
    auto* hours = f.box<QLineEdit>("DBEditJ1");
    hours->setFocus();
    QTest::keyClicks(hours, "2");
    auto* price = f.box<QLineEdit>("DBEditT1");
    price->setFocus();
    QTest::keyClicks(price, "300");
    // The exact name of an item, typed through the input method, then the box left; and
    // once more with Enter, plain and on the keypad.
    QComboBox* name = nameBox(f, 1);
    commit(name, q("オイル交換"));
    f.edit("氏名")->setFocus();
    for (auto modifier : {Qt::NoModifier, Qt::KeypadModifier}) {
        name->lineEdit()->selectAll();
        commit(name, q("オイル交換"));
        QTest::keyClick(name->lineEdit(), Qt::Key_Enter, modifier);
    }
    QCOMPARE(f.text("作業内容1"), std::string("オイル交換"));
    QCOMPARE(f.text("時間1"), std::string("2"));
    QCOMPARE(f.text("単価1"), std::string("300"));
    QCOMPARE(usesAndStock(f), before);
    // A pick in the open list does apply the item.
    name->setFocus();
    name->showPopup();
    QAbstractItemView* list = name->view();
    QTRY_VERIFY(list->isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a click too soon is ignored
    const QRect atf = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, atf.center());
    QCOMPARE(f.text("作業内容1"), std::string("ATF"));
    QCOMPARE(f.text("単価1"), std::string("1500"));
    QCOMPARE(usesAndStock(f).front().first, before.front().first + 1);
}

void ItemRowsTest::keypadEnterMovesOnAndComputes() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    auto* price = f.box<QLineEdit>("DBEditT2");
    price->setFocus();
    QTest::keyClicks(price, "500");
    QTest::keyClick(price, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!price->hasFocus());
    auto* quantity = f.box<QLineEdit>("DBEditN2");
    quantity->setFocus();
    QTest::keyClicks(quantity, "3");
    QTest::keyClick(quantity, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!quantity->hasFocus());
    QCOMPARE(f.yen("部品代2"), 1500);
    QCOMPARE(f.yen("部品代合計"), 1500);
}

void ItemRowsTest::inputMethodTextMarksTheRowGroup() {
    Fixture f;
    f.start();
    f.trigger("NavInsert");
    QComboBox* row3 = nameBox(f, 3);
    // A name that arrives through the input method alone, no key pressed.
    commit(row3, q("ブレーキ調整"));
    QVERIFY(row3->hasFocus());
    f.form->itemScroll()->verticalScrollBar()->setValue(150);
    // The row was left before it moved on to slot 23.
    QVERIFY(!row3->hasFocus());
    QCOMPARE(f.form->slotOfRow(3), 23);
    QCOMPARE(f.text("作業内容3"), std::string("ブレーキ調整"));
    QVERIFY(f.form->statements().isNull("作業内容23"));
}

QTEST_MAIN(ItemRowsTest)
#include "ItemRowsTest.moc"
