// The digit-length dialog: the length table in a grid, edited cell by cell; a row is
// saved when the grid leaves it and OK saves the row it stands on.

#include "app/FormFixture.h"
#include "common/ui/ButtonRow.h"
#include "print/ui/PrintFixture.h"
#include "print/ui/TInDTLenForm.h"
#include "store/Table.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace torvane;
using namespace test;

namespace {

// Two length sets, as saved before.
void addLengthSets(store::Database& db) {
    store::Table t(db, "ReqLen");
    for (int width : {10, 20}) {
        t.append();
        t.setInteger("氏名", width);
        t.setInteger("住所", width * 2);
        t.post();
    }
}

// The saved 氏名 widths of the length sets.
std::vector<sjis::Bytes> savedNames(store::Database& db) {
    store::Table t(db, "ReqLen");
    return t.columnTexts("氏名");
}

QPoint cell(QTableView* grid, int row, const char* field) {
    auto* model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(field)) {
            grid->scrollTo(model->index(row, c));
            return grid->visualRect(model->index(row, c)).center();
        }
    return {};
}

// Types a value into a cell: a double click opens its editor. Full-width text comes as
// the input method sends it.
void typeInCell(QTableView* grid, int row, const char* field, const char* keys) {
    const QPoint at = cell(grid, row, field);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    const QString text = QString::fromUtf8(keys);
    if (text.toLatin1() == QByteArray(keys))
        QTest::keyClicks(editor, keys);
    else
        commit(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid hands the text over once the event loop is back.
    QCoreApplication::processEvents();
}

} // namespace

class DigitLengthTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void gridEditsReachTheTableRowByRow();
    void cancelDropsTheRowNotYetLeft();
    void theWindowKeepsItsPlaceUnderItsOwnNames();
};

void DigitLengthTest::gridEditsReachTheTableRowByRow() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    addLengthSets(*f.db);
    f.start();
    ModalAnswerer answer(closing([&](QDialog* d) {
        auto* form = qobject_cast<TInDTLenForm*>(d);
        QTableView* grid = form->grid();
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->columnCount(), form->lengths().fieldCount());
        typeInCell(grid, 0, "氏名", "24");
        // Still on the row: not saved yet, but shown.
        QCOMPARE(savedNames(*f.db), (std::vector<sjis::Bytes>{"10", "20"}));
        QCOMPARE(
            grid->model()->data(grid->model()->index(0, grid->currentIndex().column())).toString(),
            QString("24"));
        // Leaving the row saves it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(grid, 1, "住所"));
        QCOMPARE(savedNames(*f.db), (std::vector<sjis::Bytes>{"24", "20"}));
        // OK saves the row it stands on, here typed as full-width digits.
        typeInCell(grid, 1, "氏名", "８");
        QTest::mouseClick(form->buttons()->ok(), Qt::LeftButton);
    }));
    f.trigger("DigitLengthItem");
    QCOMPARE(answer.seen, QStringList{"InDTLenForm"});
    QCOMPARE(savedNames(*f.db), (std::vector<sjis::Bytes>{"24", "8"}));
    store::Table t(*f.db, "ReqLen");
    QCOMPARE(t.integer("住所"), 20);
    QVERIFY(f.prompts.errors.empty());
}

void DigitLengthTest::cancelDropsTheRowNotYetLeft() {
    Fixture f;
    f.db = store::Database::open(f.dir / files::Database);
    addLengthSets(*f.db);
    f.start();
    ModalAnswerer answer(closing([&](QDialog* d) {
        auto* form = qobject_cast<TInDTLenForm*>(d);
        typeInCell(form->grid(), 1, "氏名", "99");
        QTest::mouseClick(form->buttons()->cancel(), Qt::LeftButton);
    }));
    f.trigger("DigitLengthItem");
    QCOMPARE(answer.seen.size(), 1);
    QCOMPARE(savedNames(*f.db), (std::vector<sjis::Bytes>{"10", "20"}));
    QVERIFY(!f.form->dialogs().digitLength->lengths().editing());

    // A number field takes no letters: said, and nothing changes.
    ModalAnswerer letters(closing([&](QDialog* d) {
        auto* form = qobject_cast<TInDTLenForm*>(d);
        typeInCell(form->grid(), 0, "住所", "ab");
        QTest::mouseClick(form->buttons()->ok(), Qt::LeftButton);
    }));
    f.trigger("DigitLengthItem");
    QCOMPARE(int(f.prompts.errors.size()), 1);
    store::Table t(*f.db, "ReqLen");
    QCOMPARE(t.integer("住所"), 20);
}

void DigitLengthTest::theWindowKeepsItsPlaceUnderItsOwnNames() {
    {
        QSettings s("Torvane", "Torvane");
        s.setValue("InDataLen Width", 555);
        s.setValue("InDataLen Height", 333);
    }
    Fixture f;
    f.start();
    TInDTLenForm* form = f.form->dialogs().digitLength;
    QCOMPARE(form->size(), QSize(555, 333));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The buttons follow every resize: at a third and two thirds, less 37 pixels.
    const ui::ButtonRow* row = form->buttons();
    for (int width : {555, 700}) {
        form->resize(width, 333);
        QCoreApplication::processEvents();
        QCOMPARE(row->width(), width);
        QCOMPARE(row->ok()->x(), width / 3 - 37);
        QCOMPARE(row->cancel()->x(), width * 2 / 3 - 37);
    }
    form->hide();
    f.form.reset();
    QSettings s("Torvane", "Torvane");
    QCOMPARE(s.value("InDataLen Width").toInt(), 700);
}

QTEST_MAIN(DigitLengthTest)
#include "DigitLengthTest.moc"
