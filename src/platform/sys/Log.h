// One logging helper for the whole game. Lines go to stderr and to any installed sinks
// (tests capture them, the trace writer records them). Never pass a secret or decrypted save text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

// Returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

// Lines below this level are not printed to stderr (sinks still get them). Default: Info.
void SetConsoleLevel(LogLevel level);
// Silences stderr completely (tests that expect error lines).
void SetConsoleEnabled(bool enabled);

const char* LevelName(LogLevel level);

}  // namespace Log
