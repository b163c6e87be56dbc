/*
 * Tests CharCheck, which rewrites CP932 text by mode. Mode 1 narrows full-width katakana, digits,
 * letters and punctuation to half-width forms, mode 3 widens ASCII digits, mode 0 blanks the zero
 * that begins a full-width digit run, and other modes copy. SpaceSet puts a given number of spaces
 * after each character. Both step by character, so a trail byte is never read as an ASCII
 * character and a lone lead byte is kept.
 */
#include "print/CharCheck.h"

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::print;

namespace {

struct Case {
    const char* in; // UTF-8 unless raw
    const char* out;
    const char* why;
};

// Inputs and outputs are UTF-8 literals converted with sjis::lit, so each case reads as the
// characters it tests.
void expectAll(int mode, std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(CharCheck(sjis::lit(c.in), mode), sjis::lit(c.out)) << c.why;
}

} // namespace

TEST(CharCheck, NarrowsPunctuationKatakanaDigitsAndLetters) {
    expectAll(1, {
                     {"ガ", "ｶﾞ", "voiced: base letter and voicing mark"},
                     {"パピプペポ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "semi-voiced"},
                     {"ヴ", "ｳﾞ", "ヴ from ウ"},
                     {"ＡＢ１２", "AB12", "full-width letters and digits"},
                     {"ａｚＺ０９", "azZ09", "both ends of each range"},
                     {"ひらがな漢字", "ひらがな漢字", "hiragana and kanji stay"},
                     {"ヮヵヶヰヱ", "ヮヵヶヰヱ", "no half-width form"},
                     {"アイウエオンヲッャ", "ｱｲｳｴｵﾝｦｯｬ", "plain and small letters"},
                     {"（株）　－１", "(株) -1", "punctuation"},
                     {"ー・「」。、￥～", "ｰ･｢｣｡､\\~", "marks with half-width forms"},
                     {"ｶﾞ abc", "ｶﾞ abc", "half-width text stays"},
                 });
}

TEST(CharCheck, WidensDigitsOutsideTwoByteCharacters) {
    expectAll(3, {
                     {"123-4567", "１２３-４５６７", "postal code"},
                     {"平成12年", "平成１２年", "an era date text"},
                     {"１a", "１a", "already wide"},
                 });
    // Print texts take 0x7F and 0x80..0xA0 for lead bytes too: the digit after them is
    // the second byte of a character. A lead byte at the very end stands alone.
    EXPECT_EQ(CharCheck("\x7F"
                        "1\xA0"
                        "2",
                        CharMode::WidenDigits),
              "\x7F"
              "1\xA0"
              "2");
    // The 1 becomes the two bytes of full-width １, and the lone lead byte at the end is copied.
    EXPECT_EQ(CharCheck("1\x82", CharMode::WidenDigits), "\x82\x50\x82");
    // The trail byte of 表 is "\", of ０ is "O": neither is touched.
    EXPECT_EQ(CharCheck(sjis::lit("表０"), CharMode::WidenDigits), sjis::lit("表０"));
}

// Only full-width digits are touched. The first zero of each run becomes a half-width space and
// the other digits turn half-width.
TEST(CharCheck, DateDigitsBlankTheZeroThatBeginsARun) {
    expectAll(0, {
                     {"０３", " 3", "leading zero of a box"},
                     {"１０", "10", "a zero inside a run stays"},
                     {"００", " 0", "only the first"},
                     {"０３月０４", " 3月 4", "each run anew"},
                     {"３０ ０３", "30  3", "a space ends the run"},
                     {"12", "12", "ASCII digits stay"},
                 });
}

TEST(CharCheck, OtherModesCopyAndLoneLeadBytesSurvive) {
    EXPECT_EQ(CharCheck(sjis::lit("ガ１"), 2), sjis::lit("ガ１"));
    EXPECT_EQ(CharCheck(sjis::lit("ガ１"), -1), sjis::lit("ガ１"));
    for (int mode : {0, 1, 3}) {
        EXPECT_EQ(CharCheck("\x82", mode), "\x82") << mode;
        EXPECT_EQ(CharCheck("", mode), "") << mode;
    }
}

TEST(SpaceSet, SpacesAfterEveryCharacter) {
    EXPECT_EQ(SpaceSet("AB", 1), "A B ");
    EXPECT_EQ(SpaceSet(sjis::lit("山田"), 2), sjis::lit("山  田  "));
    EXPECT_EQ(SpaceSet("A\x82", 1), "A \x82 "); // a lone lead byte is a character
    EXPECT_EQ(SpaceSet("AB", 0), "AB");
    EXPECT_EQ(SpaceSet("AB", -3), "AB");
    // A spacing of 1000 adds only 47 spaces after the character.
    EXPECT_EQ(SpaceSet("A", 1000), "A" + std::string(47, ' '));
    EXPECT_EQ(SpaceSet("", 5), "");
}
