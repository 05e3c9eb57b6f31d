// lyr-host: runs a script of host commands against the embedded host.
//
//   lyr-host [--modules DIR]... [--sr HZ] [--vs N] [--chain 64|32] [--atoms 32|64] [--quiet] [SCRIPT]
//   lyr-host --describe CLASS [--json]   the class as bound, as text or as JSON
//   lyr-host --open FILE          opens a patcher, clicks every message box, reports
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "describe_json.h"
#include "describe_text.h"
#include "embedded_host.h"
#include "patcher.h"
#include "progress_bar.h"
#include "script.h"

namespace {

using lyr::host::Host;
using lyr::host::HostError;

// Event lines are built straight into one buffer, written out in large blocks, or
// line by line when standard output is a terminal.
struct Output {
    // One mebibyte to start; print_event grows it only when a single line needs more room than
    // that.
    std::vector<char> buffer = std::vector<char>(1 << 20);
    // Bytes of the buffer filled with lines not yet written.
    size_t used = 0;
    // Set when standard output is a terminal; each line is then flushed at once so it shows as it
    // happens.
    bool terminal = false;
    lyr::host::ProgressBar* bar = nullptr;  // cleared first when it shares the terminal

    // Clears the progress bar first so event lines never land on top of it, then writes the filled
    // part and empties the buffer.
    void flush() {
        if (bar) bar->clear();
        std::fwrite(buffer.data(), 1, used, stdout);
        used = 0;
        std::fflush(stdout);
    }
};

// Listener for the host's events: reserves line_bound() bytes plus one for the newline, flushing
// first when the free room is short, and writes the line in place. For example, with 1048500 bytes
// used and a bound of 100, the buffer is flushed and the line starts at offset 0.
void print_event(void* context, const lyr::host::Event& e) {
    auto* out = static_cast<Output*>(context);
    const size_t bound = e.line_bound() + 1;
    if (out->buffer.size() - out->used < bound) {
        out->flush();
        // The buffer grows only after the flush has emptied it and the line is still longer than
        // the whole buffer.
        if (out->buffer.size() < bound) out->buffer.resize(bound);
    }
    char* end = e.write_line(out->buffer.data() + out->used);
    *end++ = '\n';
    out->used = static_cast<size_t>(end - out->buffer.data());
    if (out->terminal) out->flush();
}

// Used with --describe --json, so event lines go to standard error and cannot mix with the JSON.
void print_event_to_stderr(void*, const lyr::host::Event& e) { std::fprintf(stderr, "%s\n", e.line().c_str()); }

int usage() {
    std::fprintf(
        stderr,
        "usage: lyr-host [--modules DIR]... [--sr HZ] [--vs N] [--chain 64|32] [--atoms 32|64] [--quiet] [SCRIPT]\n"
        "       lyr-host [--modules DIR]... --describe CLASS [--json]\n"
        "       lyr-host [--modules DIR]... --open FILE\n");
    // Status 2 marks a command-line mistake, as against 1 for a failed run.
    return 2;
}

// --open: console lines after the classes are loaded are the patcher's problems.
struct OpenCheck {
    Output* output = nullptr;
    // Stays false while the file is read, so lines posted during reading are printed but not
    // counted.
    bool loaded = false;
    int posts = 0;
};

void print_and_count(void* context, const lyr::host::Event& e) {
    auto* check = static_cast<OpenCheck*>(context);
    if (check->loaded && e.is_post) ++check->posts;
    print_event(check->output, e);
}

// Reads and builds the patcher, clicks each message box and reports the counts on standard error;
// returns 1 on a HostError or when any console line was counted, 0 otherwise.
int open_and_check(Host& host, Output& output, const std::string& path) {
    OpenCheck check;
    check.output = &output;
    host.set_listener(print_and_count, &check);
    lyr::host::Patcher patcher(host);
    try {
        patcher.read(path);
        check.loaded = true;
        lyr::host::PatcherCounts n = patcher.build();
        for (const auto& id : patcher.message_ids()) patcher.click(id);
        // Pending event lines go out before the summary so the two streams keep their order on a
        // shared terminal.
        output.flush();
        std::fprintf(
            stderr,
            "%s: %d objects, %d message boxes clicked, %d lines, %d subpatchers, %d skipped; %d console lines\n",
            path.c_str(), n.objects, n.messages, n.lines, n.subpatchers, n.skipped, check.posts);
    } catch (const HostError& e) {
        output.flush();
        std::fprintf(stderr, "lyr-host: %s\n", e.what());
        return 1;
    }
    return check.posts == 0 ? 0 : 1;
}

}  // namespace

// The value of --chain or --atoms: 32 or 64.
static int choice(const std::string& text, const char* option) {
    if (text == "32" || text == "64") return std::stoi(text);
    throw HostError(std::string(option) + " takes 32 or 64, not \"" + text + "\"");
}

// Options are applied to the host as they are read, left to right; then --open, --describe or the
// script runs, in that order of precedence.
int main(int argc, char** argv) {
    Host host;
    std::string script, describe, open;
    bool quiet = false, json = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value; an option given last with no value ends
        // the program with the usage message.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::exit(usage());
            }
            return argv[++i];
        };
        try {
            if (arg == "--modules") host.add_module_dir(value());
            else if (arg == "--sr") host.set_sample_rate(lyr::host::parse_finite(value(), 1, 1e7, "the sample rate"));
            else if (arg == "--vs")
                host.set_vector_size(static_cast<int>(lyr::host::parse_whole(value(), 1, 1 << 20, "the vector size")));
            else if (arg == "--chain") host.set_chain64(choice(value(), "--chain") == 64);
            else if (arg == "--atoms") host.set_atom_bits(choice(value(), "--atoms"));
            else if (arg == "--describe") describe = value();
            else if (arg == "--open") open = value();
            else if (arg == "--quiet") quiet = true;
            else if (arg == "--json") json = true;
            else if (arg.starts_with("--")) return usage();
            else if (script.empty()) script = arg;
            else return usage();
        } catch (const HostError& e) {
            std::fprintf(stderr, "lyr-host: %s\n", e.what());
            // A bad option value also exits with 2, the usage status.
            return 2;
        }
    }
    lyr::host::ProgressBar bar(!quiet && isatty(STDERR_FILENO));
    Output output;
    output.terminal = isatty(STDOUT_FILENO);
    // Only when standard output is a terminal too can the bar and the event lines share a screen,
    // so only then does flush clear the bar.
    if (output.terminal) output.bar = &bar;
    // --open wins over --describe and a script, and installs its own counting listener.
    if (!open.empty()) return open_and_check(host, output, open);
    host.set_listener(print_event, &output);
    host.set_progress(lyr::host::ProgressBar::report, &bar);
    if (json && describe.empty()) return usage();
    if (json) host.set_listener(print_event_to_stderr, nullptr);  // stdout holds the JSON alone
    if (!describe.empty()) {
        try {
            std::string text = json ? lyr::host::describe_json(host.describe_class(describe))
                                    : lyr::host::describe_text(host.describe_class(describe));
            // Events posted while describing are written before the description.
            output.flush();
            std::printf("%s", text.c_str());
            return 0;
        } catch (const HostError& e) {
            output.flush();
            std::fprintf(stderr, "lyr-host: %s\n", e.what());
            return 1;
        }
    }
    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "lyr-host: cannot read %s\n", script.c_str());
            return 1;
        }
    }
    // With no script path the commands come from standard input.
    std::istream& in = script.empty() ? std::cin : file;
    lyr::host::Patcher patcher(host);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            bar.begin();  // drawn only while a run lasts
            lyr::host::run_script_line(host, patcher, line);
            bar.end();
        } catch (const HostError& e) {
            // The bar is ended before the error so the message is not drawn over.
            bar.end();
            output.flush();
            std::fprintf(stderr, "lyr-host: line %d: %s\n", number, e.what());
            return 1;
        }
    }
    output.flush();
    // The stream's error flag covers every earlier write to standard output, not just the last
    // flush.
    if (std::ferror(stdout)) {
        std::fprintf(stderr, "lyr-host: cannot write the output\n");
        return 1;
    }
    return 0;
}
