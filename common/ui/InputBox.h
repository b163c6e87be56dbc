#pragma once

// The standard input box: a caption, a prompt, one line of text, OK and キャンセル.

#include <QString>

#include <optional>

class QWidget;

namespace torvane::ui {

// The text as typed when the box closes with OK (an empty text too); nothing on cancel.
std::optional<QString> askText(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& text);

} // namespace torvane::ui
