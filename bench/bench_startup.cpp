// Start-up as the player waits for it: the game program started in a window of SDL's dummy
// video driver, timed from the fork until the game says on stderr that it has presented its first
// frame (the benchmark's time), and on until it has shut down again (`to_exit_ms`: closing SDL's
// dummy audio device waits for its mixing thread, which is shut-down, not start-up), once with the
// dummy audio device and once with none; and until the trace reports the title scene loaded
// (this includes the splash's own designed fade).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BuildPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kGame = std::filesystem::path(SWEETGRID_GENERATED_DIR).parent_path() / "sweetgrid";

// `stderrTo`: a file descriptor for the game's stderr (else /dev/null).
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& data, const char* audioDriver = "dummy",
            int stderrTo = -1) {
    args.insert(args.begin(), {kGame.string(), "--data-dir", data.string(), "--seed", "1"});
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
        freopen("/dev/null", "w", stdout);
        if (stderrTo >= 0)
            dup2(stderrTo, STDERR_FILENO);
        else
            freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

bool FileHas(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str().find(text) != std::string::npos;
}

void ExecToFirstFrame(benchmark::State& state, const char* audioDriver) {
    const auto data = std::filesystem::temp_directory_path() / "sweetgrid_bench_startup";
    double peakKiB = 0, toExit = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return state.SkipWithError("no pipe");
        const auto start = Clock::now();
        pid_t pid = Spawn({"--frames", "1"}, data, audioDriver, pipeFds[1]);
        close(pipeFds[1]);
        // Read the game's stderr as it comes: the line is written right after the first present.
        std::string err;
        double firstFrame = -1;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
            err.append(buffer, static_cast<std::size_t>(n));
            if (firstFrame < 0 && err.find("first frame presented") != std::string::npos)
                firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
        }
        close(pipeFds[0]);
        int status = 0;
        rusage use{};
        wait4(pid, &status, 0, &use);
        toExit += std::chrono::duration<double>(Clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the game failed");
        if (firstFrame < 0) return state.SkipWithError("the game never said it presented a frame");
        state.SetIterationTime(firstFrame);
        peakKiB = std::max(peakKiB, static_cast<double>(use.ru_maxrss));
    }
    state.counters["to_exit_ms"] = toExit * 1000 / static_cast<double>(state.iterations());
    state.counters["peak_resident_MiB"] = peakKiB / 1024;
}
void BM_ExecToFirstFrame(benchmark::State& state) { ExecToFirstFrame(state, "dummy"); }
BENCHMARK(BM_ExecToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
// A driver name SDL does not know: no audio device is opened, so none is closed at exit.
void BM_ExecToFirstFrame_NoAudioDevice(benchmark::State& state) { ExecToFirstFrame(state, "none"); }
BENCHMARK(BM_ExecToFirstFrame_NoAudioDevice)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ExecToTitle(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "sweetgrid_bench_startup";
    const auto trace = std::filesystem::temp_directory_path() / "sweetgrid_bench_startup.jsonl";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::remove(trace);
        const auto start = Clock::now();
        pid_t pid = Spawn({"--trace", trace.string()}, data);
        bool seen = false;
        while (!seen && Clock::now() - start < std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            seen = FileHas(trace, "\"1.HomeScene\"");
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (!seen) return state.SkipWithError("the title never loaded");
    }
    std::filesystem::remove(trace);
}
BENCHMARK(BM_ExecToTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
