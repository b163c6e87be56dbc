/*
 * Maps errno values to the Japanese messages users see, and reads whole files through POSIX calls.
 * A file that is absent is told apart from every other failure. readExistingFile builds on
 * readWholeFile, turning its empty result into the same not-found error that open would give.
 */
#include "common/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace torvane {

FileError FileError::fromErrno(int err, const std::string& path) {
    std::string text;
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        text = "ファイルへのアクセスが拒否されました";
        break;
    case ENOSPC:
    case EDQUOT:
        text = "ディスクがいっぱいです";
        break;
    case ENOENT:
        text = "ファイルが見つかりません";
        break;
    default:
        text = "I/O エラー (" + std::to_string(err) + ")";
        break;
    }
    // The message is the text, a newline, then the path, for example "ディスクがいっぱいです" followed by the
    // file's path on the next line.
    return FileError(text + "\n" + path);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file missing at open becomes an empty result. Every other open failure throws.
        if (errno == ENOENT)
            return std::nullopt;
        throw FileError::fromErrno(errno, file.string());
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            // An interrupted read is retried. errno is saved before close, which may change it.
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw FileError::fromErrno(err, file.string());
        }
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return contents;
}

std::string readExistingFile(const std::filesystem::path& file) {
    auto contents = readWholeFile(file);
    if (!contents)
        throw FileError::fromErrno(ENOENT, file.string());
    return std::move(*contents);
}

std::string lowerExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Only A to Z are changed. Bytes of other scripts in a name pass through untouched.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

} // namespace torvane
