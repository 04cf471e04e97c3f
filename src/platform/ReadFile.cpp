/*
 * Opens, reads and closes regular files through POSIX descriptors. TReadFile owns one descriptor,
 * with fd_ at -1 while none is open, and ReadWholeFile uses it for a single bounded read into a
 * string. Open must succeed before Read or Rewind, which otherwise report failure. The destructor
 * closes what is still open.
 */
#include "platform/ReadFile.h"
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TReadFile::~TReadFile() { Close(); }

TReadFile::TOpenResult TReadFile::Open(const std::string& path)
{
    // A second Open first gives back the earlier descriptor, so after a failed Open the object is
    // closed and its size is 0.
    Close();
    // Opened without blocking (a pipe without a writer would hold the open
    // for ever), then looked at: only a regular file is read, and then in
    // the ordinary blocking way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return TOpenResult::Missing;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return TOpenResult::Missing;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return TOpenResult::NotRegular;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return TOpenResult::Missing;
    }
    // Taken over only once the checks have passed; the failure paths above close fd themselves,
    // since Close knows only fd_.
    fd_ = fd;
    size_ = static_cast<int64_t>(st.st_size);
    return TOpenResult::Opened;
}

int64_t TReadFile::Read(char* data, size_t n)
{
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t got = ::read(fd_, data, n);
        if (got >= 0) return static_cast<int64_t>(got);
        // A signal that arrives before any byte was read is no failure, so the read is tried
        // again.
        if (errno != EINTR) return -1;
    }
}

bool TReadFile::Rewind() { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

void TReadFile::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

TReadAllResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    TReadFile file;
    switch (file.Open(path)) {
    case TReadFile::TOpenResult::Missing: return TReadAllResult::Missing;
    case TReadFile::TOpenResult::NotRegular: return TReadAllResult::NotRegular;
    case TReadFile::TOpenResult::Opened: break;
    }
    if (file.Size() > static_cast<int64_t>(maxBytes)) return TReadAllResult::TooLarge;
    bytes.resize(static_cast<size_t>(file.Size()));
    size_t have = 0;
    for (;;) {
        // A file that grew since it was opened is read to its end, within
        // the bound.
        if (have == bytes.size()) {
            // The buffer grows to maxBytes + 1 at most: the extra byte tells a file over the bound
            // from one that just fills it. With maxBytes 10000 and 3000 bytes read, it grows to
            // 6000, the next read gives 0 and the text is cut back to 3000.
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
        }
        const int64_t got = file.Read(bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            bytes.clear();
            return TReadAllResult::Failed;
        }
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    if (have > maxBytes) {
        bytes.clear();
        return TReadAllResult::TooLarge;
    }
    return TReadAllResult::Read;
}
