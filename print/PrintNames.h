#pragma once

// The print-name list (RePrintName.INI): pairs of lines, a pattern's name and its number,
// in print order, ending with the add-new entry ("新規追加" and the number the next new
// pattern gets). The order is the order of the print commands and of the pattern
// chooser. Each reader reads the file when it needs the list. Also here: the one font
// face of all printing (ReCarFont.INI) and where a form's image is found.

#include "common/Sjis.h"

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

namespace torvane::print {

inline constexpr const char* AddNewName = "新規追加"; // UTF-8

struct PrintName {
    sjis::Bytes name;
    int number = 0;
    bool operator==(const PrintName&) const = default;
};

// The pairs in file order; an absent file is an empty list. A number that is no number
// reads as 0 (no pattern has it); an odd last line is a pair with number 0. Throws
// FileError when the file cannot be read.
std::vector<PrintName> readNameList(const std::filesystem::path& dataDirectory);
// Rewrites the whole file, two lines per pair. Throws FileError.
void writeNameList(const std::filesystem::path& dataDirectory, const std::vector<PrintName>& list);

bool isAddNew(const PrintName& entry);

// A layout record was saved: the pair of its number takes its name; when no pair has the
// number, the last pair (the add-new entry) becomes the pattern's.
void nameSaved(std::vector<PrintName>& list, int number, const sjis::Bytes& name);
// The layout editor closes with `patternCount` layout records: the list keeps its first
// patternCount pairs and ends with the add-new entry numbered patternCount + 1. Pairs
// missing below that point (a record added and never named) are added under their
// numbers, so that every layout record has its pair.
void closeNameList(std::vector<PrintName>& list, int patternCount);

// The ten fixed-form print commands: entry k belongs to pair k. It shows when pair k is
// not the last pair and its name is neither empty nor the add-new entry's; the entries
// after a hidden one keep their places.
struct PrintCommand {
    bool shown = false;
    sjis::Bytes caption; // the name followed by "印刷"
    int pattern = 0;
};
inline constexpr int PrintCommandCount = 10;
std::array<PrintCommand, PrintCommandCount> printCommands(const std::vector<PrintName>& list);

// The face of every printed item: the first line of ReCarFont.INI, else (no file, an
// empty line) "ＪＳゴシック".
// Throws FileError when the file cannot be read.
sjis::Bytes readFontFace(const std::filesystem::path& dataDirectory);
void writeFontFace(const std::filesystem::path& dataDirectory, const sjis::Bytes& face);

// The image of a form: its base name with ".jpg" when that file is in the data directory,
// else with ".bmp", else none (also for a form without a name).
std::optional<std::filesystem::path> backgroundFile(const std::filesystem::path& dataDirectory,
                                                    const sjis::Bytes& formName);
// What the layout editor shows when a form has no image: a plain white sheet.
std::filesystem::path blankBackground(const std::filesystem::path& dataDirectory);

} // namespace torvane::print
