/*
 * Implements PrintOutput over a QPdfWriter. The painter begins on the first page, each later page
 * opens with newPage, and finish ends the painter. A failure at any step ends the painter and
 * records error_, which finish and the caller read.
 */
#include "print/render/PdfOutput.h"

#include "print/render/PageRenderer.h"

#include <QPageSize>

namespace torvane::print::render {

PdfOutput::PdfOutput(const QString& file, const Pattern& pattern, QImage background, QString face)
    : file_(file)
    , writer_(file)
    , background_(std::move(background))
    , face_(std::move(face)) {
    // At 360 dpi a device unit equals a plan dot, so the plan draws without any transform.
    writer_.setResolution(DotsPerInch);
    writer_.setCreator(QStringLiteral("Torvane"));
    // Example: a 210 × 297 mm pattern gives an exact 210 × 297 mm page; a zero width or height
    // falls back to A4.
    const QPageSize sheet =
        pattern.width.value() > 0 && pattern.height.value() > 0
            ? QPageSize(QSizeF(double(pattern.width.value()), double(pattern.height.value())),
                        QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
            : QPageSize(QPageSize::A4);
    writer_.setPageSize(sheet);
    writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
}

PdfOutput::~PdfOutput() {
    if (painter_.isActive())
        painter_.end();
}

bool PdfOutput::fail() {
    if (painter_.isActive())
        painter_.end();
    error_ = QString::fromUtf8("PDFファイルに書き込めませんでした。\n") + file_;
    return false;
}

bool PdfOutput::printPage(const PagePlan& plan) {
    if (painter_.isActive()) {
        if (!writer_.newPage())
            return fail();
    } else if (!painter_.begin(&writer_)) {
        return fail();
    }
    // The plan decides page by page whether the stored image is drawn.
    drawPage(painter_, plan, plan.background ? background_ : QImage(), face_);
    return true;
}

bool PdfOutput::finish() {
    // With no page begun, finish succeeds unless an earlier failure recorded an error.
    if (!painter_.isActive())
        return error_.isEmpty();
    // fail runs only when end itself fails.
    return painter_.end() || fail();
}

} // namespace torvane::print::render
