#pragma once

// Draws a page plan onto any QPainter: a printer, a PDF, an image, the layout editor's
// sheet. The form's image is stretched into the sheet's rectangle; each text is drawn
// with its top-left corner at its point, on an opaque white cell, in the one face of all
// printing at the item's size. The painter's device units are the plan's printer dots
// (a QPrinter at 360 dpi in full-page mode); another scale is the painter's transform.

#include "print/PagePlan.h"

#include <QImage>
#include <QString>

class QPainter;

namespace torvane::print::render {

// The printing resolution: printer dots per inch.
inline constexpr int DotsPerInch = 360;

// Windows face names as the patterns and ReCarFont.INI carry them ("ＪＳゴシック",
// "ＭＳ 明朝", …) stand for the installed Japanese faces of the same kind. Call once,
// after the application object is made.
void registerJapaneseFaces();

// Draws the plan; `background` is the form's image (null: none). Font sizes are points at
// DotsPerInch, whatever the device.
void drawPage(QPainter& painter, const PagePlan& plan, const QImage& background,
              const QString& face);

} // namespace torvane::print::render
