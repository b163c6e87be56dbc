#pragma once

// Printing in the window tests: print patterns made straight through the tables, a
// printer dialog that answers with a PDF file, and the words pdftotext finds in it with
// their places.

#include "common/Sjis.h"
#include "print/PrintPattern.h"
#include "print/ui/PrintCommands.h"
#include "store/Database.h"
#include "store/Table.h"

#include <QDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace test {

// The printer dialog: answers with a PDF file, or cancels.
struct PdfChooser : torvane::print_ui::PrinterChooser {
    QString file;
    bool accept = true;
    int shown = 0;
    bool choose(QPrinter& printer, QWidget*) override {
        ++shown;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return accept;
    }
};

struct Word {
    QString text;
    double xMin;
    double yMin;
};

// The words of a PDF with their boxes, in points, through pdftotext -bbox.
inline std::vector<Word> words(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return out;
}

inline int pages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(20000);
    const auto m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The answer of a ModalAnswerer that runs checks on a dialog and then makes sure it is
// closed, so that a failed check does not leave the test waiting on the dialog.
template <class Checks> std::function<void(QDialog*)> closing(Checks checks) {
    return [checks](QDialog* d) {
        checks(d);
        if (d->isVisible())
            d->reject();
    };
}

// One printer dot at 360 dpi is 0.2 point; 0.3 mm is 0.85 point.
constexpr double PointsPerDot = 72.0 / 360.0;
constexpr double Tolerance = 0.3 * 72.0 / 25.4;

// A pattern with items (number, expression, x, y in layout units), all at 10 points.
inline void addPattern(torvane::store::Database& db, const char* name, bool continuous,
                       std::initializer_list<std::tuple<int, const char*, int, int>> items) {
    torvane::print::PatternTables t(db);
    const int k = t.patternCount() + 1;
    t.topUp(k);
    t.layout().edit();
    t.layout().setText("印刷名", torvane::sjis::lit(name));
    t.layout().setText("連続印刷", continuous ? "True" : "False");
    std::vector<std::pair<int, torvane::print::PrintItem>> written;
    for (const auto& [n, expression, x, y] : items)
        written.push_back({n,
                           {torvane::sjis::lit(expression), torvane::print::LayoutUnits(x),
                            torvane::print::LayoutUnits(y), 10}});
    t.writeItems(written);
}

} // namespace test
