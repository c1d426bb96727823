/*
 * Sends each log line through Write, which counts it, prints it if its level is high enough and
 * then hands it to the hooks. One function-local state holds the level, the hooks and the error
 * count.
 */
#include "core/log.h"

#include <cstdio>
#include <map>

namespace core {
namespace {

struct LogState {
    LogLevel printLevel = LogLevel::Warning;
    std::map<int, Log::Hook> hooks;
    int nextHook = 1;
    int errors = 0;
    bool inHook = false;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view stack) {
    auto& state = State();
    // Relies on the enum's order and comes before the print filter, so an error counts even when
    // it is not printed.
    if (level >= LogLevel::Error)
        ++state.errors;
    if (level >= state.printLevel)
        fmt::print(stderr, "[{}] {}\n", LevelName(level), text);
    // A line logged from inside a hook is counted and printed but goes to no hook, which stops
    // endless recursion.
    if (state.inHook)
        return;
    state.inHook = true;
    // The copy lets a hook add or remove hooks during the loop; such changes take effect from the
    // next line.
    auto hooks = state.hooks;
    for (auto& [id, hook] : hooks)
        hook(level, text, stack);
    state.inHook = false;
}

void Log::Exception(const std::exception& e, std::string_view where) {
    if (where.empty())
        Write(LogLevel::Exception, e.what());
    else
        Write(LogLevel::Exception, fmt::format("{}: {}", where, e.what()));
}

void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }

int Log::AddHook(Hook hook) {
    auto& state = State();
    state.hooks.emplace(state.nextHook, std::move(hook));
    return state.nextHook++;
}

void Log::RemoveHook(int id) { State().hooks.erase(id); }

int Log::ErrorCount() { return State().errors; }

// Keeps the print level and nextHook, so an id from before the reset never matches a newer hook.
void Log::Reset() {
    auto& state = State();
    state.hooks.clear();
    state.errors = 0;
}

} // namespace core
