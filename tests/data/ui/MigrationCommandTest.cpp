// ﾌｧｲﾙ → 旧データの取込 as the workshop uses it on its first day: the old folder and a new
// one chosen, the report shown and closed; a second import into that folder refused.

#include "data/ui/MigrationCommand.h"
#include "app/FormFixture.h"
#include "data/ParadoxFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace torvane;
using ::test::Fixture;
using ::test::isolateSettingsStore;
namespace px = torvane::test;

namespace {

QString path(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Clicks ﾌｧｲﾙ in the menu bar, then 旧データの取込 in the menu that opens.
void clickMigrate(TRequestDataForm& form) {
    QMenuBar* bar = form.menuBar();
    QAction* fileMenu = bar->actions().front();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
    QMenu* menu = fileMenu->menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* item = menu->findChild<QAction*>("MigrateItem");
    QVERIFY(item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

class MigrationCommandTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void theOldTablesComeInAndTheReportIsShownThenASecondRunIsRefused();
};

void MigrationCommandTest::theOldTablesComeInAndTheReportIsShownThenASecondRunIsRefused() {
    TempDir old;
    TempDir target;
    px::writeParadoxTable(old / "Request.DB",
                          {px::pxText("作成日"), px::pxText("氏名"), px::pxLong("請求額")},
                          {{sjis::lit("令和０６年０１月０５日"), sjis::lit("佐藤"), 1000L},
                           {sjis::lit("平成３１年０５月０７日"), sjis::lit("加藤"), 2000L}});
    Fixture f;
    f.start();
    data_ui::MigrationCommand* command = f.form->migrationCommand();
    std::vector<QString> chosen = {path(old.path()), path(target.path())};
    command->setFolderChooser([&chosen](const QString&, const QString&) {
        QString next = chosen.front();
        chosen.erase(chosen.begin());
        return next;
    });
    f.prompts.answers = {Prompts::Answer::No}; // not the data directory of the next start
    clickMigrate(*f.form);
    QTRY_VERIFY(command->reportWindow()->isVisible());
    const QString report = command->reportWindow()->text();
    QVERIFY2(report.contains(QString::fromUtf8("Request.DB → Request: 読込 2 件、取込 2 件")),
             qPrintable(report));
    QVERIFY(report.contains(QString::fromUtf8("令和に直した日付: 1 件")));
    QVERIFY(std::filesystem::exists(target / "移行記録.txt"));
    QCOMPARE(f.prompts.asked.size(), size_t(1));
    QVERIFY(f.prompts.errors.empty());

    auto* close = command->reportWindow()->findChild<QPushButton*>("CloseButton");
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!command->reportWindow()->isVisible());

    // Into the same folder again: refused, and said so.
    chosen = {path(old.path()), path(target.path())};
    clickMigrate(*f.form);
    QTRY_COMPARE(f.prompts.errors.size(), size_t(1));
    QVERIFY2(f.prompts.errors[0].find("明細書が既に 2 件") != std::string::npos,
             f.prompts.errors[0].c_str());
    QVERIFY(!command->reportWindow()->isVisible());
}

QTEST_MAIN(MigrationCommandTest)
#include "MigrationCommandTest.moc"
