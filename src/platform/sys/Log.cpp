/*
 * Sends each line to stderr and to the installed sinks. All settings sit in one mutex-guarded
 * state; Write takes a snapshot of it and then prints and calls the sinks without the lock. The
 * console settings affect stderr only.
 */
#include "platform/sys/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Sink>> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Write(LogLevel level, std::string_view message) {
    // Copy the sinks so one may log or remove itself without deadlocking.
    std::vector<std::pair<int, Sink>> sinks;
    bool print;
    {
        std::lock_guard lock(state().mutex);
        sinks = state().sinks;
        print = state().consoleEnabled && level >= state().consoleLevel;
    }
    // The length is passed along because a string_view need not end in a null character.
    if (print) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    // Works on the snapshot, so a sink removed meanwhile can still receive this line.
    for (auto& [id, sink] : sinks) sink(level, message);
}

int AddSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    // Ids only count up, so a removed sink's id is not handed to a later one.
    int id = state().nextId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    std::lock_guard lock(state().mutex);
    // An unknown id matches nothing and is ignored.
    std::erase_if(state().sinks, [id](auto& s) { return s.first == id; });
}

void SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().consoleLevel = level;
}

void SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().consoleEnabled = enabled;
}

}  // namespace Log
