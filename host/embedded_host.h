// The embedded host: loads object modules, creates instances, delivers
// messages, runs the signal chain and the clocks on a logical clock, and
// records everything that leaves an outlet or reaches the console.
//
// A Host value is a session and owns its whole state: creating one starts from no
// instances, no module folders, logical time 0, 44100 Hz and 64-sample vectors;
// destroying it frees every instance it created and its state. Modules call the
// host API as free functions, which reach the Host created last of those alive;
// its methods act on that Host too (one session at a time is what runs).
// Loaded classes stay loaded for the life of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host_api.h"

namespace lyr::host {

using hostapi::t_atom;

struct HostState;

// A script or call error: unknown class, unknown instance, bad command.
struct HostError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One thing that happened, in order: a message out of an outlet or a console line.
struct Event {
    bool is_post = false;
    std::string object;    // instance name (messages)
    int outlet = 0;        // outlet index from 0 at the left (messages)
    std::string selector;  // "list", "float", "int", "bang", ... (messages)
    std::vector<t_atom> atoms;
    std::string text;  // the console line (posts)

    // As the runner prints it: "NAME:OUTLET SELECTOR ATOMS..." or "post: TEXT".
    std::string line() const;
    // The same, appended to `out` (no newline).
    void append_line(std::string& out) const;
    // The same, written at `out`, which has room for line_bound() chars; returns the end.
    char* write_line(char* out) const;
    size_t line_bound() const;
    // The atoms' values as doubles (symbols read as NaN).
    std::vector<double> values() const;
};

// Atoms typed as in a message box: "3" an int, "3." "2.5" "-1e3" a float, else a symbol.
std::vector<t_atom> parse_atoms(std::string_view text);
// Ints in decimal, floats as the shortest text that reads back to the same 32-bit
// float (number_text.h), symbols as they are.
std::string format_atom(const t_atom& a);
void append_atom(std::string& out, const t_atom& a);

// A class as bound: what --describe prints, as text or JSON (runner/describe_*.h).
struct ClassDescription {
    struct Method {
        std::string selector;
        std::string kind;  // "none", "int", "float", "any" or "private"
    };
    struct Port {
        std::string kind;                   // inlets: "signal" or "message"; outlets: the outlet's type or "any"
        std::optional<std::string> assist;  // none when the class has no assist method
    };
    struct Property {
        std::string name, type;
        long flags = 0;
        std::string text;
    };
    struct Attribute {
        std::string name, type;
        long size = 0;  // 0 for a single value
        long offset = 0;
        std::vector<Property> properties;
        bool clip = false;
        std::optional<double> min, max;
        bool custom_setter = false, custom_getter = false;
    };
    std::string name;
    long size = 0;
    bool signal = false, destructor = false;
    std::vector<Method> methods;
    bool instance = false;  // false when the constructor gave none: no ports then
    std::vector<Port> inlets, outlets;
    std::vector<Attribute> attributes;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Module folders, searched in order; the build's module folder (or the
    // LYR_MODULE_DIR environment variable) is searched last.
    void add_module_dir(const std::string& dir);
    void set_sample_rate(double hz);  // throws HostError unless finite and positive
    void set_vector_size(int samples);
    double sample_rate() const;
    int vector_size() const;

    // Loads the module of CLASS if no class of that name is loaded yet; false
    // when no module folder holds it. Throws HostError for a broken module.
    bool load_class(const std::string& class_name);

    // Creates NAME as an instance of CLASS from message-box text arguments.
    // Throws HostError for an unknown class or a taken name; returns false when
    // the constructor gave null.
    bool create(const std::string& name, const std::string& class_name, std::string_view args = {});
    bool create(const std::string& name, const std::string& class_name, const std::vector<t_atom>& args);
    void free(const std::string& name);
    // Inlet and outlet counts of an instance.
    int inlets(const std::string& name) const;
    int outlets(const std::string& name) const;

    // Sends message-box text to an inlet: "3" an int, "1 2" a list, "bang",
    // "list 3 1 2", "domain 100 5000".
    void send(const std::string& name, int inlet, std::string_view message);
    void send(const std::string& name, int inlet, const std::string& selector, const std::vector<t_atom>& atoms);
    void connect(const std::string& from, int outlet, const std::string& to, int inlet);

    // Signal sources for an instance's first signal inlet: "silence",
    // "dc:VALUE", "sine:FREQ[:AMP]", "noise:SEED", or a sound file path, optionally
    // with ":CHANNEL" (from 1; the first channel otherwise), read block by block as
    // the chain consumes it. A file at another sample rate is played as it is, with
    // a console line saying so.
    void audio(const std::string& name, const std::string& source);
    // Custom source: called once per vector with the samples to fill.
    using SourceFn = void (*)(void* context, float* samples, int count);
    void audio(const std::string& name, SourceFn fn, void* context);
    // Keeps every sample of a signal outlet, or, given a FILE, streams them to it
    // instead: a 32-bit float WAV when FILE ends in ".wav", else text, one value a line.
    // The file is complete whenever a run returns.
    void record(const std::string& name, int outlet, const std::string& file = {});
    // The samples kept by a recording without a file.
    const std::vector<float>& recorded(const std::string& name, int outlet) const;

    void dsp(bool on);
    // Advances logical time, running vectors (when the chain is on) and clocks in time order.
    // Throws HostError for a duration that is not finite or would take logical time past
    // 1e12 ms, where a double no longer resolves one sample from the next.
    void run_ms(double ms);
    void run_samples(int64_t samples);
    // Called now and then during a run with the logical time done and the whole of
    // it, in ms from the start of the run (the runner's progress bar).
    using Progress = void (*)(void* context, double done_ms, double total_ms);
    void set_progress(Progress fn, void* context);
    double now_ms() const;

    // How atoms hold numbers, for every session of the process: 32 (the default)
    // integers within 32 bits and floats at single precision, as 32-bit Max; 64,
    // 64-bit integers and double floats, as 64-bit Max. Printed floats follow: the
    // shortest text that reads back to the same double, or, where a 32-bit float
    // holds the value exactly, to the same float.
    void set_atom_bits(int bits);

    // Whether the chain offers "dsp64" to a class that answers it (the default, as
    // Max 6 and later); off, every class gets "dsp" inside the wrapper that converts
    // its vectors. Takes effect when the chain is next compiled.
    void set_chain64(bool on);
    // Perform-routine calls of an instance so far: its 64-bit routines, and its
    // 32-bit ones inside the wrapper.
    struct PerformCounts {
        long native64 = 0, wrapped32 = 0;
    };
    PerformCounts performs(const std::string& name) const;

    // Sets the disabled flag of a signal object's header.
    void set_disabled(const std::string& name, bool disabled);

    // The record of an instance, for white-box tests.
    void* instance(const std::string& name) const;

    // Posts a console line as the host's own (the runner's notes on what it reads).
    void post(const std::string& text);

    // Every event since the last call, in order.
    std::vector<Event> take_events();
    // The same, each as the runner prints it.
    std::vector<std::string> take_lines();
    // Called with each event as it happens (the runner prints through this).
    using Listener = void (*)(void* context, const Event& e);
    void set_listener(Listener fn, void* context);

    // Test control of the host allocator: the next `after` sysmem_newptr calls
    // succeed, later ones give null; -1 (the default) never fails.
    void fail_allocations_after(long after);
    // From now on nothing leaves any outlet (handlers still on the stack return
    // as usual): how a test harness cuts short a session whose messages have
    // grown too costly, such as a feedback loop of long lists.
    void stop_outlets();
    // The next object_alloc gives null, as when the host is out of memory.
    void fail_next_object_alloc();
    // Number of sysmem_newptr calls so far.
    long allocation_count() const;
    // Host-allocator blocks taken and not given back yet.
    long live_blocks() const;
    // Clocks and proxies that freed objects had not given back (the host released them).
    long unreturned_count() const;

    // Called just before (true) and just after (false) the perform routines of
    // each vector run, on the thread that runs them.
    using PerformObserver = void (*)(void* context, bool entering);
    void set_perform_observer(PerformObserver fn, void* context);

    // The class set-up as the host sees it (an instance made with no arguments
    // gives the inlets, outlets and assist texts); the runner writes it as text or JSON.
    ClassDescription describe_class(const std::string& class_name);

private:
    std::unique_ptr<HostState> state_;
};

}  // namespace lyr::host
