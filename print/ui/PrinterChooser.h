#pragma once

class QPrinter;
class QWidget;

namespace torvane::print_ui {

// The printer setup dialog; the tests script it.
class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // Lets the user choose the printer (or a PDF file) and its paper; false: cancelled.
    virtual bool choose(QPrinter& printer, QWidget* parent) = 0;
};

} // namespace torvane::print_ui
