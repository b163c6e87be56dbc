#pragma once

// The colours of the statement window's caption panels and border line, chosen by name:
// eighteen fixed colours and twenty-four colours of the desktop, in the order the colour
// dialog offers them, and ReTitleColor.INI that keeps the two names.

#include "common/Prompts.h"
#include "common/Sjis.h"

#include <array>
#include <filesystem>
#include <optional>

namespace torvane::settings {

struct Rgb {
    int red, green, blue;
};

// A colour name: a fixed colour, or desktop colour k (1..24) in the order of the list.
struct ColourName {
    const char* name; // UTF-8, leading ideographic space included where it has one
    std::optional<Rgb> rgb;
    int desktopColour = 0;
};

extern const std::array<ColourName, 42> ColourNames;

// The entry of a name, compared exactly; nothing for a name that is not in the table.
const ColourName* findColour(const sjis::Bytes& name);

struct TitleColourNames {
    sjis::Bytes title;  // the caption panels
    sjis::Bytes border; // the border line
};

// ReTitleColor.INI: line 1 the title colour, line 2 the border-line colour; an absent file
// gives the defaults, a file of one line the default border-line colour. A file that cannot
// be read is said and reads as absent.
TitleColourNames readTitleColours(const std::filesystem::path& dataDirectory, Prompts& prompts);
void writeTitleColours(const std::filesystem::path& dataDirectory, const TitleColourNames& names);

} // namespace torvane::settings
