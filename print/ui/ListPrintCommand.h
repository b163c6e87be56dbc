#pragma once

// 一覧印刷 (ﾌｧｲﾙ → 一覧印刷, Ctrl+P): the settings from their files, the printer dialog,
// then the list as text lines in the print font: the chosen fields with their widths from
// the length table, or the list page as it is on screen. Each print job is a job of the
// printer; into a PDF file the jobs follow one another, each from a new page.

#include "common/Prompts.h"
#include "print/ListPrint.h"
#include "print/ui/PrinterChooser.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace torvane {
namespace store {
class Database;
class Table;
} // namespace store

namespace print_ui {

class ListPrintCommand : public QObject {
    Q_OBJECT
public:
    // `screenColumns` gives the list page's shown columns in display order with their
    // widths in characters; `chooser` gives the printer dialog of all printing.
    ListPrintCommand(std::filesystem::path dataDirectory, store::Database& db, store::Table& list,
                     std::function<PrinterChooser&()> chooser,
                     std::function<std::vector<print::ListColumn>()> screenColumns,
                     Prompts& prompts, QWidget* window);
    ~ListPrintCommand() override;

    void run();

private:
    bool print(QPrinter& printer, const std::vector<print::PrintJob>& jobs,
               const print::ListPrintSettings& settings);

    std::filesystem::path dataDir_;
    store::Database& db_;
    store::Table& list_;
    std::function<PrinterChooser&()> chooser_;
    std::function<std::vector<print::ListColumn>()> screenColumns_;
    Prompts& prompts_;
    QWidget* window_;
};

} // namespace print_ui
} // namespace torvane
