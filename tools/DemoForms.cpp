#include "tools/DemoForms.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "print/PrintNames.h"
#include "print/PrintPattern.h"
#include "store/Database.h"
#include "store/Table.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace torvane::sample {
namespace {

// Everything is laid out in layout units on an A4 sheet of 795 × 1125.
constexpr int SheetWidth = 795;
constexpr int SheetHeight = 1125;
// The form image: two pixels per unit.
constexpr double PixelsPerUnit = 2.0;
// A point at the printing resolution, in layout units: 360 / 72 dots × 267 / 1000.
constexpr double UnitsPerPoint = 5.0 * 267.0 / 1000.0;

// Where a value goes: its item expression, its top-left corner and its font size.
struct Item {
    std::string expression;
    int x;
    int y;
    int size;
};
// A caption printed on the blank form, with its top-left corner and size.
struct Caption {
    const char* text;
    int x;
    int y;
    int size;
};
struct Frame {
    int x;
    int y;
    int width;
    int height;
};

struct Form {
    const char* name;
    // Dates as stored: with their era and units, full-width digits. Otherwise every date
    // is shaped for the form's own 令和 年 月 日, and so is any text with a date unit in
    // it (「２４ヶ月点検」 would lose its ヶ).
    bool datesAsStored = false;
    std::vector<Frame> frames;
    std::vector<Caption> captions;
    std::vector<Item> items;
};

// The width of n half-width characters at a size, in units (the faces are fixed-pitch).
int halfWidths(int n, int size) {
    return static_cast<int>(n * size * UnitsPerPoint / 2.0 + 0.5);
}

// A right-aligned amount: "$w" moves the value right by one half-width character per pad,
// so the item starts w characters before the right edge.
Item amount(const std::string& field, int rightEdge, int y, int size, int width) {
    return {field + "$" + std::to_string(width), rightEdge - halfWidths(width, size), y, size};
}

// The parts shared by both forms: date, customer, company, car and the item table.
Form commonForm(const char* name, const char* title, bool datesAsStored) {
    Form f{name, datesAsStored, {}, {}, {}};
    f.captions.push_back({title, 250, 36, 20});

    // 令和 □年 □月 □日: the digits of 作成日 (date-shaped: " 8", else "０８"), each in
    // its box.
    const int dateY = 92;
    const int em = halfWidths(2, 10);
    f.captions.push_back({"令和", 560, dateY, 10});
    const char* units[] = {"年", "月", "日"};
    const int digits = datesAsStored ? 2 * em : em;
    for (int i = 0; i < 3; ++i) {
        const int x = 560 + 2 * em + i * (digits + em);
        const std::string part =
            datesAsStored ? std::to_string(5 + 6 * i) + ",4" : std::to_string(5 + 4 * i) + ",2";
        f.items.push_back({"作成日&" + part, x, dateY, 10});
        f.captions.push_back({units[i], x + digits, dateY, 10});
        f.frames.push_back({x - 2, dateY - 3, digits + 4, em + 6});
    }

    // The customer.
    f.frames.push_back({40, 80, 400, 105});
    f.captions.push_back({"〒", 48, 88, 9});
    f.items.push_back({"郵便番号", 62, 88, 9});
    f.items.push_back({"^住所,　,前,40", 48, 104, 10});
    f.items.push_back({"^住所,　,後,40", 64, 120, 10});
    f.items.push_back({"氏名　様", 48, 148, 16});

    // The workshop.
    f.items.push_back({"自社名付", 470, 118, 12});
    f.items.push_back({"自住所", 470, 140, 8});
    f.captions.push_back({"TEL", 470, 155, 8});
    f.items.push_back({"自電話番号", 492, 155, 8});
    f.items.push_back({"自社情報追加１", 470, 170, 8});

    // The car.
    const int carTop = 198;
    const struct {
        const char* caption;
        int left;
        int right;
    } cells[] = {{"自動車登録番号", 40, 250},
                 {"車　名", 250, 420},
                 {"型　式", 420, 580},
                 {"走行距離", 580, 755}};
    for (const auto& c : cells) {
        f.frames.push_back({c.left, carTop, c.right - c.left, 48});
        f.captions.push_back({c.caption, c.left + 4, carTop + 3, 7});
    }
    f.items.push_back({"自動車登録番号", 46, carTop + 22, 10});
    f.items.push_back({"車名", 256, carTop + 22, 10});
    f.items.push_back({"型式", 426, carTop + 22, 10});
    f.items.push_back(amount("走行距離", 730, carTop + 22, 10, 8));
    f.captions.push_back({"km", 733, carTop + 26, 8});

    // The item table: twenty rows.
    const int head = 262;
    const int row = 24;
    const struct {
        const char* caption;
        int left;
        int right;
    } columns[] = {{"作　業　内　容", 40, 360},
                   {"数量", 360, 420},
                   {"単　価", 420, 510},
                   {"部品代", 510, 620},
                   {"作業工賃", 620, 755}};
    for (const auto& c : columns) {
        f.frames.push_back({c.left, head, c.right - c.left, row});
        f.frames.push_back({c.left, head + row, c.right - c.left, 20 * row});
        const int width = halfWidths(int(std::string(c.caption).size() / 3 * 2), 9);
        f.captions.push_back({c.caption, (c.left + c.right - width) / 2, head + 6, 9});
    }
    for (int r = 1; r < 20; ++r)
        f.frames.push_back({40, head + row + r * row, 715, 0});
    for (int n = 1; n <= 20; ++n) {
        const std::string slot = std::to_string(n);
        const int y = head + n * row + 6;
        f.items.push_back({"作業内容" + slot, 46, y, 9});
        f.items.push_back(amount("数量" + slot, 414, y, 9, 5));
        f.items.push_back(amount("単価" + slot, 504, y, 9, 8));
        f.items.push_back(amount("部品代" + slot, 614, y, 9, 9));
        f.items.push_back(amount("作業工賃" + slot, 749, y, 9, 9));
    }

    // The totals.
    const int totals = head + 21 * row + 10;
    const char* captions[] = {"部品代合計", "作業工賃合計", "消費税"};
    const char* fields[] = {"部品代合計", "作業工賃合計", "消費税"};
    for (int i = 0; i < 3; ++i) {
        const int y = totals + i * 26;
        f.frames.push_back({510, y - 5, 245, 26});
        f.captions.push_back({captions[i], 516, y + 2, 9});
        f.items.push_back(amount(fields[i], 749, y + 2, 9, 12));
    }
    // 調整額 only when there is one: its caption is an item too.
    const int adjust = totals + 3 * 26;
    f.items.push_back({"#調整額=0<@/@調整額", 516, adjust + 2, 9});
    f.items.push_back(amount("調整額", 749, adjust + 2, 9, 12));
    const int bill = adjust + 30;
    f.frames.push_back({510, bill - 6, 245, 34});
    f.frames.push_back({512, bill - 4, 241, 30});
    f.captions.push_back({"ご請求額", 516, bill + 2, 12});
    f.items.push_back(amount("請求額", 735, bill + 2, 12, 12));
    f.captions.push_back({"円", 737, bill + 6, 9});

    // Staff and the workshop's bank.
    f.captions.push_back({"受付", 40, 1000, 9});
    f.items.push_back({"受付担当", 76, 1000, 9});
    f.captions.push_back({"整備", 200, 1000, 9});
    f.items.push_back({"整備担当", 236, 1000, 9});
    f.captions.push_back({"お振込先", 40, 1030, 8});
    f.items.push_back({"自社情報追加３", 90, 1030, 8});
    f.captions.push_back(
        {"毎度ありがとうございます。またのご来店をお待ちしております。", 40, 1060, 9});
    return f;
}

Form repairForm() {
    Form f = commonForm("修理明細書", "修　理　明　細　書", false);
    const int top = 262 + 21 * 24 + 5;
    f.frames.push_back({40, top, 450, 120});
    f.captions.push_back({"コメント", 46, top + 4, 8});
    f.items.push_back({"コメント", 46, top + 22, 9});
    f.items.push_back({"#車検=True<@車検整備/@一般整備", 46, top + 90, 9});
    return f;
}

Form inspectionForm() {
    // Its slots often read 「２４ヶ月定期点検」: dates as stored.
    Form f = commonForm("車検整備明細書", "車　検　整　備　明　細　書", true);
    const int top = 262 + 21 * 24 + 5;
    f.captions.push_back({"法定費用", 46, top + 2, 9});
    const struct {
        const char* caption; // empty: the caption is the expense list's own
        const char* field;
    } fees[] = {{"自賠責保険料", "自賠責"},
                {"重量税", "重量税"},
                {"印紙代", "印紙代"},
                {"", "諸費用"},
                {"車検合計", "車検合計"}};
    for (int i = 0; i < 5; ++i) {
        const int y = top + 20 + i * 24;
        f.frames.push_back({40, y - 4, 300, 24});
        if (*fees[i].caption)
            f.captions.push_back({fees[i].caption, 46, y + 2, 9});
        else
            f.items.push_back({"@諸費用", 46, y + 2, 9});
        f.items.push_back(amount(fees[i].field, 334, y + 2, 9, 10));
    }
    return f;
}

void drawForm(const Form& f, const std::filesystem::path& file) {
    QImage image(int(SheetWidth * PixelsPerUnit), int(SheetHeight * PixelsPerUnit),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(PixelsPerUnit, PixelsPerUnit);
    const QColor ink(0x1d, 0x5e, 0x3a);
    p.setPen(QPen(ink, 0.8));
    for (const Frame& r : f.frames) {
        if (r.height == 0)
            p.drawLine(QPointF(r.x, r.y), QPointF(r.x + r.width, r.y));
        else
            p.drawRect(QRectF(r.x, r.y, r.width, r.height));
    }
    QFont font(QStringLiteral("IPAGothic"));
    for (const Caption& c : f.captions) {
        font.setPixelSize(std::max(1, int(c.size * UnitsPerPoint * PixelsPerUnit + 0.5)));
        p.save();
        p.scale(1 / PixelsPerUnit, 1 / PixelsPerUnit);
        p.setFont(font);
        const QFontMetricsF m(font);
        p.drawText(QPointF(c.x * PixelsPerUnit, c.y * PixelsPerUnit + m.ascent()),
                   QString::fromUtf8(c.text));
        p.restore();
    }
    p.end();
    if (!image.save(QString::fromStdString(file.string()), "JPG", 90))
        throw std::runtime_error("フォームの画像を書き込めません: " + file.string());
}

void addPattern(print::PatternTables& t, const Form& f) {
    const int k = t.patternCount() + 1;
    t.topUp(k);
    store::Table& layout = t.layout();
    layout.edit();
    layout.setText("印刷名", sjis::lit(f.name));
    layout.setText("印刷フォーム", sjis::lit(f.name));
    layout.setInteger("印刷サイズＸ", 210);
    layout.setInteger("印刷サイズＹ", 297);
    layout.setInteger("日付の幅", 0);
    layout.setText("日付の表示", f.datesAsStored ? "True" : "False");
    layout.setText("印刷フォームの印刷", "True");
    layout.setText("連続印刷", "False");
    std::vector<std::pair<int, print::PrintItem>> items;
    for (size_t i = 0; i < f.items.size(); ++i) {
        const Item& item = f.items[i];
        items.push_back({int(i + 1),
                         {sjis::lit(item.expression), print::LayoutUnits(item.x),
                          print::LayoutUnits(item.y), item.size}});
    }
    t.writeItems(items);
}

} // namespace

void makeDemoPatterns(store::Database& db, const std::filesystem::path& dir) {
    print::PatternTables tables(db);
    std::vector<print::PrintName> names;
    for (const Form& f : {repairForm(), inspectionForm()}) {
        drawForm(f, dir / (std::string(f.name) + ".jpg"));
        addPattern(tables, f);
        names.push_back({sjis::lit(f.name), tables.patternCount()});
    }
    print::closeNameList(names, tables.patternCount());
    print::writeNameList(dir, names);
    // One pad space is one half-width character of the item's size at the default scale.
    settings::write(dir / files::ToolEdit1, {"67", "67", "67"});
}

} // namespace torvane::sample
