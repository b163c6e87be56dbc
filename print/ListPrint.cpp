/*
 * Turns the statement list into plain-text print lines. Settings come from two settings files, and
 * each chosen field gets a byte width from the current record of a length table. Each value is
 * left-aligned (text columns) or right-aligned with optional comma grouping (numeric columns) into
 * its width. listPrintJobs puts date, title, header and border lines at the top, then a row and a
 * border per statement, split into jobs of perJob statements. screenListJobs makes a single job
 * with one border under the header. Both resolve field indices only for a non-empty list and do so
 * before checkBrowseMode.
 */
#include "print/ListPrint.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "common/TwoLists.h"
#include "store/Schema.h"
#include "store/Table.h"

#include <algorithm>
#include <array>

namespace torvane::print {
namespace {

// Columns are filled out from a blank text of this many spaces.
constexpr int BlankLength = 248;
// Leading spaces of the date and title lines are kept within reason.
constexpr int MaxPosition = 255;

// Names are held as CP932 but the tables are looked up in UTF-8; a name that does not convert is
// passed on as its raw bytes.
std::string utf8Name(std::string_view cp932) {
    const auto utf8 = sjis::toUtf8(cp932);
    return utf8 ? *utf8 : std::string(cp932);
}

int number(std::string_view line) {
    return settings::leadingInteger(line);
}

// The count is clamped to 0..255, so a negative position gives no spaces and a position of 1000
// gives 255.
sjis::Bytes spaces(int n) {
    return sjis::Bytes(static_cast<size_t>(std::clamp(n, 0, MaxPosition)), ' ');
}

// Whether byte `at` of the text begins a character (walking from the start).
bool beginsCharacter(std::string_view text, size_t at) {
    size_t i = 0;
    while (i < at)
        i += sjis::isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == at;
}

} // namespace

std::vector<sjis::Bytes> printableFields() {
    std::vector<sjis::Bytes> names;
    for (const auto& f : store::schema::requestStandardFields())
        names.push_back(sjis::fromUtf8(f.name));
    return names;
}

// The unchosen list starts as every printable field, so a file with no list lines leaves all
// fields unchosen and none chosen.
ListPrintSettings readListPrintSettings(const std::filesystem::path& dataDirectory) {
    ListPrintSettings s;
    s.unchosen = printableFields();
    if (const auto l = settings::read(dataDirectory / files::Print)) {
        // Line 1 (character set) and line 3 (the font object) are written, never read.
        if (!l->line(2).empty())
            s.colour = number(l->line(2));
        if (!l->line(4).empty())
            s.height = number(l->line(4));
        if (!l->line(5).empty())
            s.fontName = l->line(5);
        if (!l->line(6).empty())
            s.fontSize = number(l->line(6));
        // A shorter file (cut off, or written by hand) keeps the defaults of what it lacks.
        const auto has = [&](size_t n) { return l->count() >= n; };
        // Any number other than 0 reads as 1 (every statement): "2" gives 1.
        if (has(7))
            s.howMany = number(l->line(7)) == 0 ? 0 : 1;
        // Only 1 selects screen output; "2" reads as 0, the chosen fields.
        if (has(8))
            s.what = number(l->line(8)) == 1 ? 1 : 0;
        if (has(9))
            s.perJob = l->line(9);
        if (has(10))
            s.border = l->line(10);
        const auto& all = l->list();
        // Everything after the tenth line is the two field lists, split by twolists::fromLines
        // into unchosen and chosen.
        if (all.size() > 10)
            twolists::fromLines({all.begin() + 10, all.end()}, s.unchosen, s.chosen);
    }
    if (const auto l = settings::read(dataDirectory / files::PrintPat)) {
        s.title = l->line(1);
        s.titlePosition = l->line(2);
        s.titleSize = l->line(3);
        s.datePosition = l->line(4);
        s.dateSize = l->line(5);
        s.grouping = settings::flag(l->line(6));
    }
    return s;
}

void writeListPrintSettings(const std::filesystem::path& dataDirectory,
                            const ListPrintSettings& s) {
    // Writes the ten lines in the order readListPrintSettings reads them, then the list lines that
    // twolists::fromLines takes back apart.
    std::vector<sjis::Bytes> lines{std::to_string(s.charset),
                                   std::to_string(s.colour),
                                   "0", // no font object outlives a run
                                   std::to_string(s.height),
                                   s.fontName,
                                   std::to_string(s.fontSize),
                                   std::to_string(s.howMany),
                                   std::to_string(s.what),
                                   s.perJob,
                                   s.border};
    for (auto& line : twolists::toLines(s.unchosen, s.chosen))
        lines.push_back(std::move(line));
    settings::write(dataDirectory / files::Print, lines);
    // The six lines match the order in which readListPrintSettings reads the second file.
    settings::write(dataDirectory / files::PrintPat,
                    {s.title, s.titlePosition, s.titleSize, s.datePosition, s.dateSize,
                     settings::flagText(s.grouping)});
}

// A name beginning with 作業内容 (compared as CP932 bytes) or equal to one of the 21 listed names
// prints as text; every other field is numeric and right-aligned.
bool isTextColumn(std::string_view name) {
    // Built once, on the first call, in the CP932 form the names are compared in.
    static const std::vector<sjis::Bytes> textColumns = [] {
        std::vector<sjis::Bytes> v;
        for (const char* n :
             {"種別", "作成日",   "入庫日",         "出庫日",   "ふりがな", "氏名",     "郵便番号",
              "住所", "電話番号", "自動車登録番号", "車名",     "走行距離", "コメント", "初度登録",
              "型式", "車台番号", "原動機の型式",   "タイトル", "車検",     "受付担当", "整備担当"})
            v.push_back(sjis::fromUtf8(n));
        return v;
    }();
    static const sjis::Bytes work = sjis::lit("作業内容");
    if (name.substr(0, work.size()) == work)
        return true;
    return std::find(textColumns.begin(), textColumns.end(), name) != textColumns.end();
}

// A negative width gives an empty string. Padding stops at 248 spaces, so a short text in a wider
// column comes out shorter than the width. "あい" (four bytes) in width 3 keeps three bytes; byte 3
// starts no character, so the stray lead byte becomes a space: "あ ".
sjis::Bytes leftAligned(std::string_view text, int width) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    sjis::Bytes out(text.substr(0, w));
    if (out.size() < w)
        out.append(std::min(w - out.size(), static_cast<size_t>(BlankLength)), ' ');
    // The last byte kept may be the first half of a double-byte character.
    if (out.size() == w && w > 0 && w < text.size() && !beginsCharacter(text, w))
        out.back() = ' ';
    return out;
}

// A text as long as the width or longer keeps its last `width` bytes; width 0 gives an empty
// string. "あい" in width 3 starts at byte 1, the second half of あ, which becomes a space: " い". A
// shorter text gets at most 248 leading spaces.
sjis::Bytes rightAligned(std::string_view text, int width) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    if (text.size() >= w) {
        const size_t start = text.size() - w;
        sjis::Bytes out(text.substr(start));
        // The first byte kept may be the second half of a double-byte character.
        if (!out.empty() && !beginsCharacter(text, start))
            out.front() = ' ';
        return out;
    }
    const size_t pad = std::min(w - text.size(), static_cast<size_t>(BlankLength));
    return sjis::Bytes(pad, ' ') + sjis::Bytes(text);
}

// The digit count decides how many commas are added, but they are placed by byte position from the
// end of the part before the first '.'. "1234567" gets a comma at 1 and then at 5: "1,234,567".
// "-1234" becomes "-1,234". At most two commas are added, so "1234567890" becomes "1234,567,890".
sjis::Bytes grouped(std::string_view text) {
    // The whole number at the start of the text: its digits, leading zeros aside.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    size_t digits = 0;
    while (i + digits < text.size() && text[i + digits] >= '0' && text[i + digits] <= '9')
        ++digits;
    // A fraction stays as it is: the commas count from the end of the whole part.
    const size_t point = text.find('.');
    sjis::Bytes whole(text.substr(0, point));
    const sjis::Bytes fraction(point == std::string_view::npos ? "" : text.substr(point));
    if (digits >= 7 && whole.size() >= 6)
        whole.insert(whole.size() - 6, ",");
    if (digits >= 4 && whole.size() >= 3)
        whole.insert(whole.size() - 3, ",");
    return whole + fraction;
}

// Widths are clamped to 0..4096 bytes. The columns keep the order of `names`.
std::vector<ListColumn> chosenColumns(const store::Table& lengths,
                                      const std::vector<sjis::Bytes>& names) {
    std::vector<ListColumn> columns;
    for (const auto& name : names) {
        const int64_t width = lengths.integer(utf8Name(name));
        columns.push_back(
            {name, static_cast<int>(std::clamp<int64_t>(width, 0, 4096)), isTextColumn(name)});
    }
    return columns;
}

namespace {

// Holds a reference to the columns, so it lives only inside the function that builds it. row
// expects at least one text per column, in column order.
struct LineMaker {
    const std::vector<ListColumn>& columns;
    bool grouping;

    sjis::Bytes header() const {
        sjis::Bytes line;
        for (const auto& c : columns)
            line += leftAligned(c.name, c.width);
        return line;
    }
    sjis::Bytes row(const std::vector<sjis::Bytes>& texts) const {
        sjis::Bytes line;
        for (size_t i = 0; i < columns.size(); ++i) {
            const ListColumn& c = columns[i];
            if (c.text)
                line += leftAligned(texts[i], c.width);
            else
                line += rightAligned(grouping ? grouped(texts[i]) : texts[i], c.width);
        }
        return line;
    }
};

// Field indices in column order, matching the texts LineMaker::row indexes by column.
std::vector<int> fieldsOf(const store::Table& list, const std::vector<ListColumn>& columns) {
    std::vector<int> fields;
    for (const auto& c : columns)
        fields.push_back(list.requireField(utf8Name(c.name)));
    return fields;
}

// One full-width dash per count, clamped to 0..1000.
sjis::Bytes borderLine(int length) {
    static const sjis::Bytes dash = sjis::lit("－");
    sjis::Bytes line;
    for (int i = 0; i < std::clamp(length, 0, 1000); ++i)
        line += dash;
    return line;
}

} // namespace

std::vector<PrintJob> listPrintJobs(store::Table& list, const ListPrintSettings& s,
                                    const std::vector<ListColumn>& columns,
                                    const era::Date& today) {
    const LineMaker make{columns, s.grouping};
    // An empty list needs no field indices, so its columns are not looked up.
    const std::vector<int> fields = list.isEmpty() ? std::vector<int>{} : fieldsOf(list, columns);
    list.checkBrowseMode();
    const sjis::Bytes border = borderLine(number(s.border));
    std::vector<PrintJob> jobs(1);
    PrintJob& top = jobs.front();
    // A size of 0 or no number leaves the date line out; the position becomes at most 255 leading
    // spaces.
    if (const int size = number(s.dateSize); size > 0)
        top.push_back({spaces(number(s.datePosition)) + era::format(today), size});
    if (const int size = number(s.titleSize); size > 0 && !s.title.empty())
        top.push_back({spaces(number(s.titlePosition)) + s.title, size});
    top.push_back({make.header(), 0});
    top.push_back({border, 0});
    // An empty list prints just the top lines.
    if (list.isEmpty())
        return jobs;

    std::vector<sjis::Bytes> texts;
    if (s.currentOnly()) {
        // recNo less one, never below 0, is the index passed to readTextsAt.
        list.readTextsAt(std::max(list.recNo() - 1, 0), fields, texts);
        top.push_back({make.row(texts), 0});
        top.push_back({border, 0});
        return jobs;
    }
    // A perJob of 0, a negative number or no number keeps every row in one job. With 5 and 12
    // statements the jobs hold 5, 5 and 2 rows, and the first also holds the top lines.
    const int perJob = std::max(number(s.perJob), 0);
    int count = 0;
    list.walkTexts(0, 1, fields, [&](int, const std::vector<sjis::Bytes>& row) {
        if (perJob > 0 && count == perJob) {
            jobs.emplace_back();
            count = 0;
        }
        jobs.back().push_back({make.row(row), 0});
        jobs.back().push_back({border, 0});
        ++count;
        return false;
    });
    return jobs;
}

// The row width is in bytes and each dash is double-byte, so the border uses half the width
// rounded up: 45 bytes give 23 dashes. Rows get no border lines and there is no date or title.
std::vector<PrintJob> screenListJobs(store::Table& list, const std::vector<ListColumn>& columns,
                                     bool grouping) {
    const LineMaker make{columns, grouping};
    const std::vector<int> fields = list.isEmpty() ? std::vector<int>{} : fieldsOf(list, columns);
    list.checkBrowseMode();
    int width = 0;
    for (const auto& c : columns)
        width += c.width;
    std::vector<PrintJob> jobs(1);
    jobs.front().push_back({make.header(), 0});
    jobs.front().push_back({borderLine((width + 1) / 2), 0});
    list.walkTexts(0, 1, fields, [&](int, const std::vector<sjis::Bytes>& row) {
        jobs.front().push_back({make.row(row), 0});
        return false;
    });
    return jobs;
}

} // namespace torvane::print
