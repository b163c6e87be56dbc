/*
 * Tests the postal-code window. It shows PostData in a two-column grid, converts a Request
 * record's code to an address or its address to a code in a modal run answered by ModalAnswerer,
 * lays its buttons out by width, loads a new file and stores its geometry. Each slot gets a fresh
 * folder, prompts and database in init, and cleanup drops them in reverse order. fillPostData
 * imports five rows with the national column numbers. newStatement posts the one record whose code
 * and address drive each conversion.
 */
#include "input/ui/TPostForm.h"

#include "common/Sjis.h"
#include "input/PostalImport.h"
#include "store/Database.h"
#include "store/Table.h"

#include "PostalFixture.h"
#include "app/FormFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace torvane;
using sjis::lit;

namespace {

// Unwraps the conversion result with `*`, so it assumes the CP932 bytes convert.
std::string utf8(const sjis::Bytes& cp932) {
    return *sjis::toUtf8(cp932);
}

} // namespace

class PostDataFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::Table> statement;

    // Five areas of two cities, as the import stores them.
    void fillPostData() {
        test::writeFile(
            *dir / "five.csv",
            test::crlfLines({
                test::postalLine("0600000", "北海道", "札幌市中央区", "以下に掲載がない場合"),
                test::postalLine("0640941", "北海道", "札幌市中央区", "旭ケ丘"),
                test::postalLine("0600042", "北海道", "札幌市中央区", "大通西（１～１９丁目）"),
                test::postalLine("0200000", "岩手県", "盛岡市", "以下に掲載がない場合"),
                test::postalLine("0200020", "岩手県", "盛岡市", "本町"),
            }));
        // Column 3 is the code and columns 7, 8 and 9 are the address parts. The 以下に掲載がない場合 rows
        // keep only prefecture and city, as the import tests show.
        input::importPostData(*db, *dir / "five.csv", {3, {7, 8, 9}});
    }

    // The record is posted, so each conversion starts from a stored record and not from one being
    // edited.
    void newStatement(const char* code, const char* address) {
        statement = std::make_unique<store::Table>(*db, "Request");
        statement->append();
        statement->setInteger("項番", 1);
        statement->setText("郵便番号", lit(code));
        statement->setText("住所", lit(address));
        statement->post();
    }

    // Each call builds a new window on the same folder, database and prompts. positionIsRemembered
    // relies on this to read the stored size back.
    std::unique_ptr<TPostForm> form() {
        return std::make_unique<TPostForm>(dir->path(), *db, *prompts);
    }

    static void click(QDialog* d, const char* button) {
        QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
    }

private slots:
    // Runs before each slot, so every test starts with an empty database and its own settings
    // store in a new folder.
    void init() {
        dir = std::make_unique<TempDir>();
        test::isolateSettingsStore(*dir);
        prompts = std::make_unique<ScriptedPrompts>();
        db = store::Database::open(*dir / "ZEDAVIZ.db");
    }
    // Reverse order of dependence: the Table goes before the Database it uses, and the Database
    // before the folder that holds its file.
    void cleanup() {
        statement.reset();
        db.reset();
        prompts.reset();
        dir.reset();
    }

    void showsTheTableWithItsCaptionAndButtons();
    void codeWithoutRowOpensAtTheFirstRow();
    void okStoresTheAddressOfTheChosenRow();
    void unknownAddressShowsTheSearchBar();
    void knownAddressOpensAtItsRow();
    void addressSearchWithoutMatchGoesToTheFirstRow();
    void emptyTableStoresEmptyText();
    void buttonsFollowTheWidth();
    void importReplacesTheRowsAndReportsFileErrors();
    void importWithoutColumnFileAsksBeforeReplacingTheRows();
    void positionIsRemembered();
};

void PostDataFormTest::showsTheTableWithItsCaptionAndButtons() {
    fillPostData();
    auto f = form();
    QCOMPARE(f->windowTitle(), QStringLiteral("郵便番号変換"));
    QCOMPARE(f->grid()->model()->rowCount(), 5);
    QCOMPARE(f->grid()->model()->columnCount(), 2);
    QCOMPARE(f->grid()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("郵便番号７桁"));
    QCOMPARE(f->grid()->model()->index(4, 1).data().toString(), QStringLiteral("岩手県盛岡市本町"));
    QCOMPARE(f->findChild<QPushButton*>("okButton")->text(), QStringLiteral("OK(&Y)"));
    QCOMPARE(f->findChild<QPushButton*>("cancelButton")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    auto* load = f->findChild<QPushButton*>("loadButton");
    QCOMPARE(load->text(), QStringLiteral("データ読込"));
    QCOMPARE(load->toolTip(), QStringLiteral("運輸省のデータ読込"));
    QCOMPARE(f->findChild<QPushButton*>("searchButton")->text(), QStringLiteral("住所検索"));
    QVERIFY(f->findChild<QWidget*>("searchBar")->isHidden());
}

void PostDataFormTest::codeWithoutRowOpensAtTheFirstRow() {
    fillPostData();
    newStatement("9990000", "どこか");
    auto f = form();
    // Record 4 is made current first. Code 9990000 matches no row, so the dialog still opens at
    // record 1, grid row 0. Cancel returns false, starts no edit and leaves the address unchanged.
    f->postData().setRecNo(4);
    int recNo = 0, gridRow = -1;
    test::ModalAnswerer answer([&](QDialog* d) {
        recNo = f->postData().recNo();
        gridRow = f->grid()->currentIndex().row();
        click(d, "cancelButton");
    });
    QVERIFY(!f->codeToAddress(*statement));
    QCOMPARE(recNo, 1);
    QCOMPARE(gridRow, 0);
    QVERIFY(!statement->editing());
    QCOMPARE(utf8(statement->text("住所")), std::string("どこか"));
}

void PostDataFormTest::okStoresTheAddressOfTheChosenRow() {
    fillPostData();
    // 06409 is a prefix of 0640941, the second row, so the dialog opens at record 2. OK leaves the
    // record in edit mode with that row's address, and the caller posts it.
    newStatement("06409", "");
    auto f = form();
    int recNo = 0;
    test::ModalAnswerer answer([&](QDialog* d) {
        recNo = f->postData().recNo();
        click(d, "okButton");
    });
    QVERIFY(f->codeToAddress(*statement));
    QCOMPARE(recNo, 2);
    QVERIFY(statement->editing());
    QCOMPARE(utf8(statement->text("住所")), std::string("北海道札幌市中央区旭ケ丘"));
    statement->post();

    // A row picked in the grid is the one taken.
    test::ModalAnswerer pick([&](QDialog* d) {
        // Grid row 4 is the fifth record. OK takes the current grid row, not the row the code
        // found.
        f->grid()->setCurrentIndex(f->grid()->model()->index(4, 0));
        click(d, "okButton");
    });
    QVERIFY(f->codeToAddress(*statement));
    QCOMPARE(utf8(statement->text("住所")), std::string("岩手県盛岡市本町"));
}

void PostDataFormTest::unknownAddressShowsTheSearchBar() {
    fillPostData();
    // The address matches no row, so the dialog opens at record 1 with the search bar shown and
    // filled with that address. Searching 岩手県盛岡市本 lands on record 5, whose code 0200020 OK writes.
    // The bar is hidden again after the dialog closes.
    newStatement("", "岩手県盛岡市本町３丁目");
    auto f = form();
    bool barShown = false;
    QString searchText;
    int recNo = 0, afterSearch = 0;
    test::ModalAnswerer answer([&](QDialog* d) {
        barShown = d->findChild<QWidget*>("searchBar")->isVisible();
        auto* edit = d->findChild<QLineEdit*>("searchEdit");
        searchText = edit->text();
        recNo = f->postData().recNo();
        edit->setText(QStringLiteral("岩手県盛岡市本"));
        click(d, "searchButton");
        afterSearch = f->postData().recNo();
        click(d, "okButton");
    });
    QVERIFY(f->addressToCode(*statement));
    QVERIFY(barShown);
    QCOMPARE(searchText, QStringLiteral("岩手県盛岡市本町３丁目"));
    QCOMPARE(recNo, 1);
    QCOMPARE(afterSearch, 5);
    QCOMPARE(statement->text("郵便番号"), "0200020");
    QVERIFY(f->findChild<QWidget*>("searchBar")->isHidden());
}

void PostDataFormTest::knownAddressOpensAtItsRow() {
    fillPostData();
    newStatement("", "北海道札幌市中央区大通西");
    auto f = form();
    bool barShown = true;
    int gridRow = -1;
    test::ModalAnswerer answer([&](QDialog* d) {
        barShown = d->findChild<QWidget*>("searchBar")->isVisible();
        gridRow = f->grid()->currentIndex().row();
        click(d, "okButton");
    });
    QVERIFY(f->addressToCode(*statement));
    QVERIFY(!barShown);
    // An address equal to a row's address opens on that row, grid row 2, with no search bar.
    QCOMPARE(gridRow, 2);
    QCOMPARE(statement->text("郵便番号"), "0600042");

    // Cancel leaves the statement as it was.
    statement->post();
    // The record is posted first, so editing() being false after Cancel shows that Cancel started
    // no edit.
    test::ModalAnswerer cancel([&](QDialog* d) { click(d, "cancelButton"); });
    QVERIFY(!f->addressToCode(*statement));
    QVERIFY(!statement->editing());
    QCOMPARE(statement->text("郵便番号"), "0600042");
}

void PostDataFormTest::addressSearchWithoutMatchGoesToTheFirstRow() {
    fillPostData();
    auto f = form();
    // 岩手県 first matches record 4, the 0200000 row. 沖縄県 matches nothing and goes back to record 1.
    // The grid row is always the record number minus one here.
    f->showSearchBar(QStringLiteral("岩手県"));
    f->searchAddress();
    QCOMPARE(f->postData().recNo(), 4);
    QCOMPARE(f->grid()->currentIndex().row(), 3);
    f->findChild<QLineEdit*>("searchEdit")->setText(QStringLiteral("沖縄県"));
    f->searchAddress();
    QCOMPARE(f->postData().recNo(), 1);
    QCOMPARE(f->grid()->currentIndex().row(), 0);
}

void PostDataFormTest::emptyTableStoresEmptyText() {
    // With no PostData rows the grid is empty. OK still returns true and writes an empty address,
    // then an empty code.
    newStatement("0600042", "北海道");
    auto f = form();
    QCOMPARE(f->grid()->model()->rowCount(), 0);
    {
        test::ModalAnswerer answer([&](QDialog* d) { click(d, "okButton"); });
        QVERIFY(f->codeToAddress(*statement));
        QCOMPARE(statement->text("住所"), "");
    }
    statement->post();
    test::ModalAnswerer answer([&](QDialog* d) { click(d, "okButton"); });
    QVERIFY(f->addressToCode(*statement));
    QCOMPARE(statement->text("郵便番号"), "");
}

void PostDataFormTest::buttonsFollowTheWidth() {
    auto f = form();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    struct Case {
        int width;
        int ok, cancel, load;
    };
    // Each case gives a window width and the expected left edge of the three buttons. The gap
    // between them is about a quarter of the width: 150 at 600, 200 at 801 and 101 at 403.
    for (const Case& c :
         {Case{600, 113, 263, 413}, Case{801, 163, 363, 563}, Case{403, 63, 164, 265}}) {
        f->resize(c.width, 300);
        QTest::qWait(10);
        QCOMPARE(f->width(), c.width);
        auto left = [&](const char* name) {
            auto* b = f->findChild<QPushButton*>(name);
            return b->mapTo(f.get(), QPoint(0, 0)).x();
        };
        QCOMPARE(left("okButton"), c.ok);
        QCOMPARE(left("cancelButton"), c.cancel);
        QCOMPARE(left("loadButton"), c.load);
        // At the bottom of the window.
        auto* ok = f->findChild<QPushButton*>("okButton");
        // The OK button lies inside the window, and its top is within 45 pixels of the bottom
        // edge.
        QVERIFY(ok->mapTo(f.get(), QPoint(0, ok->height())).y() <= f->height());
        QVERIFY(ok->mapTo(f.get(), QPoint(0, 0)).y() > f->height() - 45);
    }
}

void PostDataFormTest::importReplacesTheRowsAndReportsFileErrors() {
    fillPostData();
    // One number per CRLF line: code column 3, then address columns 7, 8 and 9.
    test::writeFile(*dir / "PostData.INI", "3\r\n7\r\n8\r\n9\r\n");
    test::writeFile(
        *dir / "two.csv",
        test::crlfLines({
            test::postalLine("9071800", "沖縄県", "八重山郡与那国町", "以下に掲載がない場合"),
            test::postalLine("9071801", "沖縄県", "八重山郡与那国町", "与那国"),
        }));
    auto f = form();
    std::filesystem::path chosen = *dir / "two.csv";
    // chooseFile stands in for the file dialog and returns whatever `chosen` holds at the click.
    f->chooseFile = [&] { return chosen; };
    // Record 3 is current before the load, and the load returns the position to record 1.
    f->postData().setRecNo(3);
    click(f.get(), "loadButton");
    QVERIFY(prompts->errors.empty());
    QCOMPARE(f->grid()->model()->rowCount(), 2);
    QCOMPARE(f->postData().recNo(), 1);
    QCOMPARE(f->grid()->model()->index(1, 1).data().toString(),
             QStringLiteral("沖縄県八重山郡与那国町与那国"));

    // A file that cannot be read: the message, and the rows as they were.
    std::filesystem::create_directory(*dir / "folder.csv");
    chosen = *dir / "folder.csv";
    click(f.get(), "loadButton");
    QCOMPARE(prompts->errors.size(), size_t(1));
    QCOMPARE(f->grid()->model()->rowCount(), 2);
    QCOMPARE(utf8(f->postData().text("郵便番号７桁")), std::string("9071800"));

    // No file chosen: nothing happens.
    chosen.clear();
    click(f.get(), "loadButton");
    QCOMPARE(prompts->errors.size(), size_t(1));
    QCOMPARE(f->grid()->model()->rowCount(), 2);
}

void PostDataFormTest::importWithoutColumnFileAsksBeforeReplacingTheRows() {
    fillPostData();
    // No PostData.INI: every column is 0, so no row would have a code or an address.
    test::writeFile(*dir / "two.csv",
                    test::crlfLines({
                        test::postalLine("9071801", "沖縄県", "八重山郡与那国町", "与那国"),
                        test::postalLine("9071802", "沖縄県", "八重山郡与那国町", "祖納"),
                    }));
    auto f = form();
    f->chooseFile = [&] { return *dir / "two.csv"; };
    // The one scripted No refuses the import. The five rows stay, no error is shown, and the
    // override cursor is cleared on this path too.
    prompts->answers = {Prompts::Answer::No};
    click(f.get(), "loadButton");
    QCOMPARE(prompts->asked,
             std::vector<std::string>{
                 "郵便番号と住所が空です。PostData.INI の列番号を確認してください。続けますか？"});
    QVERIFY(prompts->errors.empty());
    QCOMPARE(f->grid()->model()->rowCount(), 5);
    QCOMPARE(f->grid()->model()->index(4, 1).data().toString(), QStringLiteral("岩手県盛岡市本町"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    prompts->answers = {Prompts::Answer::Yes};
    click(f.get(), "loadButton");
    QCOMPARE(prompts->asked.size(), size_t(2));
    QCOMPARE(f->grid()->model()->rowCount(), 2);
    // Answering Yes replaces the rows with two that have an empty code and address.
    QCOMPARE(f->grid()->model()->index(1, 1).data().toString(), QString());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void PostDataFormTest::positionIsRemembered() {
    {
        auto f = form();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->resize(520, 360);
        f->move(40, 50);
        QTest::qWait(10);
    }
    // The window in the block above is destroyed before this read. By then its size is stored
    // under these keys, along with the position keys.
    QSettings s("Torvane", "Torvane");
    QCOMPARE(s.value("PostWidth").toInt(), 520);
    QCOMPARE(s.value("PostHeight").toInt(), 360);
    QVERIFY(s.contains("PostPosX"));
    QVERIFY(s.contains("PostPosY"));
    // A new window takes the stored size.
    auto again = form();
    QCOMPARE(again->size(), QSize(520, 360));
}

QTEST_MAIN(PostDataFormTest)
#include "PostDataFormTest.moc"
