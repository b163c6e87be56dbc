#include "print/CalibrationSheet.h"

#include <string>

namespace torvane::print {
namespace {

// Tick lengths in mm: every 10 mm long, every 5 mm middling, else short.
int tickLength(int mm) {
    return mm % 10 == 0 ? 5 : mm % 5 == 0 ? 3 : 2;
}

// The arms of a cross reach this far from its centre.
constexpr int ArmMm = 2;

class SheetBuilder {
public:
    SheetBuilder(const CalibrationSet& set, CalibrationSheet& sheet)
        : set_(set)
        , sheet_(sheet) {}

    void line(int x1, int y1, int x2, int y2) {
        sheet_.lines.push_back({sheetX(set_, Millimetres(x1)), sheetY(set_, Millimetres(y1)),
                                sheetX(set_, Millimetres(x2)), sheetY(set_, Millimetres(y2))});
    }

    void text(sjis::Bytes text, int x, int y) {
        PlacedText t;
        t.text = std::move(text);
        t.x = sheetX(set_, Millimetres(x));
        t.y = sheetY(set_, Millimetres(y));
        t.size = LabelPoints;
        t.sizeChanges = sheet_.plan.texts.empty();
        sheet_.plan.texts.push_back(std::move(t));
    }

private:
    const CalibrationSet& set_;
    CalibrationSheet& sheet_;
};

} // namespace

Dots sheetX(const CalibrationSet& set, Millimetres x) {
    const Scale scale = set.scale();
    return scale.toDots(toUnits(x)) + scale.toDots(toUnits(Millimetres(set.horizontal)));
}

Dots sheetY(const CalibrationSet& set, Millimetres y) {
    const Scale scale = set.scale();
    return scale.toDots(toUnits(y)) + scale.toDots(toUnits(Millimetres(set.vertical)));
}

CalibrationSheet planCalibrationSheet(const CalibrationSet& set, int setNumber,
                                      Millimetres paperWidth, Millimetres paperHeight) {
    CalibrationSheet sheet;
    sheet.plan.sheetWidth = toUnits(paperWidth);
    sheet.plan.sheetHeight = toUnits(paperHeight);
    sheet.plan.width = set.scale().toDots(sheet.plan.sheetWidth);
    sheet.plan.height = set.scale().toDots(sheet.plan.sheetHeight);
    SheetBuilder draw(set, sheet);

    // The caption: which set and which values printed this sheet.
    const std::string caption =
        "調整用紙　セット" + std::to_string(setNumber) + "　尺度" + std::to_string(set.numerator) +
        "／" + std::to_string(set.denominator) + "　縦" + std::to_string(set.vertical) + "mm　横" +
        std::to_string(set.horizontal) + "mm";
    draw.text(sjis::lit(caption), RulerStartMm + RulerLengthMm + 10, 6);

    // The rulers: baselines 100 mm long, ticks pointing out toward the paper's edges and
    // the centimetre figures on the inner side, where they cannot meet a tick.
    constexpr int s = RulerStartMm;
    draw.line(s, s, s + RulerLengthMm, s);
    draw.line(s, s, s, s + RulerLengthMm);
    for (int mm = 0; mm <= RulerLengthMm; ++mm) {
        const int length = tickLength(mm);
        draw.line(s + mm, s, s + mm, s - length);
        draw.line(s, s + mm, s - length, s + mm);
        if (mm % 10 == 0) {
            const sjis::Bytes figure = std::to_string(mm);
            draw.text(figure, s + mm + 1, s + 1);
            if (mm > 0)
                draw.text(figure, s + 1, s + mm - 1);
        }
    }

    // The crosses, where a cross and its label fit on the paper.
    for (int y = CrossSpacingMm; y + 10 <= paperHeight.value(); y += CrossSpacingMm)
        for (int x = CrossSpacingMm; x + 10 <= paperWidth.value(); x += CrossSpacingMm) {
            sheet.crosses.push_back({Millimetres(x), Millimetres(y), sheetX(set, Millimetres(x)),
                                     sheetY(set, Millimetres(y))});
            draw.line(x - ArmMm, y, x + ArmMm, y);
            draw.line(x, y - ArmMm, x, y + ArmMm);
            draw.text(std::to_string(x) + "," + std::to_string(y), x + 1, y + 1);
        }
    return sheet;
}

} // namespace torvane::print
