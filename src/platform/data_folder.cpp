/*
 * Finds, prepares and locks the folder for the app's files. Open creates the directory, takes the
 * lock, tests writing and hands the lock's descriptor to the DataFolder it returns, whose
 * destructor releases it. The current path is a separate process-wide string that Open does not
 * set, so the caller has to do so.
 */
#include "platform/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::string DataFolder::DefaultPath() {
    // A variable that is set but empty counts as unset; with neither one, the folder is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/marrowby";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/marrowby";
    return "marrowby-data";
}

std::optional<DataFolder> DataFolder::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        error = "Cannot create the data folder " + path + ": " + ec.message();
        return std::nullopt;
    }
    const std::string lockPath = path + "/.lock";
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and holding the
    // lock after the game ends.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "Cannot write to the data folder " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // LOCK_NB fails at once instead of waiting for the other copy. The lock belongs to the open
    // descriptor, not to the file's existence, so a .lock file left by a crash does not block the
    // next start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        error = "Another copy of Marrowby is already using the data folder " + path;
        return std::nullopt;
    }
    // Opening a file can succeed where writing fails, as on a full disk, so two bytes are really
    // written. This runs under the lock, so two copies cannot disturb each other's probe.
    const std::string probe = path + "/.write-test";
    int pfd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool writable = pfd >= 0 && ::write(pfd, "ok", 2) == 2;
    if (pfd >= 0)
        ::close(pfd);
    ::unlink(probe.c_str());
    if (!writable) {
        ::close(fd);
        error = "Cannot write to the data folder " + path;
        return std::nullopt;
    }
    return DataFolder(path, fd);
}

DataFolder::DataFolder(DataFolder&& other) noexcept : path_(std::move(other.path_)), lockFd_(other.lockFd_) {
    // The moved-from object must not close the descriptor, as that would drop the lock.
    other.lockFd_ = -1;
}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

std::string DataFolder::File(const std::string& name) const {
    // Both "save" and "/save" give path_ + "/save".
    if (!name.empty() && name.front() == '/')
        return path_ + name;
    return path_ + "/" + name;
}

namespace {
std::string& Current() {
    static std::string path;
    return path;
}
} // namespace

const std::string& DataFolder::CurrentPath() { return Current(); }

void DataFolder::SetCurrentPath(std::string path) { Current() = std::move(path); }

} // namespace platform
