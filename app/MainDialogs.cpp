/*
 * Makes every dialog of the main window and keeps the workshop settings in step with the company,
 * rate and tax dialogs. The members are initialised in the struct's declaration order, which this
 * list follows. A dialog that takes another one must therefore stay declared after it: the filter
 * dialog takes the date dialog, and the discount dialogs take both service dialogs. openFromMenus
 * is called separately and only connects menu entries and the layout editor's signal to the
 * dialogs made here.
 */
#include "app/MainDialogs.h"

#include "input/ui/TDateSDlg.h"
#include "input/ui/TPostForm.h"
#include "listing/ui/TFilterDlg.h"
#include "listing/ui/TMSetDlg.h"
#include "print/ui/PrintCommands.h"
#include "print/ui/TInDTLenForm.h"
#include "print/ui/TPrintSlctDlg.h"
#include "print/ui/TToolEditForm.h"
#include "settings/ui/TRateSetForm.h"
#include "settings/ui/TUserSetForm.h"
#include "settings/ui/TZeiSetForm.h"
#include "statement/ui/DiscountDialogsUi.h"
#include "statement/ui/TCopyPatDlg.h"
#include "statement/ui/TDFormDlg.h"
#include "statement/ui/TFormDlg.h"
#include "statement/ui/TServDlg.h"
#include "statement/ui/TSpServDlg.h"

#include <QAction>

namespace torvane {

MainDialogs::MainDialogs(QWidget* window, const std::filesystem::path& dir, store::Database& db,
                         store::Table& itemMaster, Prompts& prompts, Workshop& workshop,
                         print_ui::PrintCommands& printCommands)
    : rate(new TRateSetForm(dir, prompts, window))
    , company(new TUserSetForm(dir, prompts, window))
    , tax(new TZeiSetForm(dir, prompts, window))
    , date(new TDateSDlg(window))
    , postal(new TPostForm(dir, db, prompts, window))
    , directLabour(new TDFormDlg(window))
    , names(new TFormDlg(db, itemMaster, window))
    , copy(new TCopyPatDlg(dir, prompts, window))
    , period(new TMSetDlg(window))
    , filter(new TFilterDlg(dir, prompts, *date, window))
    , specialService(new TSpServDlg(window))
    , service(new TServDlg(window))
    , discounts(std::make_unique<DiscountDialogsUi>(*service, *specialService, prompts))
    , printOrder(new TPrintSlctDlg(dir, prompts, window))
    , calibration(new TToolEditForm(
          dir, printCommands.calibration(),
          [&printCommands]() -> print_ui::PrinterChooser& {
              // The printer chooser is looked up each time the calibration dialog asks for it, not
              // when the dialog is made.
              return printCommands.printerChooser();
          },
          prompts, window))
    , digitLength(new TInDTLenForm(db, window)) {
    // Each keep function copies what its dialog shows into the workshop settings.
    const auto keepRate = [this, &workshop] { workshop.keepLabourRate(rate->rate()); };
    const auto keepTax = [this, &workshop] { workshop.keepTaxPercent(tax->percent()); };
    const auto keepCompany = [this, &workshop] {
        std::array<sjis::Bytes, 7> lines;
        for (int n = 1; n <= 7; ++n)
            lines[static_cast<size_t>(n - 1)] = company->line(n);
        workshop.keepCompanyLines(lines);
    };
    // Run once now, so the settings in force match the dialogs from the start, before any dialog
    // has been opened.
    keepRate();
    keepTax();
    keepCompany();
    // finished is emitted on OK, Cancel or closing alike. The window is the context, so these
    // connections end with it.
    QObject::connect(rate, &QDialog::finished, window, keepRate);
    QObject::connect(tax, &QDialog::finished, window, keepTax);
    QObject::connect(company, &QDialog::finished, window, keepCompany);
    // A change of the multi-printer setting in the print commands is passed on to the calibration
    // dialog.
    QObject::connect(&printCommands, &print_ui::PrintCommands::multiPrinterSet, calibration,
                     &TToolEditForm::setMultiPrinter);
}

void MainDialogs::openFromMenus(QWidget* window, print_ui::PrintCommands& printCommands) {
    // Finds a menu entry by object name; buildMainMenus gives each entry the name looked up here.
    const auto entry = [window](const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    };
    // The dialogs these entries open need nothing before or after exec.
    const std::pair<const char*, QDialog*> plain[] = {{"UserItem", company},
                                                      {"RateItem", rate},
                                                      {"ZeiItem", tax},
                                                      {"CalibrationItem", calibration},
                                                      {"DigitLengthItem", digitLength}};
    // Each trigger opens its dialog modally through exec.
    for (const auto& [name, dialog] : plain)
        QObject::connect(entry(name), &QAction::triggered, dialog, &QDialog::exec);
    // The layout editor's picture button.
    QObject::connect(&printCommands, &print_ui::PrintCommands::calibrationRequested, calibration,
                     &QDialog::exec);
    // The print commands re-read the order after the dialog closes, whichever way it closed.
    QObject::connect(entry("PrintOrderItem"), &QAction::triggered, window, [this, &printCommands] {
        printOrder->exec();
        printCommands.PrintSet();
    });
}

// The dialogs are children of the window, which deletes them.
MainDialogs::~MainDialogs() = default;

} // namespace torvane
