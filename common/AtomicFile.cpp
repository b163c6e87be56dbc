/*
 * Replaces a file through a temporary file beside it. The constructor opens the temporary file,
 * write() gathers bytes that flush() writes out in full, and commit() flushes, syncs, closes and
 * renames it over the target. Every failure closes the descriptor and unlinks the temporary file
 * before throwing. An fd_ of -1 marks a writer that has finished or failed, so the destructor then
 * does nothing.
 */
#include "common/AtomicFile.h"

#include "common/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvane {
namespace {

// 64 KiB. write() flushes as soon as the buffer reaches this size, so a single large write() goes
// out in one flush.
constexpr size_t BufferSize = 1 << 16;

} // namespace

AtomicFile::AtomicFile(std::filesystem::path file, unsigned mode)
    : file_(std::move(file))
    , temp_(file_.string() + ".tmp") {
    if (::access(file_.c_str(), F_OK) == 0 && ::access(file_.c_str(), W_OK) != 0)
        throw FileError::fromErrno(errno, file_.string());
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd_ < 0)
        throw FileError::fromErrno(errno, file_.string());
    // A file for its owner alone stays so even where a crash left a temporary file with
    // wider permissions.
    if ((mode & 077) == 0 && ::fchmod(fd_, mode) != 0)
        fail(errno);
    buffer_.reserve(BufferSize);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void AtomicFile::fail(int err) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    throw FileError::fromErrno(err, file_.string());
}

void AtomicFile::write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= BufferSize)
        flush();
}

void AtomicFile::flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
        // A short write carries on from where it stopped. An EINTR retries without advancing.
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    buffer_.clear();
}

void AtomicFile::commit() {
    flush();
    if (::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    // Cleared before close so that, whatever close reports, the descriptor is never closed a
    // second time by fail() or the destructor.
    fd_ = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp_.c_str());
        throw FileError::fromErrno(err, file_.string());
    }
    if (::rename(temp_.c_str(), file_.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp_.c_str());
        throw FileError::fromErrno(err, file_.string());
    }
}

} // namespace torvane
