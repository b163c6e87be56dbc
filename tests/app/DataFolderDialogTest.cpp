// 「データの保存先を選んでください」 as a user answers it: the proposed folder made by OK,
// a folder typed by hand, a relative one refused, cancel.

#include "app/DataFolderDialog.h"
#include "FormFixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace torvane;
using namespace test;

class DataFolderDialogTest : public QObject {
    Q_OBJECT

private slots:
    void okMakesTheProposedFolder();
    void aTypedFolderIsTakenAndARelativeOneRefused();
    void cancelGivesNothing();
};

void DataFolderDialogTest::okMakesTheProposedFolder() {
    TempDir home;
    const auto proposed = home / "Torvane";
    // ModalAnswerer polls for the modal dialog that ask opens and clicks its OK button, so the
    // blocking call returns without a user.
    ModalAnswerer ok([](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    // ask gives back the proposed folder only when OK was pressed, and that folder must then exist
    // on disk.
    QCOMPARE(DataFolderDialog::ask(proposed), std::optional(proposed));
    QVERIFY(std::filesystem::is_directory(proposed));
}

void DataFolderDialogTest::aTypedFolderIsTakenAndARelativeOneRefused() {
    TempDir home;
    DataFolderDialog d(home / "Torvane");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QStringList warnings;
    // Each warning box is recorded and then closed with Return, so a refused folder leaves the
    // dialog itself open.
    ModalAnswerer answer([&](QDialog* box) {
        warnings << qobject_cast<QMessageBox*>(box)->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    d.FolderEdit->selectAll();
    QTest::keyClicks(d.FolderEdit, "shop");
    // Keypad Enter on the relative text "shop" must raise exactly one warning, about starting with
    // /, and the dialog must stay shown.
    QTest::keyClick(d.FolderEdit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings[0].contains(QString::fromUtf8("/ から始まる")));
    QVERIFY(d.isVisible());

    d.FolderEdit->selectAll();
    // An absolute path with non-ASCII parts is committed as an input method would. OK must then
    // create its nested folders and leave the proposed folder uncreated.
    commit(d.FolderEdit, QString::fromStdString((home / "整備/データ").string()));
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.folder(), home / "整備/データ");
    QVERIFY(std::filesystem::is_directory(home / "整備/データ"));
    QVERIFY(!std::filesystem::exists(home / "Torvane"));
}

void DataFolderDialogTest::cancelGivesNothing() {
    TempDir home;
    // Escape on the dialog that ask opens must give nullopt and create no folder.
    ModalAnswerer cancel([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QCOMPARE(DataFolderDialog::ask(home / "Torvane"), std::nullopt);
    QVERIFY(!std::filesystem::exists(home / "Torvane"));
}

QTEST_MAIN(DataFolderDialogTest)
#include "DataFolderDialogTest.moc"
