#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace torvane {

// A file that could not be opened, read or written. what() is the message shown to the
// user, in Japanese (UTF-8), naming the file.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // The message for an errno value, in the words the workshop's staff know from their
    // old system ("I/O エラー (%d)", "ファイルへのアクセスが拒否されました"), with the file.
    static FileError fromErrno(int err, const std::string& path);
};

// The whole contents of a file; nothing when it does not exist. Any other failure (no
// permission, a folder in its place, a read error) throws FileError.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// The same, for a file that must be there: an absent one throws FileError too.
std::string readExistingFile(const std::filesystem::path& file);

// A file name's extension with its ASCII letters in lower case (".jpg" for "B.JPG").
std::string lowerExtension(const std::filesystem::path& file);

} // namespace torvane
