#pragma once

// The two questions of the layout editor that a platform dialog answers: the form's
// image file and the font. Tests answer them with scripted choices.

#include <QFont>
#include <QString>

#include <optional>

class QWidget;

namespace torvane::print_ui {

class EditorChoices {
public:
    virtual ~EditorChoices() = default;
    // An image file (".jpg" or ".bmp") chosen in a file dialog that starts in `folder`;
    // empty when the dialog was closed without a choice.
    virtual QString imageFile(QWidget* parent, const QString& folder) = 0;
    // A font chosen in the font dialog, preset to `initial`; none without a choice.
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
};

} // namespace torvane::print_ui
