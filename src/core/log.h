#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace core {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

/// The one log of the game: a line goes to standard error (filtered by level) and to every hook.
class Log {
public:
    using Hook = std::function<void(LogLevel, std::string_view text, std::string_view stack)>;

    static void Write(LogLevel level, std::string_view text, std::string_view stack = {});

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    /// Logs a caught exception the way a failing callback is reported.
    static void Exception(const std::exception& e, std::string_view where = {});

    /// Lines below this level are not printed (hooks still see them). Default: Warning.
    static void SetPrintLevel(LogLevel level);
    /// Adds a hook; returns its id for RemoveHook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);
    /// Counts errors and exceptions since the last reset; the driver fails a run on any.
    static int ErrorCount();
    static void Reset();
};

} // namespace core
