// Fuzz target: the runner's script reader, in process, on any text. Lines that
// would reach outside the fuzzer's own folder (a path with "/") are left out,
// every recording goes to one file there, and durations are kept short so that
// an input's time measures the reader and the objects, not the length of a run.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "embedded_host.h"
#include "patcher.h"
#include "script.h"
#include "session_budget.h"

namespace {

// The line as the harness runs it, or empty to leave it out.
std::string admitted(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::string command, first, second;
    in >> command >> first >> second;
    if ((command == "audio" || command == "open") && line.find('/') != std::string::npos) return {};
    if (command == "record") return command + " " + first + " rec.txt";
    if (command == "run") {
        const bool samples = first.ends_with("smp");
        const double v = std::strtod(first.c_str(), nullptr);
        if (v > (samples ? 88200.0 : 2000.0)) return {};
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files the scripts write or read stay in a folder of their own.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lyr-fuzz-script-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream raw(std::string(reinterpret_cast<const char*>(data), size));
    std::string script;
    for (std::string line; std::getline(raw, line);) script += admitted(line) + "\n";
    lyr::host::Host host;
    SessionBudget budget(host, std::chrono::seconds(1));
    lyr::host::Patcher patcher(host);
    std::istringstream in(script);
    std::ostringstream errors;
    lyr::host::run_script(host, patcher, in, errors);
    return 0;
}
