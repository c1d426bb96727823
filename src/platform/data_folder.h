#pragma once

#include <optional>
#include <string>

namespace platform {

/// The app's persistent data folder: where the save, preferences and analytics state live.
/// Opening it checks that it can be written and takes a lock, so two copies of the game never share it.
class DataFolder {
public:
    /// The default folder: $XDG_DATA_HOME/marrowby, else ~/.local/share/marrowby.
    static std::string DefaultPath();

    /// Creates the folder when needed, checks it can be written and locks it. On failure returns nothing and
    /// sets `error` to one line for the player.
    static std::optional<DataFolder> Open(const std::string& path, std::string& error);

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&&) = delete;
    DataFolder(const DataFolder&) = delete;
    ~DataFolder();

    const std::string& Path() const { return path_; }
    /// A file in the folder; `name` may start with "/" as some stored names do.
    std::string File(const std::string& name) const;

    /// The folder of the running game; empty until the app opens one.
    static const std::string& CurrentPath();
    static void SetCurrentPath(std::string path);

private:
    DataFolder(std::string path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}
    std::string path_;
    int lockFd_ = -1;
};

} // namespace platform
