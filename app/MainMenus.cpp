/*
 * Builds the main window's menu bar and connects the help menu. add() makes each entry named, with
 * its caption and shortcut, disabled unless asked otherwise. buildMainMenus returns the entries
 * the window needs to reach directly; the window finds the rest by name. helpFile chooses the data
 * directory's help file over the installed manual, and connectHelpMenu opens whichever exists each
 * time 目次 is chosen, or reports both paths when neither does.
 */
#include "app/MainMenus.h"

#include "app/TVersionDlg.h"
#include "common/Prompts.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "listing/ListSelection.h"
#include "settings/Workshop.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace torvane {
namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The object name is how findChild finds the entry later. Entries stay disabled unless enabled is
// passed.
QAction* add(QMenu* menu, const QString& name, const char* caption, const QKeySequence& key = {},
             bool enabled = false) {
    QAction* a = menu->addAction(q(caption));
    a->setObjectName(name);
    a->setShortcut(key);
    a->setEnabled(enabled);
    return a;
}

} // namespace

MainMenus buildMainMenus(QMenuBar& bar) {
    MainMenus m;
    QMenu* file = bar.addMenu(q("ﾌｧｲﾙ(&F)"));
    add(file, "BackupItem", "ﾊﾞｯｸｱｯﾌﾟ(&B)", QKeySequence(Qt::CTRL | Qt::Key_B));
    add(file, "RestoreItem", "ﾘｽﾄｱ(&R)", QKeySequence(Qt::CTRL | Qt::Key_R));
    add(file, "MigrateItem", "旧データの取込");
    add(file, "ListPrintItem", "一覧印刷(&P)", QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    // Ten entries named PrintItem1 to PrintItem10, all with the same caption and all disabled.
    for (size_t i = 0; i < m.print.size(); ++i)
        m.print[i] = add(file, QString("PrintItem%1").arg(i + 1), "定型印刷");
    m.pdf = add(file, "PdfItem", "PDF出力...", {}, true);
    file->addSeparator();
    m.exit = add(file, "ExitItem", "終了(&X)", {}, true);

    QMenu* edit = bar.addMenu(q("編集(&E)"));
    add(edit, "CopyItem", "現在のデータを複写", QKeySequence(Qt::Key_F9), true);
    add(edit, "CleanupItem", "データ整理");
    QMenu* rename = edit->addMenu(q("名称変更(&F)"));
    // One disabled entry per renamable word, named RenameItem1 onwards, captioned from that word's
    // entry text.
    for (size_t k = 0; k < Workshop::RenamableWords.size(); ++k)
        add(rename, QString("RenameItem%1").arg(k + 1), Workshop::RenamableWords[k].entry);
    m.reception = add(rename, "ReceptionItem", "受付番号", {}, true);
    // Checkable, so its checked state carries the choice.
    m.reception->setCheckable(true);
    QMenu* lists = edit->addMenu(q("ﾘｽﾄ修正(&E)"));
    add(lists, "ItemListItem", "作業・部品");
    add(lists, "TitleListItem", "タイトル");
    add(lists, "ChargeListItem", "担当者");
    add(lists, "ClassListItem", "種別");
    add(lists, "DisplayItem", "一覧");
    add(lists, "ExpenseListItem", "諸費用");
    add(lists, "ExpListItem", "諸費用項目");
    add(lists, "FilterItem", "フィルタ項目", {}, true);
    lists->addSeparator();
    add(lists, "LedgerImportItem", "車検管理表の読込", {}, true);
    add(lists, "FeeImportItem", "法定費用表の読込", {}, true);
    QMenu* checks = edit->addMenu(q("入力確認"));
    m.checkInDate = add(checks, "CheckInDateItem", "入庫日", {}, true);
    m.checkMileage = add(checks, "CheckMileageItem", "走行距離", {}, true);
    // Both input checks are checkable toggles.
    for (QAction* a : {m.checkInDate, m.checkMileage})
        a->setCheckable(true);
    add(edit, "UserItem", "自社情報(&J)", {}, true);
    add(edit, "RateItem", "作業工賃単価(&R)", {}, true);
    add(edit, "ZeiItem", "消費税(&Z)", {}, true);
    QMenu* profit = edit->addMenu(q("利益計算設定(&C)"));
    add(profit, "NotCalcItem", "利益除外名称");
    add(edit, "DigitLengthItem", "印刷等桁数設定(&S)", {}, true);
    // Until the layout editor's picture button opens it.
    add(edit, "CalibrationItem", "印刷機能修正", {}, true);
    add(edit, "TitleColorItem", "ﾀｲﾄﾙ色変更(&T)");
    QMenu* settle = edit->addMenu(q("決済日"));
    for (size_t i = 0; i < m.settle.size(); ++i) {
        // Settle1 to Settle6, captioned from listing::SettleDays in the same order as m.settle.
        m.settle[i] =
            add(settle, QString("Settle%1").arg(i + 1), listing::SettleDays[i].caption, {}, true);
        m.settle[i]->setCheckable(true);
    }
    // The first settlement day starts checked.
    m.settle[0]->setChecked(true);
    add(edit, "PasswordItem", "パスワードの設定");
    QMenu* backup = edit->addMenu(q("バックアップ方法"));
    m.periodBackup = add(backup, "PeriodBackupItem", "期間限定", {}, true);
    m.periodBackup->setCheckable(true);
    add(edit, "ListPrintSetItem", "一覧印刷設定");
    add(edit, "PrintSetItem", "印刷設定");
    add(edit, "PrintOrderItem", "印刷順序変更", {}, true);

    QMenu* search = bar.addMenu(q("検索(&S)"));
    add(search, "FindItem", "検索(&F)", QKeySequence(Qt::CTRL | Qt::Key_F));
    add(search, "FindNextItem", "次を検索(&S)", QKeySequence(Qt::Key_F3));
    add(search, "FindPriorItem", "前を検索(&B)", QKeySequence(Qt::SHIFT | Qt::Key_F3));
    m.viewerSeparator = search->addSeparator();
    m.viewer = add(search, "ViewerItem", "修理明細書表示");
    // The separator and the viewer entry are both hidden, and both have to be made visible for the
    // viewer to show.
    m.viewerSeparator->setVisible(false);
    m.viewer->setVisible(false);

    QMenu* help = bar.addMenu(q("ﾍﾙﾌﾟ(&H)"));
    m.help = add(help, "HelpItem", "目次(&C)", {}, true);
    m.about = add(help, "AboutItem", "ﾊﾞｰｼﾞｮﾝ情報（&A)", {}, true);
    return m;
}

// The data directory's file is tried first.
std::optional<std::filesystem::path> helpFile(const std::filesystem::path& dataDir,
                                              const std::filesystem::path& programDir) {
    // lexically_normal folds the ".." of ManualIndex: a program folder /opt/t/bin gives
    // /opt/t/share/torvane/manual/index.html.
    for (const std::filesystem::path& f :
         {dataDir / files::HelpFile, (programDir / ManualIndex).lexically_normal()})
        if (settings::exists(f))
            return f;
    return std::nullopt;
}

void connectHelpMenu(const MainMenus& menus, QWidget* window, std::filesystem::path dataDir,
                     Prompts& prompts) {
    // The data directory is copied into the handler; the prompts are held by reference and must
    // outlive the window's connection.
    QObject::connect(menus.help, &QAction::triggered, window, [dataDir, &prompts] {
        // The program folder is read at each trigger, not when the menu is connected.
        const std::filesystem::path programDir =
            QCoreApplication::applicationDirPath().toStdString();
        const auto help = helpFile(dataDir, programDir);
        if (!help) {
            // The message lists both paths that were tried, in the order helpFile tries them.
            prompts.error("ヘルプファイルが見つかりません。\n" +
                          (dataDir / files::HelpFile).string() + "\n" +
                          (programDir / ManualIndex).lexically_normal().string());
            return;
        }
        // The file goes to the desktop's handler for its type as a local-file URL.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help->string())));
    });
    QObject::connect(menus.about, &QAction::triggered, window, [window] {
        // A modal version dialog on the stack, parented to the window, gone when closed.
        TVersionDlg dialog(window);
        dialog.exec();
    });
}

} // namespace torvane
