#pragma once

// The standard input box: a caption, a prompt, one line of text, OK and キャンセル; and the
// file question of the CSV imports.

#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

namespace torvane::ui {

// The text as typed when the box closes with OK (an empty text too); nothing on cancel.
std::optional<QString> askText(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& text);

// The open-file dialog 「ＣＳＶファイル」 of the imports, starting in `folder`, filter
// 「CSVﾌｧｲﾙ(*.CSV)」 or 「すべて　(*.*)」; an empty path when cancelled. Qt's own dialog, not the
// desktop's: it speaks Japanese with the program and is the one during which Caps Lock is
// off (app/DialogWatch.cpp).
std::filesystem::path askCsvFile(QWidget* parent, const std::filesystem::path& folder);

} // namespace torvane::ui
