// Starts the bare window and the wizard in pairs and prints the wizard's figures as ratios of the
// bare window's, each the median of the pairs' ratios (scripts/bench.sh runs it inside the lab,
// on a private X server):
//
//   startup_bench PAIRS ROAD_PAIRS BARE WIZARD [ROAD COMMAND...]
//
// A welcome pair starts both programs with WIZARD_FIRST_PAINT=exit; each prints the moment of
// its first painted frame and its peak memory then, and ends. A road pair starts the bare window
// again and then the road command (the wizard walked from the welcome page to Finish against the
// simulator) with WIZARD_STALL_WATCH=1, which prints the peak memory over the road and the longest
// main-thread stall after the first frame; beside it, the bare window stays open for two seconds
// under the same watch, which shows the stalls the machine itself causes (a busy machine, a slow X
// server). The order within a pair alternates.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Run {
    long long startNs = 0;
    std::string out;
    bool ok = false;
};

// Runs the command with the extra environment entries (unless the environment sets them already:
// WIZARD_STALL_WATCH=list), its standard output captured, its standard error into the log; kills
// it after the time limit.
Run run(const std::vector<std::string>& command, const std::vector<std::string>& extraEnv, int limitSeconds,
        const char* log)
{
    Run result;
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const std::string& extra : extraEnv)
        if (!std::getenv(extra.substr(0, extra.find('=')).c_str()))
            envStore.push_back(extra);
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = command;
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log, O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    result.startNs = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        close(pipeFds[0]);
        return result;
    }
    const long long deadline = result.startNs + static_cast<long long>(limitSeconds) * 1000000000LL;
    char buffer[4096];
    for (;;) {
        const long long left = (deadline - monotonicNs()) / 1000000;
        if (left <= 0) {
            std::fprintf(stderr, "%s took too long; stopped\n", argv[0]);
            kill(pid, SIGKILL);
            break;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, int(std::min<long long>(left, 1000))) < 0 && errno != EINTR)
            break;
        if (fd.revents == 0)
            continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        result.out.append(buffer, size_t(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// The numbers after the first line that starts with the key.
std::optional<std::vector<double>> line(const std::string& out, const std::string& key)
{
    std::istringstream lines(out);
    std::string text;
    while (std::getline(lines, text)) {
        if (text.rfind(key + ' ', 0) != 0)
            continue;
        std::istringstream words(text.substr(key.size()));
        std::vector<double> values;
        double v = 0;
        while (words >> v)
            values.push_back(v);
        return values;
    }
    return std::nullopt;
}

struct Paint {
    double ms = 0;       // from the start to the first painted frame
    double rssKb = 0;
    double waitedMs = 0; // of that time, the main thread's wait for a CPU
};

std::optional<Paint> firstPaint(const std::string& program, const char* log)
{
    const Run r = run({program}, {"WIZARD_FIRST_PAINT=exit"}, 60, log);
    const auto values = line(r.out, "first-paint");
    if (!r.ok || !values || values->size() < 3) {
        std::fprintf(stderr, "%s did not report its first frame (see %s)\n", program.c_str(), log);
        return std::nullopt;
    }
    return Paint{((*values)[0] - double(r.startNs)) / 1e6, (*values)[1], (*values)[2] / 1e6};
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void row(const char* figure, const std::vector<double>& wizard, const std::vector<double>& bare,
         const std::vector<double>& ratios, double scale, const char* unit)
{
    std::printf("%-40s %9.1f %-3s %9.1f %-3s %6.2fx\n", figure, median(wizard) / scale, unit, median(bare) / scale,
                unit, median(ratios));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PAIRS ROAD_PAIRS BARE WIZARD [ROAD COMMAND...]\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    const int roadPairs = argc > 5 ? std::atoi(argv[2]) : 0;
    const std::string bare = argv[3];
    const std::string wizard = argv[4];
    const std::vector<std::string> road(argv + 5, argv + argc);
    const char* log = std::getenv("BENCH_LOG") ? std::getenv("BENCH_LOG") : "/dev/null";

    // One unmeasured start each, so that both read their files from the page cache.
    firstPaint(bare, log);
    firstPaint(wizard, log);

    std::vector<double> bareMs, wizardMs, msRatios, bareRss, wizardRss, rssRatios, bareBusy, wizardBusy, busyRatios;
    for (int i = 0; i < pairs; ++i) {
        std::optional<Paint> b, w;
        if (i % 2) {
            w = firstPaint(wizard, log);
            b = firstPaint(bare, log);
        } else {
            b = firstPaint(bare, log);
            w = firstPaint(wizard, log);
        }
        if (!b || !w)
            return 1;
        bareMs.push_back(b->ms);
        wizardMs.push_back(w->ms);
        msRatios.push_back(w->ms / b->ms);
        bareBusy.push_back(b->ms - b->waitedMs);
        wizardBusy.push_back(w->ms - w->waitedMs);
        busyRatios.push_back(wizardBusy.back() / bareBusy.back());
        bareRss.push_back(b->rssKb);
        wizardRss.push_back(w->rssKb);
        rssRatios.push_back(w->rssKb / b->rssKb);
        std::fprintf(stderr, "welcome pair %d/%d: %.1f / %.1f ms, %.0f / %.0f kB\n", i + 1, pairs, w->ms, b->ms,
                     w->rssKb, b->rssKb);
    }

    std::vector<double> roadBareRss, roadRss, roadRatios, stalls, bareStalls;
    for (int i = 0; i < roadPairs; ++i) {
        const std::optional<Paint> b = firstPaint(bare, log);
        const Run r = run(road, {"WIZARD_STALL_WATCH=1"}, 600, log);
        const auto values = line(r.out, "stall-watch");
        const Run floor = run({bare}, {"WIZARD_STALL_WATCH=1", "BARE_WINDOW_MS=2000"}, 60, log);
        const auto floorValues = line(floor.out, "stall-watch");
        bareStalls.push_back(floorValues && !floorValues->empty() ? (*floorValues)[0] : 0);
        if (!b || !r.ok || !values || values->size() < 2) {
            std::fprintf(stderr, "the road walk failed (see %s)\n", log);
            return 1;
        }
        roadBareRss.push_back(b->rssKb);
        roadRss.push_back((*values)[1]);
        roadRatios.push_back((*values)[1] / b->rssKb);
        stalls.push_back((*values)[0]);
        std::fprintf(stderr, "road pair %d/%d: %.0f / %.0f kB, longest stall %.1f ms (bare window %.1f ms)\n", i + 1,
                     roadPairs, (*values)[1], b->rssKb, (*values)[0], bareStalls.back());
    }

    std::printf("%d welcome pairs, %d road pairs; medians (wizard, bare window, ratio of the pairs)\n", pairs,
                roadPairs);
    row("exec to first painted welcome page", wizardMs, bareMs, msRatios, 1, "ms");
    // On a busy machine both wait for a CPU now and then; this is the same time without those waits.
    row("  the same, less waits for a CPU", wizardBusy, bareBusy, busyRatios, 1, "ms");
    row("peak RSS at the welcome page", wizardRss, bareRss, rssRatios, 1024, "MiB");
    if (roadPairs > 0) {
        row("peak RSS over the whole road", roadRss, roadBareRss, roadRatios, 1024, "MiB");
        std::printf("%-40s %9.1f ms (median), %.1f ms (longest of all walks)\n",
                    "longest main-thread stall after 1st frame", median(stalls),
                    *std::max_element(stalls.begin(), stalls.end()));
        std::printf("%-40s %9.1f ms (median), %.1f ms (longest)\n", "  the bare window's, 2 s on screen",
                    median(bareStalls), *std::max_element(bareStalls.begin(), bareStalls.end()));
    }
    return 0;
}
