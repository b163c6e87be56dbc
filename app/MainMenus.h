#pragma once

// The main window's menu bar: ﾌｧｲﾙ, 編集, 検索 and ﾍﾙﾌﾟ with every entry, each named so
// that the window (and a test) can find it. An entry whose work is not built yet is
// there, with its caption and shortcut, but disabled. The window connects the entries.

#include <array>
#include <filesystem>
#include <optional>

class QAction;
class QMenuBar;
class QWidget;

namespace torvane {

struct MainMenus {
    std::array<QAction*, 10> print{}; // the ten "定型印刷" entries
    QAction* pdf = nullptr;           // PDF出力: a statement as a PDF file
    QAction* exit = nullptr;
    QAction* reception = nullptr; // 名称変更 → 受付番号: the optional fields (checkable)
    QAction* checkInDate = nullptr;
    QAction* checkMileage = nullptr;
    std::array<QAction*, 6> settle{}; // 決済日, in the order of listing::SettleDays
    QAction* periodBackup = nullptr;
    QAction* viewerSeparator = nullptr;
    QAction* viewer = nullptr; // 修理明細書表示, shown when the viewer is there
    QAction* help = nullptr;
    QAction* about = nullptr;
};

// Fills the menu bar; the actions belong to it.
MainMenus buildMainMenus(QMenuBar& bar);

class Prompts;

// The manual relative to the program's folder: installed in <prefix>/share, copied into
// the build tree at the same place.
inline constexpr const char* ManualIndex = "../share/torvane/manual/index.html";

// What 目次 opens: the data directory's help file when it is there, else the manual;
// nothing when neither is.
std::optional<std::filesystem::path> helpFile(const std::filesystem::path& dataDir,
                                              const std::filesystem::path& programDir);

// 目次 opens the help file (or says it is missing); バージョン情報 shows the version
// dialog over the window.
void connectHelpMenu(const MainMenus& menus, QWidget* window, std::filesystem::path dataDir,
                     Prompts& prompts);

} // namespace torvane
