// lyr-host: runs a script of host commands against the embedded host.
//
//   lyr-host [--modules DIR]... [--sr HZ] [--vs N] [--quiet] [SCRIPT]
//   lyr-host --describe CLASS
//   lyr-host --open FILE          opens a patcher, clicks every message box, reports
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "embedded_host.h"
#include "patcher.h"
#include "progress_bar.h"

namespace {

using lyrhost::Host;
using lyrhost::HostError;

// Event lines are built straight into one buffer, written out in large blocks, or
// line by line when standard output is a terminal.
struct Output {
    // Starts at 1 MiB. print_event enlarges it only when one line alone is longer.
    std::vector<char> buffer = std::vector<char>(1 << 20);
    size_t used = 0;
    bool terminal = false;
    lyrhost::ProgressBar* bar = nullptr;  // cleared first when it shares the terminal

    // The progress bar is cleared before the write so that its line and the event lines do not mix
    // on the terminal.
    void flush() {
        if (bar) bar->clear();
        std::fwrite(buffer.data(), 1, used, stdout);
        used = 0;
        std::fflush(stdout);
    }
};

void print_event(void* context, const lyrhost::Event& e) {
    auto* out = static_cast<Output*>(context);
    // The extra byte is room for the '\n' added after write_line.
    const size_t bound = e.line_bound() + 1;
    // When the free space is too small, the buffered lines go out first. The buffer grows only if
    // even an empty buffer could not hold this line.
    if (out->buffer.size() - out->used < bound) {
        out->flush();
        if (out->buffer.size() < bound) out->buffer.resize(bound);
    }
    char* end = e.write_line(out->buffer.data() + out->used);
    *end++ = '\n';
    out->used = static_cast<size_t>(end - out->buffer.data());
    // On a terminal each event appears as soon as it happens, at the cost of one write per line.
    if (out->terminal) out->flush();
}

int usage() {
    std::fprintf(stderr,
                 "usage: lyr-host [--modules DIR]... [--sr HZ] [--vs N] [--quiet] [SCRIPT]\n"
                 "       lyr-host [--modules DIR]... --describe CLASS\n"
                 "       lyr-host [--modules DIR]... --open FILE\n");
    // Exit code 2 marks a bad command line, as distinct from 1 for a failing script.
    return 2;
}

// "NAME:N" into its two parts; N defaults to `fallback` when absent.
std::pair<std::string, int> split_port(const std::string& word, int fallback, bool required) {
    // The last colon splits, so "a:b:3" gives name "a:b" and port 3. Without a colon, connect and
    // record fail, while a message line falls back to port 0.
    auto colon = word.rfind(':');
    if (colon == std::string::npos) {
        if (required) throw HostError("expected NAME:NUMBER, got \"" + word + "\"");
        return {word, fallback};
    }
    std::string number = word.substr(colon + 1);
    char* end = nullptr;
    long n = std::strtol(number.c_str(), &end, 10);
    // This rejects "x:", "x:3a" and "x:-1".
    if (number.empty() || *end != '\0' || n < 0) throw HostError("bad port number in \"" + word + "\"");
    return {word.substr(0, colon), static_cast<int>(n)};
}

// "250ms" or "4096smp".
void run_duration(Host& host, const std::string& word) {
    // The digits are whatever precedes the unit suffix. A negative, empty or partly numeric value
    // is an error.
    auto number = [&](size_t suffix) {
        std::string digits = word.substr(0, word.size() - suffix);
        char* end = nullptr;
        double v = std::strtod(digits.c_str(), &end);
        if (digits.empty() || *end != '\0' || v < 0) throw HostError("bad duration \"" + word + "\"");
        return v;
    };
    // run_samples receives a truncated count, so "10.7smp" runs 10 samples.
    if (word.size() > 3 && word.ends_with("smp")) host.run_samples(static_cast<int64_t>(number(3)));
    else if (word.size() > 2 && word.ends_with("ms")) host.run_ms(number(2));
    else throw HostError("bad duration \"" + word + "\" (use 250ms or 4096smp)");
}

// Skips the first `words` blank-separated words and returns the remainder unchanged, with its
// leading blanks. For "new a osc 440 1" and 3 words the result is " 440 1".
std::string rest_after(const std::string& line, size_t words) {
    std::istringstream in(line);
    std::string w;
    for (size_t i = 0; i < words && in >> w; ++i) {
    }
    std::string rest;
    std::getline(in, rest);
    return rest;
}

void execute(Host& host, lyrhost::Patcher& patcher, lyrhost::ProgressBar& bar, const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // A line that was blank, or only a comment, does nothing.
    if (words.empty()) return;
    const std::string& command = words[0];
    // The command word is counted too, so need(3) means two arguments.
    auto need = [&](size_t n) {
        if (words.size() != n) throw HostError("\"" + command + "\" takes " + std::to_string(n - 1) + " argument(s)");
    };
    if (command == "new") {
        if (words.size() < 3) throw HostError("usage: new NAME CLASS ATOMS...");
        // The creation arguments are the raw rest of the line, parsed as atoms by the host, not
        // the split words.
        if (!host.create(words[1], words[2], rest_after(line, 3)))
            throw HostError("could not create " + words[1] + " (" + words[2] + ")");
    } else if (command == "connect") {
        need(3);
        auto [from, outlet] = split_port(words[1], 0, true);
        auto [to, inlet] = split_port(words[2], 0, true);
        host.connect(from, outlet, to, inlet);
    } else if (command == "audio") {
        need(3);
        host.audio(words[1], words[2]);
    } else if (command == "record") {
        need(3);
        auto [name, outlet] = split_port(words[1], 0, true);
        host.record(name, outlet, words[2]);
    } else if (command == "dsp") {
        need(2);
        if (words[1] != "on" && words[1] != "off") throw HostError("usage: dsp on|off");
        host.dsp(words[1] == "on");
    } else if (command == "run") {
        need(2);
        // If the run throws, main calls bar.end before reporting the error.
        bar.begin();
        run_duration(host, words[1]);
        bar.end();
    } else if (command == "open") {
        if (words.size() < 2) throw HostError("usage: open FILE");
        std::string path = rest_after(line, 1);  // the rest of the line: a path may hold blanks
        // At least two words exist here, so a non-blank character is found. A trailing '\r' is
        // also trimmed, for scripts with CRLF line ends.
        path = path.substr(path.find_first_not_of(" \t"));
        patcher.open(path.substr(0, path.find_last_not_of(" \t\r") + 1));
    } else if (command == "click") {
        need(2);
        patcher.click(words[1]);
    } else if (command == "free") {
        need(2);
        host.free(words[1]);
    } else if (command == "disable") {
        need(3);
        if (words[2] != "0" && words[2] != "1") throw HostError("usage: disable NAME 1|0");
        host.set_disabled(words[1], words[2] == "1");
    } else {
        // Any other first word is NAME or NAME:INLET, and the rest of the line is the message. For
        // example, "osc:1 440" sends " 440" to inlet 1.
        auto [name, inlet] = split_port(command, 0, false);
        std::string message = rest_after(line, 1);
        if (words.size() < 2) throw HostError("no message for \"" + name + "\"");
        host.send(name, inlet, message);
    }
}

// --open: console lines after the classes are loaded are the patcher's problems.
struct OpenCheck {
    Output* output = nullptr;
    bool loaded = false;
    int posts = 0;
};

// Posts made while the file is still being read are printed but not counted. Only those made from
// building onward count as problems.
void print_and_count(void* context, const lyrhost::Event& e) {
    auto* check = static_cast<OpenCheck*>(context);
    if (check->loaded && e.is_post) ++check->posts;
    print_event(check->output, e);
}

// Exit status is 0 only if the patcher builds, every message box click succeeds and no console
// line follows loading. A HostError or any counted post gives 1.
int open_and_check(Host& host, Output& output, const std::string& path) {
    OpenCheck check;
    check.output = &output;
    host.set_listener(print_and_count, &check);
    lyrhost::Patcher patcher(host);
    try {
        patcher.read(path);
        check.loaded = true;
        lyrhost::PatcherCounts n = patcher.build();
        for (const auto& id : patcher.message_ids()) patcher.click(id);
        // Pending event lines go out before the summary, so stdout and stderr keep their order on
        // a shared terminal.
        output.flush();
        std::fprintf(stderr, "%s: %d objects, %d message boxes clicked, %d lines, %d subpatchers, %d skipped; %d console lines\n",
                     path.c_str(), n.objects, n.messages, n.lines, n.subpatchers, n.skipped, check.posts);
    } catch (const HostError& e) {
        output.flush();
        std::fprintf(stderr, "lyr-host: %s\n", e.what());
        return 1;
    }
    return check.posts == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Host host;
    std::string script, describe, open;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                // A flag given as the last word without its value ends the program with the usage
                // status.
                std::exit(usage());
            }
            return argv[++i];
        };
        if (arg == "--modules") host.add_module_dir(value());
        else if (arg == "--sr") host.set_sample_rate(std::atof(value().c_str()));
        else if (arg == "--vs") host.set_vector_size(std::atoi(value().c_str()));
        else if (arg == "--describe") describe = value();
        else if (arg == "--open") open = value();
        else if (arg == "--quiet") quiet = true;
        else if (arg.starts_with("--")) return usage();
        else if (script.empty()) script = arg;
        else return usage();
    }
    if (host.sample_rate() <= 0) {
        std::fprintf(stderr, "lyr-host: the sample rate must be positive\n");
        return 2;
    }
    // Progress is drawn only on a terminal stderr and never with --quiet.
    lyrhost::ProgressBar bar(!quiet && isatty(STDERR_FILENO));
    Output output;
    output.terminal = isatty(STDOUT_FILENO);
    // The bar is cleared before output only when both share a terminal.
    if (output.terminal) output.bar = &bar;
    // --open takes precedence over --describe and any script, and installs its own counting
    // listener.
    if (!open.empty()) return open_and_check(host, output, open);
    // With a listener set, events are printed as they happen instead of being queued in the
    // session.
    host.set_listener(print_event, &output);
    host.set_progress(lyrhost::ProgressBar::report, &bar);
    if (!describe.empty()) {
        try {
            std::string text = host.describe(describe);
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
    // Without a script, commands come from standard input.
    std::istream& in = script.empty() ? std::cin : file;
    lyrhost::Patcher patcher(host);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // '#' starts a comment anywhere in a line, even inside a message's text.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        try {
            execute(host, patcher, bar, line);
        } catch (const HostError& e) {
            // The first failing line stops the script with status 1. The bar is ended so the error
            // appears on a clean line.
            bar.end();
            output.flush();
            std::fprintf(stderr, "lyr-host: line %d: %s\n", number, e.what());
            return 1;
        }
    }
    output.flush();
    // A failed write to stdout, such as a full disk or closed pipe, is detected only here, after
    // the last flush.
    if (std::ferror(stdout)) {
        std::fprintf(stderr, "lyr-host: cannot write the output\n");
        return 1;
    }
    return 0;
}
