/*
 * Keeps the print-name list as alternating name and number lines. It is updated when a pattern is
 * saved and when the layout editor closes, and it is turned into up to ten print-command captions.
 * The file also reads and writes the print font face and finds a form's image file in the data
 * directory.
 */
#include "print/PrintNames.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

#include <algorithm>
#include <string>

namespace torvane::print {
namespace {

std::filesystem::path nameListFile(const std::filesystem::path& dir) {
    return dir / files::PrintName;
}

// A base name as the file system spells it: the CP932 bytes of the stored name.
std::filesystem::path imagePath(const std::filesystem::path& dir, const sjis::Bytes& base,
                                const char* extension) {
    const auto utf8 = sjis::toUtf8(base);
    return dir / std::filesystem::path(utf8 ? *utf8 + extension : base + extension);
}

} // namespace

std::vector<PrintName> readNameList(const std::filesystem::path& dataDirectory) {
    std::vector<PrintName> list;
    const auto lines = settings::read(nameListFile(dataDirectory));
    if (!lines)
        return list;
    for (size_t i = 1; i <= lines->count(); i += 2)
        list.push_back({lines->line(i), settings::leadingInteger(lines->line(i + 1))});
    return list;
}

void writeNameList(const std::filesystem::path& dataDirectory, const std::vector<PrintName>& list) {
    std::vector<sjis::Bytes> lines;
    lines.reserve(list.size() * 2);
    for (const PrintName& p : list) {
        lines.push_back(p.name);
        lines.push_back(std::to_string(p.number));
    }
    settings::write(nameListFile(dataDirectory), lines);
}

bool isAddNew(const PrintName& entry) {
    return entry.name == sjis::lit(AddNewName);
}

// Only the first pair with the number is renamed. When none matches, the last entry is overwritten
// with both the name and the number; an empty list gets the pair appended.
void nameSaved(std::vector<PrintName>& list, int number, const sjis::Bytes& name) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [number](const PrintName& p) { return p.number == number; });
    if (it != list.end())
        it->name = name;
    else if (!list.empty())
        list.back() = {name, number};
    else
        list.push_back({name, number});
}

// Pairs past patternCount are cut off first, then unnamed pairs are added for missing numbers,
// then a fresh add-new entry. For example, [A 1] with 3 patterns becomes [A 1, "" 2, "" 3, 新規追加
// 4]. A negative count leaves only the add-new entry.
void closeNameList(std::vector<PrintName>& list, int patternCount) {
    const auto count = static_cast<size_t>(std::max(patternCount, 0));
    if (list.size() > count)
        list.resize(count);
    // Records that came in beside the list (more than one new pattern in one sitting):
    // each gets its pair, nameless until it is saved with a name.
    for (int number = 1; list.size() < count && number <= patternCount; ++number)
        if (std::none_of(list.begin(), list.end(),
                         [number](const PrintName& p) { return p.number == number; }))
            list.push_back({{}, number});
    list.push_back({sjis::lit(AddNewName), patternCount + 1});
}

std::array<PrintCommand, PrintCommandCount> printCommands(const std::vector<PrintName>& list) {
    std::array<PrintCommand, PrintCommandCount> commands{};
    // `k + 1 < list.size()` keeps the last pair out. Each pair within reach records its pattern
    // number even when hidden; commands past the list stay hidden with pattern 0.
    for (size_t k = 0; k < commands.size() && k + 1 < list.size(); ++k) {
        const PrintName& p = list[k];
        commands[k].pattern = p.number;
        if (p.name.empty() || isAddNew(p))
            continue;
        commands[k].shown = true;
        commands[k].caption = p.name + sjis::lit("印刷");
    }
    return commands;
}

sjis::Bytes readFontFace(const std::filesystem::path& dataDirectory) {
    const auto lines = settings::read(dataDirectory / files::CarFont);
    // No file, or an empty first line, gives the default face.
    if (!lines || lines->line(1).empty())
        return sjis::lit("ＪＳゴシック");
    return lines->line(1);
}

void writeFontFace(const std::filesystem::path& dataDirectory, const sjis::Bytes& face) {
    settings::write(dataDirectory / files::CarFont, {face});
}

std::optional<std::filesystem::path> backgroundFile(const std::filesystem::path& dataDirectory,
                                                    const sjis::Bytes& formName) {
    if (formName.empty())
        return std::nullopt;
    // ".jpg" is looked for before ".bmp", so when both exist the JPEG is used.
    for (const char* extension : {".jpg", ".bmp"}) {
        const std::filesystem::path file = imagePath(dataDirectory, formName, extension);
        if (settings::exists(file))
            return file;
    }
    return std::nullopt;
}

std::filesystem::path blankBackground(const std::filesystem::path& dataDirectory) {
    return dataDirectory / std::filesystem::path(u8"白地.jpg");
}

} // namespace torvane::print
