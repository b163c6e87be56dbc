/*
 * Prints lines one under another, each at its own point size or the default, clamped to 1..400. A
 * new page starts when the next line would cross the bottom of the device.
 */
#include "print/render/TextLines.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace torvane::print::render {

bool drawTextLines(QPainter& painter, QPagedPaintDevice& device, const PrintJob& lines,
                   const QString& face, int pointSize) {
    const int bottom = device.height();
    int y = 0;
    for (const PrintLine& line : lines) {
        QFont font(face, std::clamp(line.pointSize > 0 ? line.pointSize : pointSize, 1, 400));
        font.setStyleHint(QFont::TypeWriter);
        painter.setFont(font);
        const QFontMetrics metrics(font, &device);
        // Testing y > 0 means the first line on a page is always drawn; a line taller than the
        // page cannot demand new pages forever.
        if (y > 0 && y + metrics.height() > bottom) {
            if (!device.newPage())
                return false;
            y = 0;
        }
        // The y of drawText is the baseline, hence the ascent; the step then uses lineSpacing,
        // which includes leading.
        painter.drawText(0, y + metrics.ascent(), sjis::toQString(line.text));
        y += metrics.lineSpacing();
    }
    return true;
}

} // namespace torvane::print::render
