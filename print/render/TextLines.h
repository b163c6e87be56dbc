#pragma once

// A text print job: lines printed one under another, from the top of the printable area,
// in a font of a face and size (a line may have its own size), a new page when the next
// line does not fit.

#include "print/ListPrint.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace torvane::print::render {

// Draws the lines onto a painter that is active on `device`, starting on its current page.
// False when the device refused a new page.
bool drawTextLines(QPainter& painter, QPagedPaintDevice& device, const PrintJob& lines,
                   const QString& face, int pointSize);

} // namespace torvane::print::render
