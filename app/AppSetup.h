#pragma once

// What every run sets up before its first window: the names its settings go by, the
// workshop's font faces, Qt's own texts in Japanese and the dialog watch.

namespace torvane::application {

// The program's title: the main window's and the message boxes'. It is not Qt's
// application display name, which the window system would append to every dialog's title.
inline constexpr const char* Title = "Torvane For Win32";

// Qt's own texts (the file dialog, the boxes' right-click menus, …) in Japanese, from
// qtbase_ja.qm of the installed Qt; false when that file is missing or unreadable.
bool loadQtTranslations();

// Everything above, on the running QApplication.
void setUp();

} // namespace torvane::application
