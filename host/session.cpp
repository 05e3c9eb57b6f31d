// The Host session: its state, the instances, their messages and connections,
// and what a test or a program sets and reads of a session.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "embedded_host.h"
#include "host_state.h"

namespace lyr::host {

namespace {

// The states of the live sessions, oldest first.
std::vector<HostState*>& live_sessions() {
    // Each Host appends its state on construction. The last entry is the session that state()
    // returns.
    static std::vector<HostState*> live;
    return live;
}

}  // namespace

// Free functions called by objects reach the host through this. With no live Host they get a
// static idle state instead of failing.
HostState& state() {
    static HostState idle;
    auto& live = live_sessions();
    return live.empty() ? idle : *live.back();
}

// Events go to the listener when one is set. Otherwise they are queued for take_events.
void HostState::emit(Event e) {
    if (listener) listener(listener_context, e);
    else events.push_back(std::move(e));
}

// The reused `outgoing` event keeps its strings' and vectors' capacity from earlier events, so a
// listened message usually needs no new storage. A negative count is treated as no atoms, and the
// queued case copies the event.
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

// Post lines share the reused `outgoing` event. Message fields are cleared so that a listener sees
// only `text`.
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

std::string HostState::name_of(t_object* x) const { return x && x->o_host ? x->o_host->name : std::string(); }

// Linear search in creation order. A null result means the name is free.
t_object* HostState::find(const std::string& name) const {
    for (const auto& [n, x] : instances)
        if (n == name) return x;
    return nullptr;
}

Host::Host() : state_(std::make_unique<HostState>()) { live_sessions().push_back(state_.get()); }

// During teardown this session is moved to the back of the live list, so objects freed here reach
// it even if a newer Host exists. The listener is cleared, so events raised while freeing are
// queued rather than delivered. The chain is dropped before objects are freed newest first.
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

void Host::set_atom_bits(int bits) { lyr::rules::set_atom_bits(bits); }

void Host::post(const std::string& text) { state().post_line(text); }

void Host::add_module_dir(const std::string& dir) { state().module_dirs.push_back(dir); }
void Host::set_sample_rate(double hz) {
    if (!std::isfinite(hz) || hz <= 0) throw HostError("the sample rate must be a positive number");
    state().sample_rate = hz;
}
// A size of zero or less becomes 1.
void Host::set_vector_size(int samples) { state().vector_size = std::max(samples, 1); }
double Host::sample_rate() const { return state().sample_rate; }
int Host::vector_size() const { return state().vector_size; }

bool Host::create(const std::string& name, const std::string& class_name, std::string_view args) {
    return create(name, class_name, parse_atoms(args));
}

// Names must be unique across the session. The arguments are copied because the constructor
// receives a non-const pointer. A null result from the constructor returns false and registers
// nothing.
bool Host::create(const std::string& name, const std::string& class_name, const std::vector<t_atom>& args) {
    HostState& s = state();
    if (s.find(name)) throw HostError("the name \"" + name + "\" is taken");
    t_class* c = find_class(class_name);
    if (args.size() > 32767) throw HostError("too many creation arguments");
    std::vector<t_atom> copy = args;
    s.begin_event();
    using constructor = void* (*)(t_symbol*, long, t_atom*);
    void* x =
        reinterpret_cast<constructor>(c->newm)(gensym(class_name.c_str()), static_cast<long>(copy.size()), copy.data());
    if (!x) return false;
    auto* o = static_cast<t_object*>(x);
    o->o_host->name = name;
    s.instances.emplace_back(name, o);
    // A running chain is rebuilt so that it includes the new signal object.
    if (s.dsp_on && c->dsp) dsp(true);  // a new signal object joins the running chain
    return true;
}

t_object* instance_or_throw(const std::string& name) {
    t_object* x = state().find(name);
    if (!x) throw HostError("unknown object \"" + name + "\"");
    return x;
}

// An object has at least one inlet, and the count reaches its highest proxy number plus one. Two
// signal inlets and proxies numbered 1 and 3 give 4.
long inlet_count(t_object* x) {
    long n = std::max<long>(1, x->o_host->signal_inlets);
    for (auto* p : x->o_host->proxies) n = std::max(n, p->number + 1);
    return n;
}

int Host::inlets(const std::string& name) const { return static_cast<int>(inlet_count(instance_or_throw(name))); }

int Host::outlets(const std::string& name) const {
    return static_cast<int>(instance_or_throw(name)->o_host->outlets.size());
}

void Host::free(const std::string& name) {
    HostState& s = state();
    t_object* x = instance_or_throw(name);
    // The class's free routine runs first, while the object is still registered and its host
    // record exists.
    if (x->o_class->freem) reinterpret_cast<void (*)(void*)>(x->o_class->freem)(x);
    if (x->o_host->in_chain) z_dsp_free(reinterpret_cast<t_pxobject*>(x));  // a destructor that forgot to leave
    // After the object is unregistered, every connection into it, its source and its recordings
    // are dropped, so later sends and runs cannot reach it.
    std::erase_if(s.instances, [x](const auto& p) { return p.second == x; });
    for (const auto& [n, other] : s.instances)
        for (auto* out : other->o_host->outlets)
            std::erase_if(out->connections, [x](const t_connection& c) { return c.target == x; });
    s.sources.erase(x);
    std::erase_if(s.recordings, [x](const auto& r) { return r.first.first == x; });
    t_host_object* h = x->o_host;
    // Every clock and proxy still attached at this point is counted as unreturned before being
    // deleted.
    s.unreturned += static_cast<long>(h->clocks.size() + h->proxies.size());
    // What the object did not give back is released here, so nothing fires into a freed record.
    for (auto* k : h->clocks) delete k;
    for (auto* p : h->proxies) delete p;
    for (auto* out : h->outlets) delete out;
    delete h;
    std::free(x);
}

// A leading symbol becomes the selector. A lone number is sent as "int" or "float", and several
// atoms starting with a number as "list". So "set 3" sends set with [3], and "1 2" sends list with
// two atoms.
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

void Host::send(const std::string& name, int inlet, const std::string& selector, const std::vector<t_atom>& atoms) {
    t_object* x = instance_or_throw(name);
    if (inlet < 0 || inlet >= inlet_count(x)) throw HostError(name + " has no inlet " + std::to_string(inlet));
    state().begin_event();
    deliver(x, inlet, gensym(selector.c_str()), static_cast<long>(atoms.size()), atoms.data());
}

void Host::connect(const std::string& from, int outlet, const std::string& to, int inlet) {
    t_object* a = instance_or_throw(from);
    t_object* b = instance_or_throw(to);
    auto& outs = a->o_host->outlets;
    if (outlet < 0 || outlet >= static_cast<int>(outs.size()))
        throw HostError(from + " has no outlet " + std::to_string(outlet));
    if (inlet < 0 || inlet >= inlet_count(b)) throw HostError(to + " has no inlet " + std::to_string(inlet));
    // Connections are appended without checking for duplicates or matching types, so connecting
    // twice delivers twice.
    outs[static_cast<size_t>(outlet)]->connections.push_back({b, inlet});
}

void* Host::instance(const std::string& name) const { return instance_or_throw(name); }

// Hands over the queued events and leaves the queue empty.
std::vector<Event> Host::take_events() { return std::exchange(state().events, {}); }

std::vector<std::string> Host::take_lines() {
    std::vector<std::string> out;
    for (const Event& e : take_events()) out.push_back(e.line());
    return out;
}

void Host::set_listener(Listener fn, void* context) {
    state().listener = fn;
    state().listener_context = context;
}

void Host::set_progress(Progress fn, void* context) {
    state().progress = fn;
    state().progress_context = context;
}

void Host::fail_allocations_after(long after) { state().fail_after = after; }
void Host::stop_outlets() { state().outlets_stopped = true; }
void Host::fail_next_object_alloc() { state().fail_object_alloc = true; }
long Host::allocation_count() const { return state().allocations; }
long Host::live_blocks() const { return state().live_blocks; }
long Host::unreturned_count() const { return state().unreturned; }

void Host::set_perform_observer(PerformObserver fn, void* context) {
    state().perform_observer = fn;
    state().perform_observer_context = context;
}

}  // namespace lyr::host
