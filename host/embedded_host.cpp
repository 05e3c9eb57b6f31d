// The Host session: module loading, instances, the logical clock and the signal chain.
#include "embedded_host.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>

#include "host_state.h"
#include "number_text.h"
#include "file_io.h"
#include "module_library.h"

#ifndef LYR_DEFAULT_MODULE_DIR
// A relative folder, so std::filesystem resolves it against the process's current directory when a
// class is looked up.
#define LYR_DEFAULT_MODULE_DIR "modules"
#endif

namespace lyr::host {

// One FileIo for the whole process: set_file_io copies over it, and callers test open_source and
// create_sink for null before use.
static FileIo& installed_file_io() {
    static FileIo io;
    return io;
}

void set_file_io(const FileIo& io) { installed_file_io() = io; }
const FileIo& file_io() { return installed_file_io(); }

namespace {

// The states of the live sessions, oldest first.
std::vector<HostState*>& live_sessions() {
    // Host's constructor appends its state and its destructor erases it, so the back is the newest
    // session still alive.
    static std::vector<HostState*> live;
    return live;
}

}  // namespace

// Calls made while no Host exists land in a static idle state, which keeps its settings and queued
// events from one such call to the next.
HostState& state() {
    static HostState idle;
    auto& live = live_sessions();
    return live.empty() ? idle : *live.back();
}

LoadedModules& loaded_modules() {
    static LoadedModules loaded;
    return loaded;
}

// With a listener the event goes to it and is not queued; without one it waits in events until
// take_events.
void HostState::emit(Event e) {
    if (listener) listener(listener_context, e);
    else events.push_back(std::move(e));
}

// The one outgoing Event is refilled with assign and clear, so its strings and vectors keep their
// capacity from message to message. A negative count is taken as zero. A listener sees a reference
// that the next message overwrites; only the queue keeps a copy.
void HostState::emit_message(const std::string& object, int outlet, const char* selector, long count,
                             const t_atom* atoms) {
    Event& e = outgoing;
    e.is_post = false;
    e.object.assign(object);
    e.outlet = outlet;
    e.selector.assign(selector);
    e.atoms.assign(atoms, atoms + std::max(count, 0L));
    e.text.clear();
    if (listener) listener(listener_context, e);
    else events.push_back(e);
}

// Uses the same reused Event as emit_message, with the message fields emptied so a post line
// carries only its text.
void HostState::post_line(std::string_view text) {
    Event& e = outgoing;
    e.is_post = true;
    e.object.clear();
    e.outlet = 0;
    e.selector.clear();
    e.atoms.clear();
    e.text.assign(text);
    if (listener) listener(listener_context, e);
    else events.push_back(e);
}

// Empty for a null object or one with no host record.
std::string HostState::name_of(t_object* x) const { return x && x->o_host ? x->o_host->name : std::string(); }

// A linear search in creation order; the first instance with that name is returned, null when none
// has it.
t_object* HostState::find(const std::string& name) const {
    for (const auto& [n, x] : instances)
        if (n == name) return x;
    return nullptr;
}

// Atoms and events.

static char* write_text(char* out, std::string_view text) {
    // Writes no terminator and checks no room; callers size the buffer from atom_bound or
    // line_bound first.
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A symbol atom with a null symbol writes nothing, and any type other than int, float or symbol
// writes a single '?'.
static char* write_atom(char* out, const t_atom& a) {
    switch (a.a_type) {
        case A_LONG: return write_int(out, a.a_w.w_long);
        case A_FLOAT: return write_float(out, a.a_w.w_float);
        case A_SYM: return a.a_w.w_sym ? write_text(out, a.a_w.w_sym->s_name) : out;
        default: *out = '?'; return out + 1;
    }
}

// The most characters write_atom can write for this atom: a symbol's length, or
// number_text_capacity for a number or the one-character '?'.
static size_t atom_bound(const t_atom& a) {
    return a.a_type == A_SYM && a.a_w.w_sym ? std::strlen(a.a_w.w_sym->s_name) : number_text_capacity;
}

// Grows by the bound, writes in place, then shrinks to what was written: appending the symbol
// "foo" to "x " resizes to 5 and back to 5, while a number reserves number_text_capacity and keeps
// only its digits.
void append_atom(std::string& out, const t_atom& a) {
    const size_t at = out.size();
    out.resize(at + atom_bound(a));
    out.resize(static_cast<size_t>(write_atom(out.data() + at, a) - out.data()));
}

std::string format_atom(const t_atom& a) {
    std::string out;
    append_atom(out, a);
    return out;
}

// "post: " is 6 characters. For a message, the 2 covers the ':' and the space after the outlet
// number, and each atom adds one separating space.
size_t Event::line_bound() const {
    if (is_post) return 6 + text.size();
    size_t n = object.size() + 2 + number_text_capacity + selector.size();
    for (const auto& a : atoms) n += 1 + atom_bound(a);
    return n;
}

// A message reads "object:outlet selector atom atom ...", and a post reads "post: text".
char* Event::write_line(char* out) const {
    if (is_post) return write_text(write_text(out, "post: "), text);
    out = write_text(out, object);
    *out++ = ':';
    out = write_int(out, outlet);
    *out++ = ' ';
    out = write_text(out, selector);
    for (const auto& a : atoms) {
        *out++ = ' ';
        out = write_atom(out, a);
    }
    return out;
}

void Event::append_line(std::string& out) const {
    const size_t at = out.size();
    out.resize(at + line_bound());
    out.resize(static_cast<size_t>(write_line(out.data() + at) - out.data()));
}

std::string Event::line() const {
    std::string out;
    append_line(out);
    return out;
}

// Symbols become NaN so each atom keeps its position in the result.
std::vector<double> Event::values() const {
    std::vector<double> out;
    for (const auto& a : atoms)
        out.push_back(a.a_type == A_SYM ? std::numeric_limits<double>::quiet_NaN() : atom_getfloat(&a));
    return out;
}

// A word needs at least one digit to be a number. With no '.', 'e' or 'E' it must parse whole as a
// base-10 integer: "7" is int 7, "3000000000" is past the int32 range and becomes a float, "0x10"
// stops at 'x' and stays a symbol.
static bool parse_number(const std::string& word, t_atom& out) {
    if (word.empty()) return false;
    const char* s = word.c_str();
    char* end = nullptr;
    bool has_digit = std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!has_digit) return false;
    if (word.find_first_of(".eE") == std::string::npos) {
        errno = 0;
        long long v = std::strtoll(s, &end, 10);
        if (*end != '\0') return false;
        if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN) {
            atom_setfloat(&out, static_cast<double>(v));  // too large for an int: a float, as a message box makes it
            return true;
        }
        atom_setlong(&out, static_cast<t_atom_long>(v));
        return true;
    }
    // "1e3" becomes float 1000. Words strtod reads as hexadecimal, infinity or NaN are refused by
    // the letter check and stay symbols.
    double d = std::strtod(s, &end);
    if (*end != '\0' || word.find_first_of("xXnN") != std::string::npos) return false;  // no hex, inf or nan
    atom_setfloat(&out, d);
    return true;
}

// Words are split on whitespace with no quoting or escapes; each is a number if parse_number takes
// it and a symbol otherwise.
std::vector<t_atom> parse_atoms(std::string_view text) {
    std::vector<t_atom> atoms;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        t_atom a;
        if (!parse_number(word, a)) atom_setsym(&a, gensym(word.c_str()));
        atoms.push_back(a);
    }
    return atoms;
}

// Module loading.

// The class, loading its module when needed; null when no module folder holds one.
static t_class* load_class_or_null(const std::string& class_name) {
    LoadedModules& loaded = loaded_modules();
    if (auto it = loaded.box.find(class_name); it != loaded.box.end()) return it->second;
    std::vector<std::string> dirs = state().module_dirs;
    if (const char* env = std::getenv("LYR_MODULE_DIR")) dirs.push_back(env);
    dirs.push_back(LYR_DEFAULT_MODULE_DIR);
    for (const auto& dir : dirs) {
        std::filesystem::path path = std::filesystem::path(dir) / (class_name + module_suffix);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        std::string error;
        void* handle = open_library(path, error);
        if (!handle) throw HostError("cannot open module " + path.string() + ": " + error);
        // ext_main is the documented entry; a module that exports only main is loaded too.
        auto ext_main = reinterpret_cast<void (*)(void*)>(library_symbol(handle, "ext_main"));
        auto main_entry = reinterpret_cast<int (*)()>(library_symbol(handle, "main"));
        if (!ext_main && !main_entry) {
            close_library(handle);
            throw HostError("module " + path.string() + " exports neither ext_main nor main");
        }
        // The handle is kept before the entry runs, so a module that defines no class, or throws
        // from its entry, stays open.
        loaded.handles.push_back(handle);
        if (ext_main) ext_main(nullptr);
        else main_entry();
        if (auto it = loaded.box.find(class_name); it != loaded.box.end()) return it->second;
        throw HostError("module " + path.string() + " does not define " + class_name);
    }
    return nullptr;
}

// Unlike load_class_or_null, a class no folder holds is an error here.
static t_class* find_class(const std::string& class_name) {
    if (t_class* c = load_class_or_null(class_name)) return c;
    throw HostError("unknown class \"" + class_name + "\"");
}

// Host session.

Host::Host() : state_(std::make_unique<HostState>()) { live_sessions().push_back(state_.get()); }

// The session is moved to the back of the live list so state() reaches it while the free routines
// run, even if a newer Host is alive. The listener is cleared first, so teardown events are queued
// and no listener is called. The chain is stopped before any instance is freed, then instances go
// newest first.
Host::~Host() {
    // The instances' free routines call the host API: it reaches this session.
    auto& live = live_sessions();
    std::erase(live, state_.get());
    live.push_back(state_.get());
    HostState& s = *state_;
    s.listener = nullptr;
    dsp(false);
    while (!s.instances.empty()) free(s.instances.back().first);
    std::erase(live_sessions(), state_.get());
}

void Host::post(const std::string& text) { state().post_line(text); }

void Host::add_module_dir(const std::string& dir) { state().module_dirs.push_back(dir); }
// A running chain keeps the rate it was built with; the new one counts from the next dsp(true).
void Host::set_sample_rate(double hz) {
    if (!std::isfinite(hz) || hz <= 0) throw HostError("the sample rate must be a positive number");
    state().sample_rate = hz;
}
// Zero or negative sizes become 1; like the rate, this reaches a running chain only when it is
// rebuilt.
void Host::set_vector_size(int samples) { state().vector_size = std::max(samples, 1); }
double Host::sample_rate() const { return state().sample_rate; }
int Host::vector_size() const { return state().vector_size; }

bool Host::create(const std::string& name, const std::string& class_name, std::string_view args) {
    return create(name, class_name, parse_atoms(args));
}

// The name is checked before the class is loaded, so a taken name throws even for an unknown
// class. The arguments are copied because the constructor gets a non-const pointer. A null from
// the constructor returns false and registers nothing.
bool Host::create(const std::string& name, const std::string& class_name, const std::vector<t_atom>& args) {
    HostState& s = state();
    if (s.find(name)) throw HostError("the name \"" + name + "\" is taken");
    t_class* c = find_class(class_name);
    if (args.size() > 32767) throw HostError("too many creation arguments");
    std::vector<t_atom> copy = args;
    s.begin_event();
    using constructor = void* (*)(t_symbol*, long, t_atom*);
    void* x = reinterpret_cast<constructor>(c->newm)(gensym(class_name.c_str()), static_cast<long>(copy.size()), copy.data());
    if (!x) return false;
    auto* o = static_cast<t_object*>(x);
    o->o_host->name = name;
    s.instances.emplace_back(name, o);
    // A new signal object while running rebuilds the whole chain, which also takes up any pending
    // rate or vector size.
    if (s.dsp_on && c->dsp) dsp(true);  // a new signal object joins the running chain
    return true;
}

static t_object* instance_or_throw(const std::string& name) {
    t_object* x = state().find(name);
    if (!x) throw HostError("unknown object \"" + name + "\"");
    return x;
}

// The count is the largest of 1, the signal inlets and one past the highest proxy number: two
// signal inlets and proxies numbered 1 and 3 give 4.
static long inlet_count(t_object* x) {
    long n = std::max<long>(1, x->o_host->signal_inlets);
    for (auto* p : x->o_host->proxies) n = std::max(n, p->number + 1);
    return n;
}

bool Host::load_class(const std::string& class_name) { return load_class_or_null(class_name) != nullptr; }

int Host::inlets(const std::string& name) const { return static_cast<int>(inlet_count(instance_or_throw(name))); }

int Host::outlets(const std::string& name) const {
    return static_cast<int>(instance_or_throw(name)->o_host->outlets.size());
}

// The class's free routine runs first, while the object is still registered and reachable by name.
// Then it leaves the chain if still in it, and is dropped from the instance list, from every
// connection pointing at it, from the audio sources and from its recordings.
void Host::free(const std::string& name) {
    HostState& s = state();
    t_object* x = instance_or_throw(name);
    if (x->o_class->freem) reinterpret_cast<void (*)(void*)>(x->o_class->freem)(x);
    if (x->o_host->in_chain) z_dsp_free(reinterpret_cast<t_pxobject*>(x));  // a destructor that forgot to leave
    std::erase_if(s.instances, [x](const auto& p) { return p.second == x; });
    for (const auto& [n, other] : s.instances)
        for (auto* out : other->o_host->outlets)
            std::erase_if(out->connections, [x](const t_connection& c) { return c.target == x; });
    s.sources.erase(x);
    std::erase_if(s.recordings, [x](const auto& r) { return r.first.first == x; });
    t_host_object* h = x->o_host;
    // Clocks and proxies still attached at this point were not given back by the object, and are
    // counted in unreturned before they are deleted.
    s.unreturned += static_cast<long>(h->clocks.size() + h->proxies.size());
    // What the object did not give back is released here, so nothing fires into a freed record.
    for (auto* k : h->clocks) delete k;
    for (auto* p : h->proxies) delete p;
    for (auto* out : h->outlets) delete out;
    delete h;
    std::free(x);
}

// A leading symbol becomes the selector; otherwise one number is sent as "int" or "float" and
// several as "list". "set 1" sends set with 1, "7" sends int 7, and "3 4.5" sends a list of two
// atoms.
void Host::send(const std::string& name, int inlet, std::string_view message) {
    std::vector<t_atom> atoms = parse_atoms(message);
    if (atoms.empty()) throw HostError("empty message");
    if (atoms[0].a_type == A_SYM) {
        std::string selector = atoms[0].a_w.w_sym->s_name;
        atoms.erase(atoms.begin());
        send(name, inlet, selector, atoms);
    } else if (atoms.size() == 1) {
        send(name, inlet, atoms[0].a_type == A_LONG ? "int" : "float", atoms);
    } else {
        send(name, inlet, "list", atoms);
    }
}

// Inlet numbers run from 0 to inlet_count minus 1; anything else throws before a new event begins.
void Host::send(const std::string& name, int inlet, const std::string& selector, const std::vector<t_atom>& atoms) {
    t_object* x = instance_or_throw(name);
    if (inlet < 0 || inlet >= inlet_count(x)) throw HostError(name + " has no inlet " + std::to_string(inlet));
    state().begin_event();
    deliver(x, inlet, gensym(selector.c_str()), static_cast<long>(atoms.size()), atoms.data());
}

// Connections are appended without checks for duplicates or loops, so the same pair can be
// connected twice and an object can feed itself.
void Host::connect(const std::string& from, int outlet, const std::string& to, int inlet) {
    t_object* a = instance_or_throw(from);
    t_object* b = instance_or_throw(to);
    auto& outs = a->o_host->outlets;
    if (outlet < 0 || outlet >= static_cast<int>(outs.size())) throw HostError(from + " has no outlet " + std::to_string(outlet));
    if (inlet < 0 || inlet >= inlet_count(b)) throw HostError(to + " has no inlet " + std::to_string(inlet));
    outs[static_cast<size_t>(outlet)]->connections.push_back({b, inlet});
}

// Signal sources.

static double parse_double(const std::string& text, const std::string& what) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') throw HostError("bad " + what + " \"" + text + "\"");
    return v;
}

static std::string number_text(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// "PATH" or "PATH:CHANNEL"; a file whose own name ends in ":N" is taken whole.
static void open_file_source(Source& src, const std::string& source) {
    std::string path = source;
    long channel = 1;
    std::error_code ec;
    if (auto colon = source.rfind(':'); colon != std::string::npos && colon + 1 < source.size() &&
                                        !std::filesystem::exists(source, ec)) {
        std::string tail = source.substr(colon + 1);
        if (tail.size() <= 9 && std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            path = source.substr(0, colon);
            channel = std::strtol(tail.c_str(), nullptr, 10);
            if (channel < 1) throw HostError("audio source \"" + source + "\": channels count from 1");
        }
    }
    std::string error = "this program reads no sound files";
    // Without an installed open_source, the preset message is the error that is thrown.
    if (file_io().open_source) src.reader = file_io().open_source(path, error);
    if (!src.reader) throw HostError("audio source \"" + source + "\": " + error);
    const SoundInfo& info = src.reader->info();
    if (channel > info.channels)
        throw HostError("audio source \"" + source + "\": the file has " + std::to_string(info.channels) + " channel" +
                        (info.channels == 1 ? "" : "s"));
    src.kind = Source::File;
    src.channel = static_cast<int>(channel - 1);
    // Each refill asks for about 16384 samples: 8192 frames for 2 channels, 16384 for 1, and at
    // least 64 frames however many channels.
    constexpr size_t block_samples = 1 << 14;
    const size_t frames = std::max<size_t>(64, block_samples / static_cast<size_t>(info.channels));
    src.block.resize(frames);
    if (info.channels > 1) src.interleaved.resize(frames * static_cast<size_t>(info.channels));
    // The block is sized and then emptied so its capacity stays set: fill_from_file reads into the
    // full capacity, and the empty block makes its first call refill.
    src.block.resize(0);
    HostState& s = state();
    // A sample-rate mismatch is only posted; the samples play at the runner's rate.
    if (info.sample_rate != s.sample_rate)
        s.post_line("audio source \"" + path + "\": the file's sample rate is " + number_text(info.sample_rate) +
                    " Hz, the runner's " + number_text(s.sample_rate) + " Hz; played as it is, not resampled");
}

// A noise seed: a whole number from 0 to 2^64 - 1, in digits or as a number text
// ("7.", "1e3") whose value is whole and in that range.
static uint64_t parse_seed(const std::string& text) {
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        errno = 0;
        unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
        if (errno != ERANGE) return v;
    }
    double v = parse_double(text, "seed");
    if (!(v >= 0 && v < 0x1p64) || v != std::trunc(v))
        throw HostError("bad seed \"" + text + "\" (a whole number from 0 to 2^64 - 1)");
    return static_cast<uint64_t>(v);
}

// The text is split on ':': "silence", "dc:V", "sine:F" or "sine:F:A" and "noise:SEED" are
// generated; anything else, including those kinds with the wrong number of parts, is tried as a
// file. A new source replaces the object's earlier one.
void Host::audio(const std::string& name, const std::string& source) {
    t_object* x = instance_or_throw(name);
    Source src;
    std::vector<std::string> parts;
    std::stringstream ss(source);
    for (std::string part; std::getline(ss, part, ':');) parts.push_back(part);
    const std::string kind = parts.empty() ? "" : parts[0];
    if (source == "silence") {
        src.kind = Source::Silence;
    } else if (kind == "dc" && parts.size() == 2) {
        src.kind = Source::Dc;
        src.value = parse_double(parts[1], "value");
    } else if (kind == "sine" && (parts.size() == 2 || parts.size() == 3)) {
        src.kind = Source::Sine;
        src.frequency = parse_double(parts[1], "frequency");
        src.amplitude = parts.size() == 3 ? parse_double(parts[2], "amplitude") : 1.0;
    } else if (kind == "noise" && parts.size() == 2) {
        src.kind = Source::Noise;
        src.state = parse_seed(parts[1]);
    } else {
        open_file_source(src, source);
    }
    state().sources[x] = std::move(src);
}

// context must stay valid while the source is attached, as the function gets it on every vector.
void Host::audio(const std::string& name, SourceFn fn, void* context) {
    t_object* x = instance_or_throw(name);
    Source src;
    src.kind = Source::Callback;
    src.fn = fn;
    src.context = context;
    state().sources[x] = std::move(src);
}

// Fills one vector from a source. Noise is a 64-bit linear congruential
// generator: state = state * 6364136223846793005 + 1442695040888963407, and
// the sample is (state >> 40) / 2^23 - 1, in [-1, 1).
// The next samples of a file source; silence once the file has ended.
static void fill_from_file(Source& src, float* out, int n) {
    int done = 0;
    while (done < n) {
        if (src.block_at == src.block.size()) {
            src.block_at = 0;
            src.block.resize(src.block.capacity());
            size_t frames = 0;
            if (!src.ended) {
                const int channels = src.reader->info().channels;
                if (channels == 1) {
                    frames = src.reader->read(src.block.data(), src.block.size());
                } else {
                    frames = src.reader->read(src.interleaved.data(), src.block.size());
                    for (size_t i = 0; i < frames; ++i)
                        src.block[i] = src.interleaved[i * static_cast<size_t>(channels) + static_cast<size_t>(src.channel)];
                }
            }
            src.block.resize(frames);
            if (frames == 0) {
                src.ended = true;
                std::fill(out + done, out + n, 0.0f);
                return;
            }
        }
        size_t take = std::min(src.block.size() - src.block_at, static_cast<size_t>(n - done));
        std::copy_n(src.block.data() + src.block_at, take, out + done);
        src.block_at += take;
        done += static_cast<int>(take);
    }
}

// phase counts samples since the chain started, so a sine of frequency 441 at 44100 Hz repeats
// every 100 samples. Every kind but File goes through the loop, so a callback source's buffer
// holds zeros and its phase has advanced before the callback writes the n samples.
static void fill(Source& src, float* out, int n, double sr) {
    if (src.kind == Source::File) {
        fill_from_file(src, out, n);
        src.phase += n;
        return;
    }
    for (int i = 0; i < n; ++i) {
        double v = 0;
        switch (src.kind) {
            case Source::Silence: break;
            case Source::Dc: v = src.value; break;
            case Source::Sine:
                v = src.amplitude * std::sin(2.0 * std::numbers::pi * src.frequency * static_cast<double>(src.phase) / sr);
                break;
            case Source::Noise:
                src.state = src.state * 6364136223846793005ULL + 1442695040888963407ULL;
                v = static_cast<double>(src.state >> 40) / 8388608.0 - 1.0;
                break;
            case Source::File: break;
            case Source::Callback: break;
        }
        out[i] = static_cast<float>(v);
        ++src.phase;
    }
    if (src.kind == Source::Callback) src.fn(src.context, out, n);
}

// signal_index counts the signal outlets before this one, since a chain record holds outputs for
// signal outlets only: with outlets signal, message, signal, outlet 2 is index 1. An empty file
// name keeps samples in memory, and recording an outlet again replaces its recording.
void Host::record(const std::string& name, int outlet, const std::string& file) {
    t_object* x = instance_or_throw(name);
    auto& outs = x->o_host->outlets;
    if (outlet < 0 || outlet >= static_cast<int>(outs.size()) || outs[static_cast<size_t>(outlet)]->type != "signal")
        throw HostError(name + " has no signal outlet " + std::to_string(outlet));
    Recording r;
    for (int i = 0; i < outlet; ++i)
        if (outs[static_cast<size_t>(i)]->type == "signal") ++r.signal_index;
    if (!file.empty()) {
        if (!file_io().create_sink) throw HostError("cannot write " + file + ": this program writes no files");
        r.file = file_io().create_sink(file, state().sample_rate);
    }
    state().recordings[{x, outlet}] = std::move(r);
}

// Only in-memory recordings can be read here; a recording to a file throws.
const std::vector<float>& Host::recorded(const std::string& name, int outlet) const {
    t_object* x = instance_or_throw(name);
    auto it = state().recordings.find({x, outlet});
    if (it == state().recordings.end()) throw HostError(name + ":" + std::to_string(outlet) + " is not recorded");
    if (it->second.file) throw HostError(name + ":" + std::to_string(outlet) + " is recorded to " + it->second.file->path());
    return it->second.samples;
}

// The signal chain: every signal object gets "dsp" with one record per signal
// inlet and outlet, in creation order, and adds its perform routines.
void Host::dsp(bool on) {
    HostState& s = state();
    s.chain.clear();
    s.buffers.clear();
    for (auto& [n, x] : s.instances) x->o_host->in_chain = false;
    if (!on) {
        s.dsp_on = false;
        return;
    }
    if (!s.dsp_on) {
        s.dsp_on = true;
        s.dsp_start = s.now;
        s.vectors_run = 0;
        for (auto& [x, src] : s.sources) src.phase = 0;
    } else {
        // Rebuilt while running (a new signal object, a new vector size): the next
        // vector starts where the old chain's next one would have, then the new
        // chain's vector size and rate count.
        s.dsp_start += static_cast<double>(s.vectors_run) * s.chain_vector_size * 1000.0 / s.chain_sample_rate;
        s.vectors_run = 0;
    }
    s.chain_vector_size = s.vector_size;
    s.chain_sample_rate = s.sample_rate;
    const int vs = s.vector_size;
    for (auto& [n, x] : s.instances) {
        if (!x->o_class->dsp) continue;
        const t_method_binding* m = x->o_class->find("dsp");
        if (!m) continue;
        auto b = std::make_unique<SignalBuffers>();
        b->owner = x;
        long ins = x->o_host->signal_inlets;
        long outs = std::count_if(x->o_host->outlets.begin(), x->o_host->outlets.end(),
                                  [](const t_host_outlet* o) { return o->type == "signal"; });
        // Each object's buffers sit behind a unique_ptr, so the sample pointers given to its dsp
        // method stay valid when the list of buffers grows.
        b->inputs.assign(static_cast<size_t>(ins), std::vector<t_sample>(static_cast<size_t>(vs), 0.0f));
        b->outputs.assign(static_cast<size_t>(outs), std::vector<t_sample>(static_cast<size_t>(vs), 0.0f));
        for (auto& v : b->inputs) b->records.push_back({vs, v.data(), static_cast<float>(s.sample_rate)});
        for (auto& v : b->outputs) b->records.push_back({vs, v.data(), static_cast<float>(s.sample_rate)});
        std::vector<t_signal*> pointers;
        for (auto& r : b->records) pointers.push_back(&r);
        std::vector<short> counts(pointers.size(), 0);
        // Only inlet 0 can be fed, and it is counted as connected only when the object has an
        // audio source.
        if (ins > 0 && s.sources.count(x)) counts[0] = 1;
        s.building_owner = x;
        reinterpret_cast<void (*)(void*, t_signal**, short*)>(m->fn)(x, pointers.data(), counts.data());
        s.building_owner = nullptr;
        x->o_host->in_chain = true;
        s.buffers.push_back(std::move(b));
    }
}

// The audio path: every perform routine of the chain, once per vector. Nothing
// in here may allocate, lock or wait (checked under the real-time sanitizer).
static void perform_chain(ChainEntry* entries, size_t count) LYR_NONBLOCKING {
    // The first word of each entry is its perform routine, and the routine gets the entry's whole
    // word array.
    for (size_t i = 0; i < count; ++i) {
        auto routine = reinterpret_cast<t_perfroutine>(entries[i].words[0]);
        routine(entries[i].words.data());
    }
}

// Before the chain runs, each object's first input is filled from its source or zeroed; after it
// runs, each recording gets the whole output vector, and one whose index has no output is skipped.
static void run_vector(HostState& s) {
    s.begin_event();
    for (auto& b : s.buffers) {
        if (!b->inputs.empty()) {
            auto it = s.sources.find(b->owner);
            auto& in = b->inputs[0];
            if (it != s.sources.end()) fill(it->second, in.data(), static_cast<int>(in.size()), s.chain_sample_rate);
            else std::fill(in.begin(), in.end(), 0.0f);
        }
    }
    if (s.perform_observer) s.perform_observer(s.perform_observer_context, true);
    perform_chain(s.chain.data(), s.chain.size());
    if (s.perform_observer) s.perform_observer(s.perform_observer_context, false);
    for (auto& [key, r] : s.recordings) {
        for (auto& b : s.buffers) {
            if (b->owner != key.first || r.signal_index >= static_cast<int>(b->outputs.size())) continue;
            const auto& v = b->outputs[static_cast<size_t>(r.signal_index)];
            if (r.file) r.file->write(v);
            else r.samples.insert(r.samples.end(), v.begin(), v.end());
        }
    }
}

// Each turn runs whichever comes first: the earliest armed clock (ties go to the lower sequence),
// or the next vector. A clock due at a vector's time runs before it, and a vector runs only if it
// starts before until. At 44100 Hz with 64-sample vectors, run_ms(3) from time 0 runs vectors at
// 0, 1.451 and 2.902 ms.
void Host::run_ms(double ms) {
    HostState& s = state();
    const double start = s.now;
    if (!std::isfinite(ms)) throw HostError("the duration must be a finite number");
    const double until = s.now + std::max(ms, 0.0);
    // Far beyond this a double no longer tells one sample or clock tick from the next.
    constexpr double kLatest = 1e12;  // ms, about 31 years
    if (until > kLatest) throw HostError("logical time would pass 1e12 ms");
    constexpr double epsilon = 1e-9;
    constexpr int64_t vectors_between_reports = 512;
    for (;;) {
        t_host_clock* next = nullptr;
        for (auto& [n, x] : s.instances)
            for (auto* k : x->o_host->clocks)
                if (k->armed && (!next || k->due < next->due || (k->due == next->due && k->sequence < next->sequence)))
                    next = k;
        double vector_time = std::numeric_limits<double>::infinity();
        if (s.dsp_on)
            vector_time = s.dsp_start + static_cast<double>(s.vectors_run) * s.chain_vector_size * 1000.0 / s.chain_sample_rate;
        if (next && next->due <= until + epsilon && next->due <= vector_time + epsilon) {
            // now never moves backwards, even for a clock armed for a time already past.
            s.now = std::max(s.now, next->due);
            next->armed = false;
            s.begin_event();
            reinterpret_cast<void (*)(void*)>(next->routine)(next->owner);
        } else if (vector_time < until - epsilon) {
            s.now = std::max(s.now, vector_time);
            run_vector(s);
            ++s.vectors_run;
            if (s.progress && s.vectors_run % vectors_between_reports == 0)
                s.progress(s.progress_context, s.now - start, until - start);
        } else {
            break;
        }
    }
    // Time ends at until even if no clock or vector fell there. Every file recording is flushed,
    // and the path of the first that fails is thrown.
    s.now = until;
    std::string failed;
    for (auto& [key, r] : s.recordings)  // a file is complete whenever time stands still
        if (r.file && !r.file->flush() && failed.empty()) failed = r.file->path();
    if (failed.size()) throw HostError("cannot write " + failed);
}

// Converted at the session's sample rate, not the running chain's: 4410 samples at 44100 Hz is 100
// ms, however many vectors a chain at another rate fits into that.
void Host::run_samples(int64_t samples) { run_ms(static_cast<double>(samples) * 1000.0 / state().sample_rate); }
double Host::now_ms() const { return state().now; }

void Host::set_disabled(const std::string& name, bool disabled) {
    t_object* x = instance_or_throw(name);
    // Only signal objects are laid out as t_pxobject, so z_disabled is written only for them.
    if (!x->o_class->dsp) throw HostError(name + " is not a signal object");
    reinterpret_cast<t_pxobject*>(x)->z_disabled = disabled ? 1 : 0;
}

void* Host::instance(const std::string& name) const { return instance_or_throw(name); }

// The queue is moved out and left empty; events passed to a listener are never queued, so they are
// not returned.
std::vector<Event> Host::take_events() { return std::exchange(state().events, {}); }

std::vector<std::string> Host::take_lines() {
    std::vector<std::string> out;
    for (const Event& e : take_events()) out.push_back(e.line());
    return out;
}

// The listener is set on the current session only, and a null function sends events back to the
// queue.
void Host::set_listener(Listener fn, void* context) {
    state().listener = fn;
    state().listener_context = context;
}

void Host::set_progress(Progress fn, void* context) {
    state().progress = fn;
    state().progress_context = context;
}

void Host::fail_allocations_after(long after) { state().fail_after = after; }
// Only sets the session's flag; the outlets, not this call, act on it.
void Host::stop_outlets() { state().outlets_stopped = true; }
void Host::fail_next_object_alloc() { state().fail_object_alloc = true; }
long Host::allocation_count() const { return state().allocations; }
long Host::live_blocks() const { return state().live_blocks; }
long Host::unreturned_count() const { return state().unreturned; }

void Host::set_perform_observer(PerformObserver fn, void* context) {
    state().perform_observer = fn;
    state().perform_observer_context = context;
}

// Describing a class: its bindings, its inlets and outlets with their assist
// texts (from an instance made without arguments), and its attributes.
static std::string quoted(const std::string& s) { return "\"" + s + "\""; }

static std::string kind_name(const std::vector<short>& types) {
    if (types.empty()) return "none";
    switch (types[0]) {
        case A_LONG: return "int";
        case A_FLOAT: return "float";
        case A_GIMME: return "any";
        case A_CANT: return "private";
        default: return "?";
    }
}

ClassDescription Host::describe_class(const std::string& class_name) {
    HostState& s = state();
    t_class* c = find_class(class_name);
    ClassDescription d;
    d.name = c->name;
    d.size = c->size;
    d.signal = c->dsp;
    d.destructor = c->freem != nullptr;
    for (const auto& m : c->methods) d.methods.push_back({m.selector, kind_name(m.types)});

    std::string temp = " describe ";
    // A constructor that gives no instance leaves the description without inlets and outlets;
    // describe then prints a line saying so.
    if (create(temp, class_name, std::vector<t_atom>{})) {
        d.instance = true;
        t_object* x = s.find(temp);
        const t_method_binding* assist = c->find("assist");
        auto text_for = [&](long kind, long index) -> std::optional<std::string> {
            char buffer[512] = "";
            if (!assist) return std::nullopt;
            std::strcpy(buffer, "\x01");
            reinterpret_cast<void (*)(void*, void*, long, long, char*)>(assist->fn)(x, nullptr, kind, index, buffer);
            if (std::strcmp(buffer, "\x01") == 0) return std::string();
            return std::string(buffer);
        };
        const long ins = inlet_count(x);
        for (long i = 0; i < ins; ++i)
            d.inlets.push_back({i < x->o_host->signal_inlets ? "signal" : "message", text_for(ASSIST_INLET, i)});
        const auto& outs = x->o_host->outlets;
        for (size_t i = 0; i < outs.size(); ++i)
            d.outlets.push_back({outs[i]->type.empty() ? "any" : outs[i]->type, text_for(ASSIST_OUTLET, static_cast<long>(i))});
        free(temp);
    }
    for (const auto* a : c->attrs) {
        ClassDescription::Attribute da;
        da.name = a->name;
        da.type = a->type->s_name;
        da.size = a->size;
        da.offset = a->offset;
        for (const auto& p : a->properties) da.properties.push_back({p.name, p.type, p.flags, p.text});
        da.clip = a->clip;
        if (a->clip && a->use_min) da.min = a->min;
        if (a->clip && a->use_max) da.max = a->max;
        da.custom_setter = a->setter != nullptr;
        da.custom_getter = a->getter != nullptr;
        d.attributes.push_back(std::move(da));
    }
    return d;
}

// One line per fact: the class, each method with its kind, each inlet and outlet with its assist
// text ("(no assist)" without an assist method, "(no text)" when it wrote nothing), then each
// attribute with its properties, clip bounds and custom accessors.
std::string Host::describe(const std::string& class_name) {
    const ClassDescription d = describe_class(class_name);
    std::ostringstream out;
    out << "class " << quoted(d.name) << " size " << d.size << (d.signal ? " signal" : "")
        << " destructor " << (d.destructor ? "yes" : "none") << "\n";
    for (const auto& m : d.methods) out << "method " << quoted(m.selector) << " " << m.kind << "\n";
    auto assist_text = [](const std::optional<std::string>& text) {
        if (!text) return std::string("(no assist)");
        return text->empty() ? std::string("(no text)") : quoted(*text);
    };
    if (d.instance) {
        for (size_t i = 0; i < d.inlets.size(); ++i)
            out << "inlet " << i << (d.inlets[i].kind == "signal" ? " signal " : " ") << assist_text(d.inlets[i].assist) << "\n";
        for (size_t i = 0; i < d.outlets.size(); ++i)
            out << "outlet " << i << " " << d.outlets[i].kind << " " << assist_text(d.outlets[i].assist) << "\n";
    } else {
        out << "(the constructor gave no instance)\n";
    }
    for (const auto& a : d.attributes) {
        out << "attribute " << quoted(a.name) << " " << a.type;
        // An attribute of size 0 is printed with no brackets, as a single value.
        if (a.size > 0) out << "[" << a.size << "]";
        out << " offset " << a.offset << "\n";
        for (const auto& p : a.properties)
            out << "  " << p.name << " " << p.type << " flags " << p.flags << " " << quoted(p.text) << "\n";
        if (a.clip) {
            out << "  clip";
            if (a.min) out << " min " << *a.min;
            if (a.max) out << " max " << *a.max;
            out << "\n";
        }
        if (a.custom_setter) out << "  setter custom\n";
        if (a.custom_getter) out << "  getter custom\n";
    }
    return out.str();
}

}  // namespace lyr::host
