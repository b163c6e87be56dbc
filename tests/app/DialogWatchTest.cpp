// What every dialog gets from the program's setup: Qt's own texts in Japanese, room for
// its title, and Caps Lock off while a file dialog is open.

#include "app/DialogWatch.h"
#include "app/AppSetup.h"
#include "app/Keyboard.h"
#include "statement/ui/DiscountDialogsUi.h"

#include "FormFixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QVBoxLayout>

using namespace torvane;
using namespace test;

class DialogWatchTest : public QObject {
    Q_OBJECT
    DialogWatch* watch_ = nullptr;

private slots:
    void initTestCase() {
        watch_ = new DialogWatch(qApp);
        qApp->installEventFilter(watch_);
    }
    void cleanup() { keyboard::setCapsLockDevice({}); }
    void qtTextsAreJapanese();
    void dialogsOpenWideEnoughForTheirTitles();
    void capsLockIsOffWhileAFileDialogIsOpen();
};

void DialogWatchTest::qtTextsAreJapanese() {
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    if (!QFile::exists(file))
        QSKIP(qPrintable(file + " is not installed (package qt6-translations-l10n)"));
    QVERIFY(application::loadQtTranslations());
    // The boxes' right-click menu and the file dialog.
    const struct {
        const char* context;
        const char* text;
    } texts[] = {{"QLineEdit", "&Copy"},
                 {"QLineEdit", "&Paste"},
                 {"QFileDialog", "Look in:"},
                 {"QFileDialog", "&Open"}};
    for (const auto& t : texts) {
        const QString shown = QCoreApplication::translate(t.context, t.text);
        QVERIFY2(shown != QString::fromUtf8(t.text), t.text);
        QVERIFY2(
            std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() >= 0x3000; }),
            qPrintable(shown));
    }
}

void DialogWatchTest::dialogsOpenWideEnoughForTheirTitles() {
    TServDlg service;
    TSpServDlg special;
    QDialog small;
    small.setWindowTitle(QString::fromUtf8("コード入力または作業・部品名の選択"));
    (new QVBoxLayout(&small))->addWidget(new QLabel("OK"));
    for (QDialog* d : std::initializer_list<QDialog*>{&service, &special, &small}) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QString title = d->windowTitle();
        // The title's text, and beside it the window's icon and three buttons.
        QVERIFY2(d->width() >= DialogWatch::titleWidth(d), qPrintable(title));
        QVERIFY2(d->width() > d->fontMetrics().horizontalAdvance(title) + 100, qPrintable(title));
        d->hide();
    }
}

void DialogWatchTest::capsLockIsOffWhileAFileDialogIsOpen() {
    const struct Case {
        std::optional<bool> before;
        std::vector<bool> whileOpen, afterwards;
    } cases[] = {
        {true, {false}, {false, true}},         // the program's own state: on again afterwards
        {false, {false}, {false, false}},       // switched off by the user: stays off
        {std::nullopt, {false}, {false, true}}, // not readable: the program keeps it on
    };
    for (const Case& c : cases) {
        std::vector<bool> writes;
        keyboard::setCapsLockDevice(
            {[&] { return c.before; }, [&](bool on) { writes.push_back(on); }});
        std::vector<bool> seenWhileOpen;
        QFileDialog dialog(nullptr, QString::fromUtf8("開く"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ModalAnswerer cancel([&](QDialog* d) {
            seenWhileOpen = writes;
            auto* buttons = d->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(seenWhileOpen, c.whileOpen);
        QCOMPARE(writes, c.afterwards);
    }
    // Other dialogs leave it alone.
    std::vector<bool> writes;
    keyboard::setCapsLockDevice({[] { return true; }, [&](bool on) { writes.push_back(on); }});
    TServDlg other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.hide();
    QVERIFY(writes.empty());
}

QTEST_MAIN(DialogWatchTest)
#include "DialogWatchTest.moc"
