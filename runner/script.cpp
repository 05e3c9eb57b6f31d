// The script reader of lyr-host.
#include "script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "patcher.h"

namespace lyr::host {

namespace {

// "NAME:N" into its two parts; N defaults to `fallback` when absent.
std::pair<std::string, int> split_port(const std::string& word, int fallback, bool required) {
    // rfind takes the last colon, so "a:b:2" gives the name "a:b" and port 2.
    auto colon = word.rfind(':');
    if (colon == std::string::npos) {
        if (required) throw HostError("expected NAME:NUMBER, got \"" + word + "\"");
        // Without a colon the whole word is the name; message targets use this, so "osc" means
        // inlet 0.
        return {word, fallback};
    }
    std::string number = word.substr(colon + 1);
    char* end = nullptr;
    // strtol sets errno only on failure, so it is cleared first for the ERANGE test.
    errno = 0;
    long n = std::strtol(number.c_str(), &end, 10);
    // Refuses "osc:", "osc:2x", "osc:-1" and anything above INT_MAX; strtol still lets a leading
    // "+" through, as in "osc:+3".
    if (number.empty() || *end != '\0' || n < 0 || n > INT_MAX || errno == ERANGE)
        throw HostError("bad port number in \"" + word + "\"");
    return {word.substr(0, colon), static_cast<int>(n)};
}

// "250ms" or "4096smp": finite and not negative; a sample count is cut to a
// whole number and must fit one.
void run_duration(Host& host, const std::string& word) {
    // Parses the word without its last `suffix` characters; all of the rest must be the number.
    auto number = [&](size_t suffix) {
        std::string digits = word.substr(0, word.size() - suffix);
        char* end = nullptr;
        double v = std::strtod(digits.c_str(), &end);
        if (digits.empty() || *end != '\0' || !std::isfinite(v) || v < 0)
            throw HostError("bad duration \"" + word + "\"");
        return v;
    };
    if (word.size() > 3 && word.ends_with("smp")) {
        const double samples = number(3);
        // From 2^53 on a double no longer holds every whole number; below it the cast cuts
        // "4096.7smp" to 4096 samples.
        if (samples >= 0x1p53) throw HostError("duration \"" + word + "\" is out of range");
        host.run_samples(static_cast<int64_t>(samples));
    } else if (word.size() > 2 && word.ends_with("ms")) {
        host.run_ms(number(2));
    } else {
        throw HostError("bad duration \"" + word + "\" (use 250ms or 4096smp)");
    }
}

// Skips `words` blank-separated words and gives the rest of the line, leading blanks included:
// "new a cycle~ 440" with 3 gives " 440", and too few words give "".
std::string rest_after(const std::string& line, size_t words) {
    std::istringstream in(line);
    std::string w;
    for (size_t i = 0; i < words && in >> w; ++i) {
    }
    std::string rest;
    std::getline(in, rest);
    return rest;
}

}  // namespace

// Both bounds are inclusive; "12abc", "" and out-of-range text all throw the same message.
long parse_whole(const std::string& text, long lo, long hi, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || v < lo || v > hi)
        throw HostError(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", not \"" + text + "\"");
    return v;
}

double parse_finite(const std::string& text, double lo, double hi, const std::string& what) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
        // A stream formats the bounds, so 1e7 prints as "1e+07" rather than with to_string's six
        // decimals.
        std::ostringstream range;
        range << what << " must be a number from " << lo << " to " << hi << ", not \"" << text << "\"";
        throw HostError(range.str());
    }
    return v;
}

// The line is taken by value because the comment is cut from this copy; rest_after reads the cut
// line, so a "#" inside atoms or a path also ends it.
void run_script_line(Host& host, Patcher& patcher, std::string line) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return;
    const std::string& command = words[0];
    // `n` counts the command word, so need(3) means exactly two arguments.
    auto need = [&](size_t n) {
        if (words.size() != n) throw HostError("\"" + command + "\" takes " + std::to_string(n - 1) + " argument(s)");
    };
    if (command == "new") {
        if (words.size() < 3) throw HostError("usage: new NAME CLASS ATOMS...");
        // The atoms are passed as the raw rest of the line, spacing kept.
        if (!host.create(words[1], words[2], rest_after(line, 3)))
            throw HostError("could not create " + words[1] + " (" + words[2] + ")");
    } else if (command == "connect") {
        need(3);
        // Both ends must name a port, as in "osc:0 dac:1".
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
        run_duration(host, words[1]);
    } else if (command == "open") {
        if (words.size() < 2) throw HostError("usage: open FILE");
        std::string path = rest_after(line, 1);  // the rest of the line: a path may hold blanks
        // Trims leading blanks, then trailing blanks and a carriage return left by CRLF line ends.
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
        // Any other first word is a target, "NAME" or "NAME:INLET", and the rest of the line is
        // the message sent to it.
        auto [name, inlet] = split_port(command, 0, false);
        std::string message = rest_after(line, 1);
        if (words.size() < 2) throw HostError("no message for \"" + name + "\"");
        host.send(name, inlet, message);
    }
}

// Same loop as main's, without the progress bar; stops at the first bad line, so later lines never
// run.
bool run_script(Host& host, Patcher& patcher, std::istream& in, std::ostream& errors) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            run_script_line(host, patcher, line);
        } catch (const HostError& e) {
            errors << "lyr-host: line " << number << ": " << e.what() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace lyr::host
