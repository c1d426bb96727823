/*
 * Keeps file replacement in a strict order: write, flush, close, rename, then flush the directory.
 * An early failure removes the temporary file and leaves the old one alone. MoveAside uses
 * FileExists only to look for a free name; the link call settles whether it is really free.
 */
#include "core/safe_file.h"

#include "core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

// A write may take only part of the text, so the loop drops what was taken and goes on: 10 bytes
// with 4 taken leaves 6 for the next call.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

bool WriteFileSafely(const std::string& path, std::string_view text) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, since close and unlink below may change errno before it is logged.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write {}: {}", path, std::strerror(err));
        return false;
    }
    // Make the rename itself durable.
    auto slash = path.find_last_of('/');
    // "a/b.txt" gives "a", "/b.txt" keeps "/", and a bare "b.txt" gives ".".
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return out.str();
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> MoveAside(const std::string& path, std::string_view suffix) {
    std::string target = path + std::string(suffix);
    // With "a.txt" and ".bad" this tries "a.txt.bad", then "a.txt.bad.1", "a.txt.bad.2" and so on.
    for (int n = 1; FileExists(target); ++n)
        target = path + std::string(suffix) + "." + std::to_string(n);
    // link + unlink refuses to replace an existing name, unlike rename.
    if (::link(path.c_str(), target.c_str()) != 0) {
        Log::Error("Cannot move {} aside: {}", path, std::strerror(errno));
        return std::nullopt;
    }
    ::unlink(path.c_str());
    return target;
}

} // namespace core
