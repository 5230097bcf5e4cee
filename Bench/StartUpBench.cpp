// Start-up of the host: a process that starts, runs one frame and exits (-Frames=1, in a fresh
// temporary saved folder that a first, unmeasured start fills), against a program linked to the
// same modules that calls nothing, started the same way in the same run. Counters: HostStartMs and
// NullStartMs (per process, start to exit), RatioToNull against RatioToNullGoal (1.5), and
// HostWorkMs, the difference: what the host's own start-up and first frame cost beyond loading the
// modules.
// Bench-links: Core

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
using FClockType = std::chrono::steady_clock;
constexpr double RatioToNullGoal = 1.5;

// Runs the program with its output and input on /dev/null; false when it did not exit with 0.
bool RunProgram(const std::vector<std::string>& Arguments)
{
    std::vector<char*> Argv;
    for (const std::string& Argument : Arguments)
    {
        Argv.push_back(const_cast<char*>(Argument.c_str()));
    }
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t Child = 0;
    const int Error = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Error != 0)
    {
        return false;
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

double MillisecondsOf(const std::vector<std::string>& Arguments, bool& bOutOk)
{
    const FClockType::time_point Start = FClockType::now();
    bOutOk = RunProgram(Arguments) && bOutOk;
    return std::chrono::duration<double, std::milli>(FClockType::now() - Start).count();
}

void BM_HostStartToFirstFrame(benchmark::State& State)
{
    std::string SavedTemplate = (std::filesystem::temp_directory_path() / "StartUpBench.XXXXXX").string();
    if (!mkdtemp(SavedTemplate.data()))
    {
        State.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path SavedDir(SavedTemplate);
    const std::vector<std::string> Host = {STARTUP_HOST_PATH, "-Frames=1", "-Saved=" + SavedTemplate};
    const std::vector<std::string> Null = {STARTUP_NULL_PATH};
    bool bOk = true;
    MillisecondsOf(Host, bOk); // the first start writes the saved folder
    double HostMs = 0.0;
    double NullMs = 0.0;
    int64_t Starts = 0;
    for (auto _ : State)
    {
        NullMs += MillisecondsOf(Null, bOk);
        const double One = MillisecondsOf(Host, bOk);
        HostMs += One;
        ++Starts;
        State.SetIterationTime(One * 1.0e-3);
    }
    std::error_code Ignored;
    std::filesystem::remove_all(SavedDir, Ignored);
    if (!bOk)
    {
        State.SkipWithError("a program did not start and exit cleanly");
        return;
    }
    if (Starts == 0 || NullMs <= 0.0)
    {
        return;
    }
    State.counters["HostStartMs"] = HostMs / static_cast<double>(Starts);
    State.counters["NullStartMs"] = NullMs / static_cast<double>(Starts);
    State.counters["HostWorkMs"] = (HostMs - NullMs) / static_cast<double>(Starts);
    State.counters["RatioToNull"] = HostMs / NullMs;
    State.counters["RatioToNullGoal"] = RatioToNullGoal;
}
} // namespace

BENCHMARK(BM_HostStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
