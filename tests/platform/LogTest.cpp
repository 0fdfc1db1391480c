/*
 * Registers a log sink, writes lines before and after removing it, and checks that only the
 * earlier ones arrived, with console output off in the meantime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/Log.h"

TEST(Log, SinksReceiveEveryLevelAndCanBeRemoved) {
    Log::SetConsoleEnabled(false);
    std::vector<std::string> seen;
    int id = Log::AddSink([&](LogLevel level, std::string_view m) {
        seen.push_back(std::string(Log::LevelName(level)) + ":" + std::string(m));
    });
    Log::Debug("a");
    Log::Error("b");
    Log::RemoveSink(id);
    Log::Info("c");
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"debug:a", "error:b"}));
}
