// lyr-validate: drives every module through the embedded host with hostile
// creation arguments, messages, audio and signal-chain changes, and fails on a
// crash or sanitizer report, a hang, a non-finite number from finite moderate
// input, a heap or lock call inside a perform routine, or memory an instance
// did not give back.
//
//   lyr-validate [--seed S] [--count N] [--start K] [--modules DIR]... [--class NAME]...
//                [--timeout SECONDS] [--realtime VECTORS] [--strict-fftw]
//
// Heap calls that FFTW makes inside its own transforms (sizes with a large
// prime factor) are counted apart and reported; --strict-fftw fails on them.
// Case K of seed S is the same on every run: `--start K --count 1` replays it.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "case_runner.h"
#include "class_info.h"
#include "fftw_watch.h"
#include "heap_counter.h"
#include "lock_counter.h"
#include "realtime_run.h"

// Present when the program runs under a sanitizer: called before it ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

#ifndef LYR_VALIDATE_MODULE_DIR
#define LYR_VALIDATE_MODULE_DIR "modules"
#endif

namespace {

using namespace lyr::validate;

// Never destroyed: a sanitizer's report at exit may still ask for it.
CaseLog& current = *new CaseLog;
std::atomic<bool> finished{false};

void write_text(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(2, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// What was going on when the process dies: the case and its actions so far.
void report_current_case() {
    if (finished.load()) return;  // the cases are over: a report now is about the program's end
    write_text("\n--- while running " + current.header + "; its actions so far:\n" + current.lines + "---\n");
}

void on_fatal_signal(int sig) {
    write_text("lyr-validate: FAIL: signal " + std::to_string(sig) + " (crash)");
    report_current_case();
    ::raise(sig);  // the handler was reset: the default action ends the process
}

// Ends the process when no action has finished for `seconds`.
void watchdog(int seconds) {
    long last = -1;
    auto since = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const long beat = current.heartbeat.load(std::memory_order_relaxed);
        const auto now = std::chrono::steady_clock::now();
        if (beat != last) {
            last = beat;
            since = now;
        } else if (now - since > std::chrono::seconds(seconds)) {
            write_text("lyr-validate: FAIL: hang: no action finished in " + std::to_string(seconds) + " s");
            report_current_case();
            std::_Exit(3);
        }
    }
}

uint64_t case_seed(uint64_t seed, uint64_t index) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ULL + index + 1;  // splitmix64 of the pair
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int usage() {
    std::fprintf(stderr,
                 "usage: lyr-validate [--seed S] [--count N] [--start K] [--modules DIR]... [--class NAME]...\n"
                 "                    [--timeout SECONDS] [--realtime VECTORS] [--strict-fftw]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    long count = 100, start = 0, realtime = 0;
    int timeout = 60;
    bool strict_fftw = false;
    std::vector<std::string> dirs, only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--strict-fftw") {
            strict_fftw = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        char* end = nullptr;
        errno = 0;
        const long long number = std::strtoll(value, &end, 10);
        const bool is_number = *value && *end == '\0' && errno == 0 && number >= 0;
        if (arg == "--modules") dirs.push_back(value);
        else if (arg == "--class") only.push_back(value);
        else if (!is_number) return usage();
        else if (arg == "--seed") seed = static_cast<uint64_t>(number);
        else if (arg == "--count") count = static_cast<long>(number);
        else if (arg == "--start") start = static_cast<long>(number);
        else if (arg == "--timeout") timeout = static_cast<int>(std::clamp<long long>(number, 1, 3600));
        else if (arg == "--realtime") realtime = static_cast<long>(number);
        else return usage();
    }
    if (dirs.empty()) dirs.push_back(LYR_VALIDATE_MODULE_DIR);

    // The classes: one module file each, named after its class.
    std::vector<std::string> names;
    for (const auto& dir : dirs) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".so") names.push_back(entry.path().stem().string());
        if (ec) {
            std::fprintf(stderr, "lyr-validate: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
            return 2;
        }
    }
    if (!only.empty())
        std::erase_if(names,
                      [&](const std::string& n) { return std::find(only.begin(), only.end(), n) == only.end(); });
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        std::fprintf(stderr, "lyr-validate: no modules to validate\n");
        return 2;
    }

    // The crash report runs on a stack of its own: a stack overflow leaves none.
    static char alternate_stack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = alternate_stack;
    ss.ss_size = sizeof alternate_stack;
    ::sigaltstack(&ss, nullptr);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction sa {};
        sa.sa_handler = on_fatal_signal;
        sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
        ::sigaction(sig, &sa, nullptr);
    }
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(report_current_case);
    std::thread(watchdog, timeout).detach();

    std::vector<ClassInfo> classes;
    {
        lyr::host::Host host;
        for (const auto& dir : dirs) host.add_module_dir(dir);
        for (const auto& n : names) {
            current.header = "loading " + n;
            classes.push_back(read_class_info(host, n));
        }
    }
    find_fftw();
    std::printf("lyr-validate: %zu classes; heap calls counted: %s, lock calls counted: %s\n", classes.size(),
                lyr::test::heap_counting_available() ? "yes" : "no",
                lyr::test::lock_counting_available() ? "yes" : "no");

    Figures figures;
    const auto began = std::chrono::steady_clock::now();
    long failures = 0;
    if (realtime > 0) {
        current.header = "the real-time run, seed " + std::to_string(seed);
        if (CaseFailure f = run_realtime(classes, seed, realtime, current, figures)) {
            std::printf("lyr-validate: FAIL: %s\n", f.reason.c_str());
            report_current_case();
            failures = 1;
        }
    } else {
        for (long k = start; k < start + count; ++k) {
            const ClassInfo& info = classes[static_cast<size_t>(k) % classes.size()];
            current.header = "case " + std::to_string(k) + " of seed " + std::to_string(seed) + " (" + info.name +
                             "; replay with --seed " + std::to_string(seed) + " --start " + std::to_string(k) +
                             " --count 1)";
            current.lines.clear();
            CaseFailure f;
            {
                CaseRunner runner(info, case_seed(seed, static_cast<uint64_t>(k)), current, figures);
                f = runner.run();
            }
            if (f) {
                std::printf("lyr-validate: FAIL: %s\n", f.reason.c_str());
                std::fflush(stdout);
                report_current_case();
                if (++failures >= 10) break;
            }
        }
    }
    finished = true;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (figures.fftw_heap_calls > 0)
        std::printf(
            "lyr-validate: note: %ld heap call(s) inside FFTW's transforms on the audio path, in %ld case(s) "
            "(window sizes with a large prime factor)%s\n",
            figures.fftw_heap_calls, figures.fftw_cases, strict_fftw ? "" : "; --strict-fftw fails on them");
    if (strict_fftw && figures.fftw_heap_calls > 0) failures += 1;
    std::printf("lyr-validate: %ld cases, %ld instances, %ld messages, %ld vectors, %ld outputs in %.1f s: %s\n",
                figures.cases, figures.instances, figures.messages, figures.vectors, figures.outputs, seconds,
                failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}
