/*
 * Converts print texts between full-width and half-width forms and spaces out their characters.
 * Every routine walks the text one character at a time with chars::charLength and copies whatever
 * it does not convert, so the output keeps the text's character boundaries. Full-width digits and
 * Latin letters are recognised by arithmetic on the lead and trail bytes. Full-width punctuation
 * and katakana go through a table that is built once, on first use, and searched by binary search.
 * CharCheck only dispatches by mode number to these walkers.
 */
#include "print/CharCheck.h"

#include "print/ItemChars.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace torvane::print {
namespace {

constexpr unsigned char DigitLead = 0x82;
constexpr unsigned char FullZero = 0x4F;   // "０" is 82 4F … "９" 82 58
constexpr unsigned char FullUpperA = 0x60; // "Ａ" is 82 60 … "Ｚ" 82 79
constexpr unsigned char FullLowerA = 0x81; // "ａ" is 82 81 … "ｚ" 82 9A

// Packs a two-byte character into one number, lead byte high, to serve as the table's sort and
// search key. The caller must pass at least two bytes.
uint16_t codeOf(std::string_view twoBytes) {
    return static_cast<uint16_t>(static_cast<unsigned char>(twoBytes[0]) << 8 |
                                 static_cast<unsigned char>(twoBytes[1]));
}

// Full-width punctuation and katakana with their half-width forms, sorted by code.
class NarrowTable {
public:
    // Each row pairs the code of a full-width character with its half-width bytes, and sjis::lit
    // produces both from the UTF-8 literals.
    NarrowTable() {
        // UTF-8 pairs; the CP932 forms are made once.
        static constexpr std::pair<const char*, const char*> Punctuation[] = {
            {"　", " "}, {"！", "!"}, {"＃", "#"}, {"＄", "$"}, {"％", "%"}, {"＆", "&"},
            {"（", "("}, {"）", ")"}, {"＊", "*"}, {"＋", "+"}, {"＠", "@"}, {"，", ","},
            {"－", "-"}, {"．", "."}, {"／", "/"}, {"：", ":"}, {"；", ";"}, {"＜", "<"},
            {"＝", "="}, {"＞", ">"}, {"？", "?"}, {"ー", "ｰ"}, {"［", "["}, {"￥", "\\"},
            {"］", "]"}, {"＾", "^"}, {"＿", "_"}, {"～", "~"}, {"。", "｡"}, {"「", "｢"},
            {"」", "｣"}, {"、", "､"}, {"・", "･"},
        };
        for (const auto& [full, half] : Punctuation)
            add(full, half);

        // Katakana letter by letter: the plain letters, the small ones, the voiced and
        // the semi-voiced ones built from their base letter.
        static constexpr const char* Plain[] = {
            "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ",
            "ソ", "タ", "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ",
            "ヘ", "ホ", "マ", "ミ", "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "ラ", "リ", "ル", "レ",
            "ロ", "ワ", "ヲ", "ン", "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ッ"};
        static constexpr const char* PlainHalf[] = {
            "ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ", "ｻ", "ｼ", "ｽ", "ｾ",
            "ｿ", "ﾀ", "ﾁ", "ﾂ", "ﾃ", "ﾄ", "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "ﾊ", "ﾋ", "ﾌ",
            "ﾍ", "ﾎ", "ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ", "ﾔ", "ﾕ", "ﾖ", "ﾗ", "ﾘ", "ﾙ", "ﾚ",
            "ﾛ", "ﾜ", "ｦ", "ﾝ", "ｧ", "ｨ", "ｩ", "ｪ", "ｫ", "ｬ", "ｭ", "ｮ", "ｯ"};
        // The two lists are matched by position, so they must keep the same length and the same
        // order.
        static_assert(std::size(Plain) == std::size(PlainHalf));
        for (size_t i = 0; i < std::size(Plain); ++i)
            add(Plain[i], PlainHalf[i]);

        static constexpr std::pair<const char*, const char*> Voiced[] = {
            {"ガ", "ｶ"}, {"ギ", "ｷ"}, {"グ", "ｸ"}, {"ゲ", "ｹ"}, {"ゴ", "ｺ"}, {"ザ", "ｻ"},
            {"ジ", "ｼ"}, {"ズ", "ｽ"}, {"ゼ", "ｾ"}, {"ゾ", "ｿ"}, {"ダ", "ﾀ"}, {"ヂ", "ﾁ"},
            {"ヅ", "ﾂ"}, {"デ", "ﾃ"}, {"ド", "ﾄ"}, {"バ", "ﾊ"}, {"ビ", "ﾋ"}, {"ブ", "ﾌ"},
            {"ベ", "ﾍ"}, {"ボ", "ﾎ"}, {"ヴ", "ｳ"}};
        // Voiced letters have no half-width form of their own, so each becomes two half-width
        // characters: the base letter followed by the voicing mark. The semi-voiced letters below
        // do the same with their own mark.
        for (const auto& [full, base] : Voiced)
            add(full, std::string(base) + "ﾞ");
        static constexpr std::pair<const char*, const char*> SemiVoiced[] = {
            {"パ", "ﾊ"}, {"ピ", "ﾋ"}, {"プ", "ﾌ"}, {"ペ", "ﾍ"}, {"ポ", "ﾎ"}};
        for (const auto& [full, base] : SemiVoiced)
            add(full, std::string(base) + "ﾟ");

        // Rows are added in list order, not code order; this sort is what lets find use
        // lower_bound.
        std::sort(rows_.begin(), rows_.end(),
                  [](const Row& a, const Row& b) { return a.code < b.code; });
    }

    // The half-width form of a two-byte character; nullptr when it has none here.
    const sjis::Bytes* find(uint16_t code) const {
        // Finds the first row at or above the code; only an exact match counts, so a code that is
        // absent returns nullptr.
        const auto it = std::lower_bound(rows_.begin(), rows_.end(), code,
                                         [](const Row& r, uint16_t c) { return r.code < c; });
        return it != rows_.end() && it->code == code ? &it->half : nullptr;
    }

private:
    struct Row {
        uint16_t code;
        sjis::Bytes half;
    };

    void add(std::string_view fullUtf8, std::string_view halfUtf8) {
        rows_.push_back({codeOf(sjis::lit(fullUtf8)), sjis::lit(halfUtf8)});
    }

    std::vector<Row> rows_;
};

// The table is built on the first call and shared afterwards; the language guarantees that a
// function-local static is constructed only once, even across threads.
const NarrowTable& narrowTable() {
    static const NarrowTable table;
    return table;
}

sjis::Bytes dateDigits(std::string_view text) {
    sjis::Bytes out;
    out.reserve(text.size());
    bool inRun = false;
    // inRun is true while the previous character was a full-width digit, and any other character
    // ends the run. For example, "０３" gives " 3", while "１０" gives "10" because its zero lies
    // inside a run.
    for (size_t i = 0; i < text.size();) {
        const size_t n = chars::charLength(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto trail = n == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (n == 2 && lead == DigitLead && trail >= FullZero && trail <= FullZero + 9) {
            out += !inRun && trail == FullZero ? ' ' : static_cast<char>('0' + trail - FullZero);
            inRun = true;
        } else {
            out.append(text.substr(i, n));
            inRun = false;
        }
        i += n;
    }
    return out;
}

sjis::Bytes narrow(std::string_view text) {
    const NarrowTable& table = narrowTable();
    sjis::Bytes out;
    out.reserve(text.size());
    // Digits and Latin letters are computed from the trail byte, and the table is consulted only
    // for the other two-byte characters. Two-byte characters with no half-width form are copied as
    // they are.
    for (size_t i = 0; i < text.size();) {
        const size_t n = chars::charLength(text, i);
        if (n == 2) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            // Each range starts at its first code and spans ten digits or 26 letters. For example,
            // a trail byte of FullZero + 3 gives '3'.
            if (lead == DigitLead && trail >= FullZero && trail <= FullZero + 9)
                out += static_cast<char>('0' + trail - FullZero);
            else if (lead == DigitLead && trail >= FullUpperA && trail < FullUpperA + 26)
                out += static_cast<char>('A' + trail - FullUpperA);
            else if (lead == DigitLead && trail >= FullLowerA && trail < FullLowerA + 26)
                out += static_cast<char>('a' + trail - FullLowerA);
            else if (const sjis::Bytes* half = table.find(codeOf(text.substr(i, 2))))
                out += *half;
            else
                out.append(text.substr(i, 2));
        } else {
            // Single-byte characters pass through unchanged, and so does a lead byte standing
            // alone at the end of the text.
            out += text[i];
        }
        i += n;
    }
    return out;
}

sjis::Bytes widenDigits(std::string_view text) {
    sjis::Bytes out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        const size_t n = chars::charLength(text, i);
        // Only single-byte characters are tested, so a trail byte that equals an ASCII digit is
        // copied, not widened. "12" becomes "１２", which is four bytes.
        if (n == 1 && text[i] >= '0' && text[i] <= '9') {
            out += static_cast<char>(DigitLead);
            out += static_cast<char>(FullZero + (text[i] - '0'));
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

} // namespace

// The cases are the CharMode values; any other number, such as 2, falls to default and copies the
// text unchanged.
sjis::Bytes CharCheck(std::string_view text, int mode) {
    switch (mode) {
    case static_cast<int>(CharMode::DateDigits):
        return dateDigits(text);
    case static_cast<int>(CharMode::Narrow):
        return narrow(text);
    case static_cast<int>(CharMode::WidenDigits):
        return widenDigits(text);
    default:
        return sjis::Bytes(text);
    }
}

sjis::Bytes SpaceSet(std::string_view text, int n) {
    if (n <= 0)
        return sjis::Bytes(text);
    // Each character gets at most 47 spaces after it.
    const size_t gap = static_cast<size_t>(std::min(n, 47));
    sjis::Bytes out;
    out.reserve(text.size() * (gap + 1));
    for (size_t i = 0; i < text.size();) {
        const size_t len = chars::charLength(text, i);
        out.append(text.substr(i, len));
        // Spaces follow every character, the last one included. For example, "AB" with n = 2 gives
        // "A  B  ", six bytes.
        out.append(gap, ' ');
        i += len;
    }
    return out;
}

} // namespace torvane::print
