/*
 * Maps Windows face names onto installed IPA faces and draws a page plan. The background is
 * stretched over the plan's whole rectangle. Each text is then drawn in one face, black on an
 * opaque white cell, and the font is resized only when a text marks a size change. save and
 * restore hand the painter back to the caller unchanged.
 */
#include "print/render/PageRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace torvane::print::render {

void registerJapaneseFaces() {
    static const struct {
        const char* windowsFace;
        const char* installed;
    } faces[] = {
        {"ＪＳゴシック", "IPAGothic"},     {"ＪＳ明朝", "IPAMincho"},
        {"ＭＳ ゴシック", "IPAGothic"},    {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"MS Gothic", "IPAGothic"},        {"MS Mincho", "IPAMincho"},
        {"MS PGothic", "IPAPGothic"},      {"MS PMincho", "IPAPMincho"},
        {"MS UI Gothic", "IPAPGothic"},    {"ＭＳ ＵＩ ゴシック", "IPAPGothic"},
    };
    // Qt keeps these substitutions process-wide, so every later QFont naming one of these faces
    // resolves to the IPA face.
    for (const auto& f : faces)
        QFont::insertSubstitution(QString::fromUtf8(f.windowsFace), QString::fromUtf8(f.installed));
}

void drawPage(QPainter& painter, const PagePlan& plan, const QImage& background,
              const QString& face) {
    painter.save();
    if (!background.isNull()) {
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, double(plan.width.value()), double(plan.height.value())),
                          background);
    }
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    // Points at the printing resolution, whatever the device says its resolution is.
    const auto pixels = [](int points) { return std::clamp(points, 1, 1000) * DotsPerInch / 72; };
    int ascent = 0;
    for (const PlacedText& t : plan.texts) {
        // ascent is 0 only before the first text, which forces a font even when the first text
        // carries no size change; later texts reuse the font and ascent until one marks a change.
        if (t.sizeChanges || ascent == 0) {
            font.setPixelSize(pixels(t.size));
            painter.setFont(font);
            ascent = QFontMetrics(font, painter.device()).ascent();
        }
        // drawText places the baseline, so adding the ascent puts the text's top edge at the
        // plan's y.
        painter.drawText(QPointF(double(t.x.value()), double(t.y.value() + ascent)),
                         sjis::toQString(t.text));
    }
    painter.restore();
}

} // namespace torvane::print::render
