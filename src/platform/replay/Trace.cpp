/*
 * Keeps one open file and appends a JSON line to it for each Write, while a log sink installed by
 * Open sends log messages down the same path. The mutex guards the file pointer and keeps lines
 * from different threads whole. No log call belongs inside the lock, as the sink could re-enter
 * Write and lock the mutex twice.
 */
#include "platform/replay/Trace.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Time.h"
#include "platform/sys/Log.h"

namespace {

struct State {
    std::FILE* file = nullptr;
    int logSink = 0;
    std::mutex mutex;  // log lines may come from SDK threads
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        Log::Error("Can not open the trace file " + path);
        return false;
    }
    {
        std::lock_guard lock(S().mutex);
        S().file = f;
    }
    S().logSink = Log::AddSink([](LogLevel level, std::string_view message) {
        Write("log", {{"level", Log::LevelName(level)}, {"message", message}});
    });
    return true;
}

void Trace::Close() {
    // The sink goes before the file is closed, and outside the lock that Write takes.
    if (S().logSink) Log::RemoveSink(S().logSink);
    S().logSink = 0;
    std::lock_guard lock(S().mutex);
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
}

bool Trace::active() { return S().file != nullptr; }

void Trace::Write(std::string_view kind, const Fields& fields) {
    std::lock_guard lock(S().mutex);
    if (!S().file) return;
    Fields line = Fields::object();
    line["kind"] = kind;
    line["t"] = static_cast<double>(Time::unscaledTimeTicks()) / Time::ticksPerSecond;
    line["frame"] = Time::frameCount();
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // With the replace handler, text that is not valid UTF-8 gets a replacement character; the
    // default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), S().file);
    // Flushed line by line, so the lines already written outlive a crash of the game.
    std::fflush(S().file);
}
