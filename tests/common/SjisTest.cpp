/*
 * Tests the CP932 conversions to and from UTF-8 and QString: round trips, Unicode look-alikes that
 * map to CP932 codes, unmappable characters becoming '?', and invalid bytes that survive a pass
 * through QString. Exhaustive checks run over every short sequence from Cp932Sequences.h and
 * compare the table-driven conversion with the system iconv in both directions. Many cases pass a
 * lossless flag, which fromUtf8 and fromQString set to say whether every character found a code.
 */
#include "common/Sjis.h"

#include "Cp932Sequences.h"

#include <QString>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>

using namespace torvane;

TEST(Sjis, RoundTripsJapaneseThroughUtf8AndQString) {
    const std::string utf8 = "平成１２年０３月０４日 ｱｲｳ ①～";
    const sjis::Bytes cp932 = sjis::fromUtf8(utf8);
    // ① is 0x8740 and ～ is 0x8160 in CP932.
    EXPECT_NE(cp932.find("\x87\x40"), std::string::npos);
    EXPECT_NE(cp932.find("\x81\x60"), std::string::npos);
    EXPECT_EQ(sjis::toUtf8(cp932), utf8);
    // The QString route must agree with the UTF-8 route: the QString holds the same text as
    // decoding the UTF-8 directly.
    EXPECT_EQ(sjis::fromQString(sjis::toQString(cp932)), cp932);
    EXPECT_EQ(sjis::toQString(cp932), QString::fromUtf8(utf8.c_str()));
}

// Byte 0x5C must read and write as a backslash, so paths such as C:\data keep their separators.
TEST(Sjis, BackslashStaysBackslash) {
    EXPECT_EQ(sjis::toUtf8("C:\\data"), "C:\\data");
    EXPECT_EQ(sjis::fromUtf8("C:\\data"), "C:\\data");
}

TEST(Sjis, VariantsOfOtherEncodingsMapToCp932) {
    struct Case {
        const char* utf8;
        const char* cp932;
    } cases[] = {
        {"\u301C", "\x81\x60"}, // wave dash
        {"\u2212", "\x81\x7C"}, // minus sign
        {"\u2016", "\x81\x61"}, // double vertical line
        {"\u2014", "\x81\x5C"}, // em dash
    };
    for (const auto& c : cases) {
        // The flag starts false, so the check proves that fromUtf8 set it to true rather than
        // leaving it alone.
        bool lossless = false;
        EXPECT_EQ(sjis::fromUtf8(c.utf8, &lossless), c.cp932) << c.utf8;
        EXPECT_TRUE(lossless) << c.utf8;
    }
}

TEST(Sjis, CharactersCp932LacksBecomeQuestionMarks) {
    // The flag starts true for the opposite reason: the call must clear it when the emoji is
    // replaced by '?'.
    bool lossless = true;
    EXPECT_EQ(sjis::fromUtf8("a\U0001F600b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
}

TEST(Sjis, InvalidBytesSurviveTheWayThroughQString) {
    // A lone lead byte, an invalid trail byte and a byte that is no character.
    const sjis::Bytes broken = std::string("ab\x82", 3) + "\xA0\xFD" + sjis::lit("漢") + "\x81";
    // toUtf8 refuses the broken bytes as a whole, while toQString below still produces text that
    // carries them.
    EXPECT_FALSE(sjis::toUtf8(broken).has_value());
    const QString shown = sjis::toQString(broken);
    EXPECT_TRUE(shown.startsWith("ab"));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("漢")));
    bool lossless = false;
    // Encoding the shown QString gives back exactly the original bytes and reports lossless, so
    // the invalid bytes are held inside the QString rather than replaced.
    EXPECT_EQ(sjis::fromQString(shown, &lossless), broken);
    EXPECT_TRUE(lossless);
}

TEST(Sjis, EveryShortSequenceGoesBackOutAsItCameIn) {
    const auto sequences = everyShortCp932Sequence();
    // The size is pinned so that a change in the generated set fails here, instead of quietly
    // shrinking the exhaustive checks.
    ASSERT_EQ(sequences.size(), 33024u);
    std::vector<std::string> viaQString, viaUtf8;
    for (const auto& bytes : sequences) {
        bool lossless = false;
        // Every sequence, valid or not, must come back from QString unchanged and with lossless
        // set; failures are kept as hex so the first one can be printed.
        if (sjis::fromQString(sjis::toQString(bytes), &lossless) != bytes || !lossless)
            viaQString.push_back(hexBytes(bytes));
        // The database keeps valid text as UTF-8 and anything else as its raw bytes.
        if (const auto utf8 = sjis::toUtf8(bytes)) {
            // Only sequences that toUtf8 accepts take the UTF-8 route, and they too must encode
            // back to the same bytes.
            if (sjis::fromUtf8(*utf8, &lossless) != bytes || !lossless)
                viaUtf8.push_back(hexBytes(bytes));
        }
    }
    EXPECT_EQ(viaQString.size(), 0u) << "first: " << (viaQString.empty() ? "" : viaQString[0]);
    EXPECT_EQ(viaUtf8.size(), 0u) << "first: " << (viaUtf8.empty() ? "" : viaUtf8[0]);
}

// Each listed code shares its character with a plain code. toQString marks the non-plain code with
// a variation selector after the character, which is why the shown text is checked with
// startsWith.
TEST(Sjis, CodesSharingACharacterShowItAndKeepTheirBytes) {
    struct Case {
        const char* code;  // as read
        const char* plain; // the code the character is typed as
        const char* shown; // the character on screen
        const char* reason;
    } cases[] = {
        {"\x87\x90", "\x81\xE0", "≒", "NEC row 13 beside JIS row 2"},
        {"\xED\x40", "\xFA\x5C", "纊", "NEC-selected IBM extension beside IBM's own"},
        {"\xEE\xEF", "\xFA\x40", "ⅰ", "small roman numeral, NEC-selected"},
        {"\xFA\x4A", "\x87\x54", "Ⅰ", "IBM roman numeral beside NEC's"},
        {"\xFA\x58", "\x87\x8A", "㈱", "IBM beside NEC row 13"},
        {"\x87\x9A", "\x81\xE6", "∵", "first of two other codes"},
        {"\xFA\x5B", "\x81\xE6", "∵", "second of two other codes"},
        {"\xEE\xF9", "\x81\xCA", "￢", "first of two other codes"},
        {"\xFA\x54", "\x81\xCA", "￢", "second of two other codes"},
    };
    for (const auto& c : cases) {
        const sjis::Bytes code(c.code), plain(c.plain);
        const QString shown = sjis::toQString(code);
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.shown))) << c.reason;
        EXPECT_EQ(sjis::fromQString(shown), code) << c.reason;
        // The same must hold through UTF-8, where the selector is kept as well.
        EXPECT_EQ(sjis::fromUtf8(*sjis::toUtf8(code)), code) << c.reason;
        // Two codes of one character differ as text, and the typed character is the plain code.
        EXPECT_NE(shown, sjis::toQString(plain)) << c.reason;
        EXPECT_EQ(sjis::toQString(plain), QString::fromUtf8(c.shown)) << c.reason;
        EXPECT_EQ(sjis::fromUtf8(c.shown), plain) << c.reason;
        // In the middle of a text, beside invalid bytes too.
        const sjis::Bytes text = sjis::lit("氏名") + code + "\xA0" + code + sjis::lit("様");
        // Inside other text and next to an invalid byte, the selector must still attach to its own
        // character.
        EXPECT_EQ(sjis::fromQString(sjis::toQString(text)), text) << c.reason;
    }
}

TEST(Sjis, ASelectorAfterACharacterWithOneCodeIsNotCp932) {
    bool lossless = true;
    // U+FE00 after A names no other code, so the selector alone becomes '?' and lossless is
    // cleared; the kanji after it is unaffected.
    EXPECT_EQ(sjis::fromQString(QString::fromUtf8("A\uFE00漢"), &lossless), "A?" + sjis::lit("漢"));
    EXPECT_FALSE(lossless);
    // ∵ has two other codes; a third selector names none.
    EXPECT_EQ(sjis::fromUtf8("∵\uFE02", &lossless), sjis::lit("∵") + "?");
    EXPECT_FALSE(lossless);
}

namespace {

// What iconv itself makes of `in`, or nothing when it refuses it.
std::optional<std::string> iconvConvert(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        return std::nullopt;
    // The used part of the buffer is its size minus what iconv left unused in dstLeft.
    out.resize(out.size() - dstLeft);
    return out;
}

// Erases every three-byte UTF-8 sequence that starts with EF B8 (U+FE00 to U+FE3F, which takes in
// the variation selectors). The search resumes at the same position after each erase.
std::string withoutSelectors(std::string utf8) {
    for (size_t at = utf8.find("\xEF\xB8"); at != std::string::npos; at = utf8.find("\xEF\xB8", at))
        utf8.erase(at, 3);
    return utf8;
}

} // namespace

// The conversion goes by tables instead of iconv; they must say what iconv says.
TEST(Sjis, ConvertsEveryCodeAndCharacterAsIconvDoes) {
    std::vector<std::string> decoded;
    for (const auto& bytes : everyShortCp932Sequence()) {
        const auto mine = sjis::toUtf8(bytes);
        const auto theirs = iconvConvert("UTF-8", "CP932", bytes);
        // iconv does not produce the selectors that mark alternative codes, so they are stripped
        // before comparing; whether a sequence is accepted at all must still match exactly.
        if (mine.has_value() != theirs.has_value() || (mine && withoutSelectors(*mine) != *theirs))
            decoded.push_back(hexBytes(bytes));
    }
    EXPECT_EQ(decoded.size(), 0u) << "first: " << (decoded.empty() ? "" : decoded[0]);

    std::vector<char32_t> encoded;
    // Every BMP code point from 0x80 upward is tried, except surrogates, which cannot be turned
    // into valid UTF-8 on their own.
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string utf8 = QString(QChar(static_cast<char16_t>(c))).toStdString();
        const auto theirs = iconvConvert("CP932", "UTF-8", utf8);
        bool lossless = false;
        const sjis::Bytes mine = sjis::fromUtf8(utf8, &lossless);
        // Only characters that iconv can encode are compared; for those, the tables must give the
        // same bytes and report lossless.
        if (theirs && (mine != *theirs || !lossless))
            encoded.push_back(c);
    }
    EXPECT_EQ(encoded.size(), 0u) << "first: U+" << std::hex
                                  << (encoded.empty() ? 0 : uint32_t(encoded[0]));
}

// isUtf8 accepts strict UTF-8 only: overlong forms, surrogates, code points past U+10FFFF, lead
// bytes F5 and above, and truncated sequences are all refused.
TEST(Sjis, Utf8IsTheWellFormedShortestFormOnly) {
    const struct {
        std::string bytes;
        bool utf8;
        const char* what;
    } cases[] = {
        {"abc", true, "ASCII"},
        {"山田 ①", true, "Japanese"},
        {"\xF0\x9F\x98\x80", true, "four bytes"},
        {"\xF4\x8F\xBF\xBF", true, "the last character"},
        {"\x8E\x52", false, "CP932"},
        {"\x80", false, "a lone continuation byte"},
        {"\xE5\xB1", false, "cut short"},
        {"\xC0\x80", false, "overlong, two bytes"},
        {"\xE0\x80\x80", false, "overlong, three bytes"},
        {"\xED\xA0\x80", false, "a surrogate"},
        {"\xF4\x90\x80\x80", false, "past U+10FFFF"},
        {"\xF5\x80\x80\x80", false, "lead byte F5"},
        {"\xF9\x90\x80\x80", false, "lead byte F9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sjis::isUtf8(c.bytes), c.utf8) << c.what;
}
