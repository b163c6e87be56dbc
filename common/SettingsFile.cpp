/*
 * Reads and writes settings files as lists of lines. read takes the whole file from readWholeFile
 * and splits it with parse; readOrReport turns a FileError into a message and an absent-file
 * result. write puts each line and a CR LF into an AtomicFile and commits it at the end.
 */
#include "common/SettingsFile.h"

#include "common/AtomicFile.h"
#include "common/FileError.h"

#include <climits>
#include <cstdio>
#include <sys/stat.h>

namespace torvane {

const sjis::Bytes& SettingsLines::line(size_t n) const {
    static const sjis::Bytes empty;
    // Any n outside 1..size, including 0, returns one shared static empty line, so callers can
    // still hold a reference.
    return n >= 1 && n <= lines_.size() ? lines_[n - 1] : empty;
}

namespace settings {

SettingsLines parse(std::string_view contents) {
    std::vector<sjis::Bytes> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < contents.size()) {
        const char c = contents[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(contents.substr(start, i - start));
            // CR LF counts as one break, so "a\r\nb" gives "a" and "b" with no empty line between.
            i += (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text after the last break becomes a line; a final break adds none, and empty contents give
    // no lines.
    if (start < contents.size())
        lines.emplace_back(contents.substr(start));
    return SettingsLines(std::move(lines));
}

std::optional<SettingsLines> readOrReport(const std::filesystem::path& file, Prompts& prompts) {
    try {
        return read(file);
    } catch (const FileError& e) {
        prompts.error(e.what());
        return std::nullopt;
    }
}

std::optional<SettingsLines> read(const std::filesystem::path& file) {
    const auto contents = readWholeFile(file);
    if (!contents)
        return std::nullopt;
    return parse(*contents);
}

void write(const std::filesystem::path& file, const std::vector<sjis::Bytes>& lines,
           bool ownerOnly) {
    AtomicFile out(file, ownerOnly ? 0600 : 0644);
    for (const auto& line : lines) {
        out.write(line);
        out.write("\r\n");
    }
    out.commit();
}

bool exists(const std::filesystem::path& file) {
    struct stat st {};
    // Only a regular file counts; a folder of that name reads as absent.
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int leadingInteger(std::string_view line) {
    long long value = 0;
    for (char c : line) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // The check after each digit returns INT_MAX before `value` can overflow, so "99999999999"
        // gives INT_MAX.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

} // namespace settings
} // namespace torvane
