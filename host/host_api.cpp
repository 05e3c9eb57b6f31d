// The host-API operations, as the embedded host implements them.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "host_state.h"

namespace lyr::host {

namespace {

t_host_object* host_of(void* x) { return static_cast<t_object*>(x)->o_host; }

t_host_outlet* new_outlet(void* x, const char* type) {
    auto* o = new t_host_outlet;
    o->header.o_class = &outlet_kind;
    o->owner = static_cast<t_object*>(x);
    o->type = type ? type : "";
    auto& outs = host_of(x)->outlets;
    outs.insert(outs.begin(), o);  // each new outlet stands left of the earlier ones
    return o;
}

void send(void* outlet, const char* selector, long count, const t_atom* atoms) {
    auto* o = static_cast<t_host_outlet*>(outlet);
    if (!is_kind(o, &outlet_kind)) return;
    HostState& s = state();
    if (s.outlets_silent()) return;  // what the handlers still on the stack send goes nowhere
    t_host_object* h = host_of(o->owner);
    int index = 0;
    for (size_t i = 0; i < h->outlets.size(); ++i)
        if (h->outlets[i] == o) index = static_cast<int>(i);
    // What the outlet read, before the call returns, for the connections.
    const lyr::rules::ScratchCopy<t_atom> copy(lyr::rules::atom_scratch(), atoms,
                                               o->connections.empty() ? 0 : static_cast<size_t>(count));
    s.emit_message(h->name, index, selector, count, atoms);
    if (s.depth > HostState::kMaxDepth) {
        // The whole cascade stops here, not just this branch: with fan-out, cutting
        // one branch at a time would still make 2^depth deliveries.
        s.cascade_stopped = true;
        s.post_line("stack overflow: a message loop was stopped");
        return;
    }
    ++s.depth;
    t_symbol* sym = gensym(selector);
    // The connections there were when the message left, read by index (no copy).
    const size_t connections = o->connections.size();
    for (size_t i = 0; i < connections && i < o->connections.size(); ++i) {
        // Once stopped, the branches still waiting at each level are dropped too.
        if (s.outlets_silent()) break;
        const t_connection c = o->connections[i];
        deliver(c.target, c.inlet, sym, count, copy.data());
    }
    --s.depth;
}

// With LYR_UNCLEARED_MEMORY set (to anything but 0 or nothing), new records and
// host-allocator blocks are filled with 0xCD instead of zeros, as an allocator that
// does not clear leaves them: a test mode that shows a field read before it is set.
bool uncleared_memory() {
    static const bool on = [] {
        const char* v = std::getenv("LYR_UNCLEARED_MEMORY");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

constexpr unsigned char uncleared_byte = 0xCD;

}  // namespace

}  // namespace lyr::host

// Console lines of the rules (post) go to the session's events.
void lyr::rules::console_line(const char* text) { lyr::host::state().post_line(text ? text : ""); }

namespace hostapi {

using namespace lyr::host;

t_max_err class_register(t_symbol* name_space, t_class* c) {
    if (!name_space || std::strcmp(name_space->s_name, "box") != 0) return MAX_ERR_GENERIC;
    c->registered = true;
    loaded_modules().box[c->name] = c;
    return MAX_ERR_NONE;
}

// Instances.

void* object_alloc(t_class* c) {
    if (!c || std::exchange(state().fail_object_alloc, false)) return nullptr;
    const auto size = static_cast<size_t>(c->size);
    void* x = std::calloc(1, size);
    if (!x) return nullptr;
    if (uncleared_memory())
        std::memset(static_cast<char*>(x) + sizeof(t_object), uncleared_byte, size - sizeof(t_object));
    auto* o = static_cast<t_object*>(x);
    o->o_class = c;
    o->o_host = new t_host_object;
    o->o_host->cls = c;
    return x;
}

t_max_err object_free(void* x) {
    if (!x) return MAX_ERR_GENERIC;
    if (is_kind(x, &proxy_kind)) {
        auto* p = static_cast<t_host_proxy*>(x);
        auto& ps = host_of(p->owner)->proxies;
        std::erase(ps, p);
        delete p;
    } else if (is_kind(x, &clock_kind)) {
        auto* k = static_cast<t_host_clock*>(x);
        auto& ks = host_of(k->owner)->clocks;
        std::erase(ks, k);
        delete k;
    } else {
        post("object_free: not an object this host can free");
        return MAX_ERR_GENERIC;
    }
    return MAX_ERR_NONE;
}

// Symbols and atoms.

namespace {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

// A symbol known already is found without allocating: the lookup takes the text as it is.
t_symbol* gensym(const char* text) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::unique_ptr<t_symbol>, TextHash, std::equal_to<>> table;
    const std::string_view key = text ? text : "";
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = table.find(key); it != table.end()) return it->second.get();
    auto [it, inserted] = table.emplace(std::string(key), std::make_unique<t_symbol>());
    it->second->s_name = it->first.c_str();  // node keys never move
    return it->second.get();
}

// Outlets.

void* listout(void* x) { return new_outlet(x, "list"); }
void* floatout(void* x) { return new_outlet(x, "float"); }
void* intout(void* x) { return new_outlet(x, "int"); }
void* bangout(void* x) { return new_outlet(x, "bang"); }
void* outlet_new(void* x, const char* type) { return new_outlet(x, type); }

void* outlet_list(void* outlet, t_symbol*, short count, t_atom* atoms) {
    send(outlet, "list", std::max<short>(count, 0), atoms);
    return nullptr;
}

void* outlet_float(void* outlet, double value) {
    t_atom a;
    atom_setfloat(&a, value);
    send(outlet, "float", 1, &a);
    return nullptr;
}

void* outlet_int(void* outlet, t_atom_long value) {
    t_atom a;
    atom_setlong(&a, value);
    send(outlet, "int", 1, &a);
    return nullptr;
}

void* outlet_bang(void* outlet) {
    send(outlet, "bang", 0, nullptr);
    return nullptr;
}

void* outlet_anything(void* outlet, t_symbol* selector, short count, t_atom* atoms) {
    send(outlet, selector ? selector->s_name : "", std::max<short>(count, 0), atoms);
    return nullptr;
}

// Inlets.

void* proxy_new(void* x, long number, long* stuffloc) {
    auto* p = new t_host_proxy;
    p->header.o_class = &proxy_kind;
    p->owner = static_cast<t_object*>(x);
    p->number = number;
    p->stuffloc = stuffloc;
    host_of(x)->proxies.push_back(p);
    return p;
}

long proxy_getinlet(t_object* x) { return x && x->o_host ? x->o_host->current_inlet : 0; }

// Clocks.

void* clock_new(void* x, method routine) {
    auto* k = new t_host_clock;
    k->header.o_class = &clock_kind;
    k->owner = static_cast<t_object*>(x);
    k->routine = routine;
    host_of(x)->clocks.push_back(k);
    return k;
}

void clock_fdelay(void* clock, double ms) {
    if (!is_kind(clock, &clock_kind)) return;
    auto* k = static_cast<t_host_clock*>(clock);
    HostState& s = state();
    k->armed = true;
    k->due = s.now + lyr::rules::clock_delay_ms(ms);
    k->sequence = ++s.clock_sequence;
}

void clock_delay(void* clock, long ms) { clock_fdelay(clock, static_cast<double>(ms)); }

void clock_unset(void* clock) {
    if (is_kind(clock, &clock_kind)) static_cast<t_host_clock*>(clock)->armed = false;
}

// Memory.

char* sysmem_newptr(long bytes) {
    HostState& s = state();
    ++s.allocations;
    if (s.fail_after >= 0) {
        if (s.fail_after == 0) return nullptr;
        --s.fail_after;
    }
    if (bytes < 0) return nullptr;
    auto* block = static_cast<char*>(std::malloc(bytes > 0 ? static_cast<size_t>(bytes) : 1));
    if (block) ++s.live_blocks;
    if (block && uncleared_memory()) std::memset(block, uncleared_byte, static_cast<size_t>(bytes));
    return block;
}

void sysmem_freeptr(void* block) {
    if (block) --state().live_blocks;
    std::free(block);
}

// Signal chain.

void z_dsp_setup(t_pxobject* x, long signal_inlets) {
    x->z_in = signal_inlets;
    x->z_ob.o_host->signal_inlets = signal_inlets;
}

void z_dsp_free(t_pxobject* x) {
    HostState& s = state();
    auto* o = &x->z_ob;
    std::erase_if(s.chain, [o](const ChainEntry& e) { return e.owner == o; });
    std::erase_if(s.buffers, [o](const auto& b) { return b->owner == o; });
    o->o_host->in_chain = false;
}

void dsp_add(t_perfroutine routine, int count, ...) {
    HostState& s = state();
    ChainEntry e;
    e.owner = s.building_owner;
    e.words.push_back(reinterpret_cast<t_int>(routine));
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) e.words.push_back(va_arg(args, t_int));
    va_end(args);
    s.chain.push_back(std::move(e));
}

double sys_getsr() { return state().sample_rate; }

}  // namespace hostapi
