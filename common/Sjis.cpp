#include "common/Sjis.h"

#include <QString>

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <unordered_map>
#include <vector>

namespace torvane::sjis {
namespace {

// One iconv descriptor per direction and thread; opening one costs far more than a
// conversion of a short text.
class Converter {
public:
    Converter(const char* to, const char* from)
        : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at an invalid or incomplete sequence,
    // leaving `in` pointing at it. Output is appended to `out`.
    bool run(const char*& in, size_t& inLeft, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            char* src = const_cast<char*>(in);
            const size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
            in = src;
            out.append(buffer, dst);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter& decoder() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& encoder() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Unicode characters that other Japanese encodings use where CP932 has a neighbour.
char32_t cp932Variant(char32_t c) {
    switch (c) {
    case 0x301C:
        return 0xFF5E; // WAVE DASH -> FULLWIDTH TILDE
    case 0x2016:
        return 0x2225; // DOUBLE VERTICAL LINE -> PARALLEL TO
    case 0x2212:
        return 0xFF0D; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    case 0x2014:
        return 0x2015; // EM DASH -> HORIZONTAL BAR
    case 0x00A2:
        return 0xFFE0; // CENT SIGN
    case 0x00A3:
        return 0xFFE1; // POUND SIGN
    case 0x00AC:
        return 0xFFE2; // NOT SIGN
    case 0x00A5:
        return 0x5C; // YEN SIGN -> 0x5C, shown as a yen sign by Japanese fonts
    default:
        return c;
    }
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Encodes one character given as UTF-8; false when CP932 lacks it.
bool encodeOne(std::string_view utf8Char, Bytes& out) {
    const char* in = utf8Char.data();
    size_t left = utf8Char.size();
    const size_t mark = out.size();
    if (encoder().run(in, left, out))
        return true;
    out.resize(mark);
    return false;
}

// Length of the UTF-8 sequence starting with byte c (1 for a stray byte).
size_t utf8Length(unsigned char c) {
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

char32_t decodeUtf8(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    switch (s.size()) {
    case 2:
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
        return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default:
        return b(0);
    }
}

// The codes of CP932 and their characters, asked of iconv once so that they match the
// converter in use: a text then converts by table look-ups, and iconv is left only the
// bytes and characters the tables do not hold (which it refuses, or a character it
// writes as more than one).
//
// CP932 has a few characters twice (NEC's row 13 beside JIS row 2, the NEC-selected IBM
// extensions beside IBM's own); iconv decodes both codes to one character and encodes it
// back to one of them, its plain code. Every other code of such a character is written
// as the character followed by a variation selector: U+FE00 for the lowest other code,
// U+FE01 for the next. The text still shows the right glyph (a selector alone draws
// nothing) and goes back out as the code it came in as.
class CodeTables {
public:
    static constexpr size_t MaxSelectors = 16; // U+FE00..U+FE0F

    CodeTables()
        : characters_(0x10000, 0)
        , codes_(0x10000, 0)
        , selectorOf_(0x10000, 0) {
        Converter toUtf8("UTF-8", "CP932");
        Converter toCp932("CP932", "UTF-8");
        const auto consider = [&](const std::string& code) {
            const char* in = code.data();
            size_t left = code.size();
            std::string utf8;
            if (!toUtf8.run(in, left, utf8) || utf8.empty() ||
                utf8Length(static_cast<unsigned char>(utf8[0])) != utf8.size())
                return;
            const char32_t c = decodeUtf8(utf8);
            if (c < 0x80 || c > 0xFFFF)
                return;
            characters_[key(code)] = c;
            const char* back = utf8.data();
            size_t backLeft = utf8.size();
            std::string again;
            if (toCp932.run(back, backLeft, again) && again == code)
                codes_[c] = key(code);
            else
                others_[c].push_back(key(code));
        };
        for (int b = 0x80; b < 0x100; ++b)
            if (!isLeadByte(static_cast<unsigned char>(b)))
                consider(std::string(1, static_cast<char>(b)));
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                consider({static_cast<char>(lead), static_cast<char>(trail)});
        }
        // The codes were visited in ascending order: each list is sorted already.
        for (const auto& entry : others_)
            for (size_t i = 0; i < entry.second.size() && i < MaxSelectors; ++i)
                selectorOf_[entry.second[i]] = static_cast<uint8_t>(i + 1);
    }

    // The character of a code past ASCII, or 0 when the table does not hold it.
    char32_t character(uint16_t code) const { return characters_[code]; }
    // The plain code of a character of the Basic Multilingual Plane, or 0.
    uint16_t plainCode(char32_t c) const { return c <= 0xFFFF ? codes_[c] : 0; }

    // 1 + the selector index of a code that is not its character's plain code, else 0.
    uint8_t selector(uint16_t code) const { return selectorOf_[code]; }

    // The code written as character `c` followed by selector `index`, if there is one.
    std::optional<uint16_t> code(char32_t c, size_t index) const {
        const auto it = others_.find(c);
        if (it == others_.end() || index >= it->second.size() || index >= MaxSelectors)
            return std::nullopt;
        return it->second[index];
    }

    // One byte, or a lead byte and its trail byte, as one number.
    static uint16_t key(std::string_view code) {
        const auto b = [&](size_t i) { return static_cast<unsigned char>(code[i]); };
        return code.size() == 1 ? b(0) : static_cast<uint16_t>(b(0) << 8 | b(1));
    }

private:
    std::vector<char32_t> characters_;
    std::vector<uint16_t> codes_;
    std::vector<uint8_t> selectorOf_;
    std::unordered_map<char32_t, std::vector<uint16_t>> others_;
};

const CodeTables& codeTables() {
    static const CodeTables tables;
    return tables;
}

void appendCode(Bytes& out, uint16_t code) {
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    if (code > 0xFF)
        out.append(bytes, 2);
    else
        out += bytes[1];
}

// U+FE00 + i in UTF-8 is EF B8 80+i.
bool isSelectorAt(std::string_view utf8, size_t pos) {
    return pos + 3 <= utf8.size() && utf8[pos] == '\xEF' && utf8[pos + 1] == '\xB8' &&
           static_cast<unsigned char>(utf8[pos + 2]) >= 0x80 &&
           static_cast<unsigned char>(utf8[pos + 2]) <= 0x8F;
}

// Appends the UTF-8 form of cp932 from `pos` on. Stops at the first byte that starts no
// CP932 character, leaving `pos` at it, and returns false; true when all is converted.
// Bytes pair as iconv pairs them: a lead byte takes the next byte as its trail.
bool decodeFrom(std::string_view cp932, size_t& pos, std::string& out) {
    const CodeTables& tables = codeTables();
    while (pos < cp932.size()) {
        const auto c = static_cast<unsigned char>(cp932[pos]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        const size_t len = isLeadByte(c) && pos + 1 < cp932.size() ? 2 : 1;
        const uint16_t code = CodeTables::key(cp932.substr(pos, len));
        if (const char32_t character = tables.character(code)) {
            appendUtf8(out, character);
        } else {
            const char* in = cp932.data() + pos;
            size_t left = len;
            if (!decoder().run(in, left, out))
                return false;
        }
        pos += len;
        if (const uint8_t selector = tables.selector(code))
            appendUtf8(out, 0xFE00 + selector - 1);
    }
    return true;
}

// The character of a UTF-8 sequence that is well formed and the shortest for it; 0 when
// it is neither (iconv then judges it).
char32_t wellFormed(std::string_view one) {
    // No UTF-8 sequence begins with F5 to FF.
    if (one.size() < 2 || one.size() != utf8Length(static_cast<unsigned char>(one[0])) ||
        static_cast<unsigned char>(one[0]) > 0xF4)
        return 0;
    for (size_t i = 1; i < one.size(); ++i)
        if ((static_cast<unsigned char>(one[i]) & 0xC0) != 0x80)
            return 0;
    const char32_t c = decodeUtf8(one);
    const char32_t least = one.size() == 2 ? 0x80 : one.size() == 3 ? 0x800 : 0x10000;
    return c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) ? c : 0;
}

// The character of a well-formed two- or three-byte UTF-8 sequence at `s` (the commonest
// in a Japanese text) and its length; 0 for anything else, which encodeOneSlowly judges.
char32_t commonCharacter(const unsigned char* s, size_t left, size_t& length) {
    const unsigned char c = s[0];
    if (c >= 0xE0 && c < 0xF0 && left >= 3 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
        const char32_t ch = (c & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        length = 3;
        return ch >= 0x800 && !(ch >= 0xD800 && ch <= 0xDFFF) ? ch : 0;
    }
    if (c >= 0xC2 && c < 0xE0 && left >= 2 && (s[1] & 0xC0) == 0x80) {
        length = 2;
        return (c & 0x1F) << 6 | (s[1] & 0x3F);
    }
    return 0;
}

// Encodes the character at the start of `utf8` however it can: by the table, through
// iconv, through its CP932 variant, else as "?". Returns the bytes it took.
size_t encodeOneSlowly(std::string_view utf8, Bytes& out, bool& lossless) {
    const size_t len = std::min(utf8Length(static_cast<unsigned char>(utf8[0])), utf8.size());
    const std::string_view one = utf8.substr(0, len);
    if (const uint16_t code = codeTables().plainCode(wellFormed(one))) {
        appendCode(out, code);
        return len;
    }
    if (encodeOne(one, out))
        return len;
    std::string variant;
    appendUtf8(variant, cp932Variant(decodeUtf8(one)));
    if (variant == one || !encodeOne(variant, out)) {
        out += '?';
        lossless = false;
    }
    return len;
}

// UTF-8 to CP932 for text without selectors. A CP932 character never takes more bytes
// than its UTF-8 form, so the output gets room for the whole input once and ASCII and the
// table's characters are written straight into it.
void encodePlain(std::string_view utf8, Bytes& out, bool& lossless) {
    const CodeTables& tables = codeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    size_t at = out.size();
    out.resize(at + size);
    size_t pos = 0;
    while (pos < size) {
        const unsigned char c = in[pos];
        if (c < 0x80) {
            out[at++] = static_cast<char>(c);
            ++pos;
            continue;
        }
        size_t length = 0;
        if (const uint16_t code = tables.plainCode(commonCharacter(in + pos, size - pos, length))) {
            if (code > 0xFF)
                out[at++] = static_cast<char>(code >> 8);
            out[at++] = static_cast<char>(code & 0xFF);
            pos += length;
            continue;
        }
        out.resize(at);
        pos += encodeOneSlowly(utf8.substr(pos), out, lossless);
        at = out.size();
        out.resize(at + (size - pos));
    }
    out.resize(at);
}

} // namespace

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const size_t length = utf8Length(c);
        if (i + length > text.size() || !wellFormed(text.substr(i, length)))
            return false;
        i += length;
    }
    return true;
}

std::optional<std::string> toUtf8(std::string_view cp932) {
    if (isAscii(cp932))
        return std::string(cp932);
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    size_t pos = 0;
    if (!decodeFrom(cp932, pos, out))
        return std::nullopt;
    return out;
}

Bytes fromUtf8(std::string_view utf8, bool* lossless) {
    Bytes out;
    out.reserve(utf8.size());
    appendFromUtf8(utf8, out, lossless);
    return out;
}

void appendFromUtf8(std::string_view utf8, Bytes& out, bool* lossless) {
    bool kept = true;
    // A selector after a character that has another code stands for that code; any other
    // selector is a character CP932 lacks.
    size_t start = 0;
    for (size_t at = utf8.find('\xEF'); at != std::string_view::npos;
         at = utf8.find('\xEF', at + 1)) {
        if (!isSelectorAt(utf8, at))
            continue;
        size_t charStart = at;
        while (charStart > start &&
               (static_cast<unsigned char>(utf8[charStart - 1]) & 0xC0) == 0x80)
            --charStart;
        if (charStart > start)
            --charStart;
        const std::string_view character = utf8.substr(charStart, at - charStart);
        const auto code = character.empty() || character.size() > 4
                              ? std::nullopt
                              : codeTables().code(decodeUtf8(character),
                                                  static_cast<unsigned char>(utf8[at + 2]) - 0x80);
        if (!code)
            continue;
        encodePlain(utf8.substr(start, charStart - start), out, kept);
        appendCode(out, *code);
        start = at + 3;
        at += 2;
    }
    encodePlain(utf8.substr(start), out, kept);
    if (lossless)
        *lossless = kept;
}

QString toQString(std::string_view cp932) {
    if (isAscii(cp932))
        return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    // Each byte that starts no CP932 character is kept as a lone surrogate.
    QString result;
    size_t pos = 0;
    for (;;) {
        std::string out;
        const bool done = decodeFrom(cp932, pos, out);
        result += QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
        if (done)
            break;
        result += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(cp932[pos])));
        ++pos;
    }
    return result;
}

Bytes fromQString(const QString& text, bool* lossless) {
    if (lossless)
        *lossless = true;
    Bytes out;
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        if (end <= start)
            return;
        const QByteArray utf8 = text.mid(start, end - start).toUtf8();
        bool ok = true;
        out += fromUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), &ok);
        if (!ok && lossless)
            *lossless = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u >= 0xDC80 && u <= 0xDCFF && !(i > 0 && text.at(i - 1).isHighSurrogate())) {
            flush(i);
            out += static_cast<char>(u - 0xDC00);
            start = i + 1;
        }
    }
    flush(text.size());
    return out;
}

QStringList toQStringList(const std::vector<Bytes>& cp932) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(cp932.size()));
    for (const auto& t : cp932)
        out << toQString(t);
    return out;
}

} // namespace torvane::sjis
