#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace torvane::print_ui {

// The choices of the PDF command; the tests script them.
class PdfChoices {
public:
    virtual ~PdfChoices() = default;
    // The pattern to print with, as an index into `names`; nothing: cancelled.
    virtual std::optional<int> pattern(const QStringList& names, QWidget* parent) = 0;
    // The file to write, offered under `suggested`; empty: cancelled.
    virtual QString file(const QString& suggested, QWidget* parent) = 0;
};

} // namespace torvane::print_ui
