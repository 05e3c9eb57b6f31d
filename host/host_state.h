// Inner records of the embedded host: classes, instances, inlets, outlets,
// attributes, clocks and the signal chain. Shared by the host-API
// implementation and the Host session; never seen by modules.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "class_records.h"
#include "embedded_host.h"
#include "file_io.h"
#include "host_api.h"

// Marks a function that must not block: under clang's real-time sanitizer every
// allocation, lock or system call made while it runs is reported.
#if defined(__clang__) && defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::nonblocking)
#define LYR_NONBLOCKING [[clang::nonblocking]]
#endif
#endif
#ifndef LYR_NONBLOCKING
#define LYR_NONBLOCKING
#endif

namespace hostapi {

using t_method_binding = lyr::rules::Binding;
using t_host_attr = lyr::rules::Attribute;

struct t_host_outlet;

struct t_connection {
    t_object* target;
    int inlet;
};

struct t_host_outlet {
    t_object header{};
    t_object* owner = nullptr;
    std::string type;  // "list", "float", "int", "bang", "signal", "" for any
    std::vector<t_connection> connections;
};

struct t_host_proxy {
    t_object header{};
    t_object* owner = nullptr;
    long number = 0;
    long* stuffloc = nullptr;
};

struct t_host_clock {
    t_object header{};
    t_object* owner = nullptr;
    method routine = nullptr;
    bool armed = false;
    double due = 0;
    uint64_t sequence = 0;  // arming order: ties fire in it
};

// What the host keeps for an instance besides its record.
struct t_host_object {
    t_class* cls = nullptr;
    std::string name;
    long current_inlet = 0;
    std::vector<t_host_proxy*> proxies;
    std::vector<t_host_outlet*> outlets;  // left to right
    std::vector<t_host_clock*> clocks;
    long signal_inlets = 0;
    bool in_chain = false;
    // Perform-routine calls so far: 64-bit routines, and 32-bit ones inside the wrapper.
    long performs64 = 0, performs32 = 0;
};

}  // namespace hostapi

namespace lyr::host {

using namespace hostapi;

struct Source {
    enum Kind { Silence, Dc, Sine, Noise, File, Callback } kind = Silence;
    double value = 0, frequency = 0, amplitude = 1;
    uint64_t state = 0;
    int64_t phase = 0;  // samples since dsp on
    Host::SourceFn fn = nullptr;
    void* context = nullptr;
    // A sound file, played once from the start, block by block: `block` holds the
    // chosen channel of the frames read last, `interleaved` the frames as read.
    std::unique_ptr<SoundReader> reader;
    int channel = 0;  // from 0
    std::vector<float> block, interleaved;
    size_t block_at = 0;
    bool ended = false;
};

struct Recording {
    std::vector<float> samples;        // every sample, when there is no file
    int signal_index = 0;              // which signal outlet, from the left
    std::unique_ptr<SignalSink> file;  // where the samples go instead, if any
};

// An object's vectors on the chain. The chain is 64-bit, as Max's since version 6:
// `inputs` and `outputs` hold doubles. A class without "dsp64" sees 32-bit copies
// (`inputs32`, `outputs32`, through `records`), which the wrapper entries around
// its routines fill and read back.
struct SignalBuffers {
    t_object* owner;
    std::vector<std::vector<double>> inputs, outputs;
    std::vector<double*> input_vectors, output_vectors;  // what a 64-bit routine gets
    std::vector<std::vector<t_sample>> inputs32, outputs32;
    std::vector<t_signal> records;
    std::vector<float> staging;  // a source's samples before the chain, a recording's after
};

struct ChainEntry {
    enum Kind {
        Perform32,  // words: a "dsp" routine, then its arguments
        Perform64,  // a "dsp64" routine over `buffers`
        Narrow,     // the wrapper: `buffers`' inputs to 32-bit samples
        Widen,      // the wrapper: `buffers`' 32-bit outputs back to 64 bits
    } kind = Perform32;
    t_object* owner = nullptr;
    std::vector<t_int> words;
    t_perfroutine64 routine64 = nullptr;
    long flags = 0;
    void* user = nullptr;
    SignalBuffers* buffers = nullptr;
};

// The modules loaded into this process and the classes they registered: they
// stay for the life of the process, whatever session loaded them.
struct LoadedModules {
    std::map<std::string, t_class*> box;  // registered classes by name
    std::vector<void*> handles;           // the system's module handles
};
LoadedModules& loaded_modules();

// One session's state: a Host creates it fresh and destroys it with its instances.
struct HostState {
    std::vector<std::string> module_dirs;

    std::vector<std::pair<std::string, t_object*>> instances;  // creation order
    double sample_rate = 44100;
    int vector_size = 64;
    double now = 0;        // logical time in ms
    double dsp_start = 0;  // when the chain started
    int64_t vectors_run = 0;
    // The vector size and rate the running chain was built with; a new one set while
    // it runs takes effect when the chain is rebuilt.
    int chain_vector_size = 64;
    double chain_sample_rate = 44100;
    bool dsp_on = false;
    uint64_t clock_sequence = 0;

    std::vector<ChainEntry> chain;
    std::vector<std::unique_ptr<SignalBuffers>> buffers;
    // Whether a class that answers "dsp64" gets it (Max 6 and later), or every class
    // gets "dsp" inside the wrapper (how a test holds the two paths together).
    bool chain64 = true;
    lyr::rules::Chain64 chain64_object;  // what "dsp64" and the 64-bit routines get
    std::map<t_object*, Source> sources;
    std::map<std::pair<t_object*, int>, Recording> recordings;
    t_object* building_owner = nullptr;

    std::vector<Event> events;
    Host::Listener listener = nullptr;
    void* listener_context = nullptr;
    Host::Progress progress = nullptr;
    void* progress_context = nullptr;

    long allocations = 0;
    long live_blocks = 0;  // host-allocator blocks taken and not yet given back
    long unreturned = 0;   // clocks and proxies an object still held when it was freed
    Host::PerformObserver perform_observer = nullptr;
    void* perform_observer_context = nullptr;
    long fail_after = -1;
    bool fail_object_alloc = false;
    int depth = 0;  // message nesting, to stop feedback loops
    // Set when the nesting passed kMaxDepth: nothing more leaves an outlet until the
    // next event (a message from outside, a clock, a creation) starts.
    bool cascade_stopped = false;
    static constexpr int kMaxDepth = 256;
    void begin_event() { cascade_stopped = false; }
    bool outlets_stopped = false;  // for good, by Host::stop_outlets()
    bool outlets_silent() const { return cascade_stopped || outlets_stopped; }

    void emit(Event e);
    // A message out of an outlet, through the one event kept for what leaves (its
    // text and atoms keep their room, so a listener sees it without an allocation).
    void emit_message(const std::string& object, int outlet, const char* selector, long count, const t_atom* atoms);
    Event outgoing;
    void post_line(std::string_view text);  // through the same event
    std::string name_of(t_object* x) const;
    t_object* find(const std::string& name) const;
};

// The state of the session the host API's calls reach: the Host created last of
// those alive. Calls made while no Host is alive reach an idle state that no
// session reads.
HostState& state();

// The class of that name, loading its module when needed; throws HostError when
// no module folder holds it.
t_class* find_class(const std::string& class_name);
// The session's instance of that name; throws HostError when there is none.
t_object* instance_or_throw(const std::string& name);
// Inlets of an instance: its signal inlets or its proxies' numbers, at least one.
long inlet_count(t_object* x);

// Fills one vector of `n` samples from a source at sample rate `sr`.
void fill_source(Source& src, float* out, int n, double sr);
// Hands the vector just performed to every recording.
void write_recordings(HostState& s);
// Completes every recording's file; the path of the first that failed, or empty.
std::string flush_recordings(HostState& s);

// Delivery of a message to an inlet, with the conversions users of the host expect.
void deliver(t_object* x, long inlet, t_symbol* selector, long count, const t_atom* atoms);
// Attribute values as atoms, and setting them through filter and setter.
std::vector<t_atom> attr_get_values(t_object* x, const t_host_attr* a);
void attr_set_values(t_object* x, t_host_attr* a, long count, const t_atom* atoms);

using lyr::rules::attribute_kind;
using lyr::rules::clock_kind;
using lyr::rules::is_kind;
using lyr::rules::outlet_kind;
using lyr::rules::proxy_kind;

}  // namespace lyr::host
