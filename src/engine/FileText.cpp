#include "engine/FileText.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/FileDescriptor.hpp"

namespace {
// What a file that is not a regular one is, for the message; empty for a regular file.
std::string notRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (S_ISFIFO(info.st_mode)) return "is a pipe (FIFO), not a regular file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a regular file";
    if (S_ISSOCK(info.st_mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string tooLarge(unsigned long long size, size_t maxBytes) {
    return "is too large (" + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) +
           " bytes are read from a file of this kind)";
}

}  // namespace

std::optional<std::string> FileText::read(const std::filesystem::path& file, size_t maxBytes,
                                          std::string& problem) {
    // Look before opening: opening a FIFO would wait for a writer, and opening some devices has
    // effects of its own.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (problem = notRegular(info); !problem.empty()) return std::nullopt;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        problem = tooLarge(static_cast<unsigned long long>(info.st_size), maxBytes);
        return std::nullopt;
    }
    // Non-blocking, and checked again once open: the path may have been swapped meanwhile.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (problem = notRegular(info); !problem.empty()) return std::nullopt;

    std::string text;
    text.resize(std::min(static_cast<size_t>(info.st_size), maxBytes) + 1);
    size_t filled = 0;
    while (true) {
        if (filled == text.size()) {
            // The file grew while being read; one byte past the limit is enough to know.
            if (filled > maxBytes) {
                problem = tooLarge(filled, maxBytes);
                return std::nullopt;
            }
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd.get(), text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::string("cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    if (filled > maxBytes) {
        problem = tooLarge(filled, maxBytes);
        return std::nullopt;
    }
    text.resize(filled);
    problem.clear();
    return text;
}
