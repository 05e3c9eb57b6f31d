// Fuzz target: the bytes become a short session with the objects in the embedded
// host, in process: instances of any class with any creation arguments, messages
// with any selector and atoms to any inlet, connections (feedback loops included),
// the signal chain at several sample rates and vector sizes with hostile audio,
// attribute changes while it runs, instances freed while it runs.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "embedded_host.h"
#include "session_budget.h"

namespace {

using hostapi::t_atom;
using lyr::host::Host;
using lyr::host::HostError;

struct ClassInfo {
    std::string name;
    std::vector<std::string> selectors;  // public methods and attributes
    int inlets = 1, outlets = 0;
};

std::vector<ClassInfo> classes;
std::vector<std::string> symbols = {"foo", "",   "bang", "list", "int",    "float",
                                    "@",   "@@", "-",    "1",    "Linear", "Minkowsky"};

// What the host tells of each class: its public methods, attributes, inlets and outlets.
void learn(Host& host, const std::string& name) {
    const lyr::host::ClassDescription d = host.describe_class(name);
    ClassInfo info{name, {}, static_cast<int>(d.inlets.size()), static_cast<int>(d.outlets.size())};
    for (const auto& m : d.methods)
        if (m.kind != "private") info.selectors.push_back(m.selector);
    for (const auto& a : d.attributes) info.selectors.push_back(a.name);
    for (const auto& s : info.selectors) {
        symbols.push_back(s);
        symbols.push_back("@" + s);
    }
    info.inlets = std::max(info.inlets, 1);
    classes.push_back(std::move(info));
}

// LYR_FUZZ_TRACE=1 prints each input's session as runner script lines, which is
// how a finding becomes a test.
const bool trace = std::getenv("LYR_FUZZ_TRACE") != nullptr;

std::string text(const std::vector<t_atom>& atoms) {
    std::string out;
    for (const auto& a : atoms) out += " " + lyr::host::format_atom(a);
    return out;
}

constexpr double kSpecial[] = {0.0,
                               -0.0,
                               1e-40,
                               -1e-40,
                               1e30,
                               -1e30,
                               3.4e38,
                               1e39,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               0.5,
                               2147483647.0,
                               -2147483648.0,
                               1e10};

t_atom make_atom(FuzzedDataProvider& in) {
    t_atom a;
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0: hostapi::atom_setlong(&a, in.ConsumeIntegralInRange(-10, 300)); break;
        case 1: hostapi::atom_setlong(&a, in.ConsumeIntegral<int32_t>()); break;
        case 2: hostapi::atom_setfloat(&a, in.ConsumeFloatingPointInRange(-1e4, 1e4)); break;
        case 3: hostapi::atom_setfloat(&a, in.PickValueInArray(kSpecial)); break;
        default:
            hostapi::atom_setsym(
                &a, hostapi::gensym(symbols[in.ConsumeIntegralInRange<size_t>(0, symbols.size() - 1)].c_str()));
    }
    return a;
}

// A few atoms, or now and then a long list repeating a few.
std::vector<t_atom> make_atoms(FuzzedDataProvider& in) {
    std::vector<t_atom> atoms;
    const bool long_list = in.ConsumeIntegralInRange(0, 15) == 0;
    const int distinct = in.ConsumeIntegralInRange(0, long_list ? 4 : 8);
    for (int i = 0; i < distinct; ++i) atoms.push_back(make_atom(in));
    if (long_list && !atoms.empty()) {
        const size_t length = in.ConsumeIntegralInRange<size_t>(0, 40000);
        for (size_t i = atoms.size(); i < length; ++i) atoms.push_back(atoms[i % static_cast<size_t>(distinct)]);
    }
    return atoms;
}

// Hostile audio: silence, noise, a sine, a constant from the special values,
// denormals, or bursts of NaN and infinity in otherwise clean noise.
struct Audio {
    int kind = 0;
    double value = 0;
    uint32_t state = 1;
    int64_t phase = 0;
};

void fill_audio(void* context, float* out, int n) {
    auto* a = static_cast<Audio*>(context);
    for (int i = 0; i < n; ++i, ++a->phase) {
        a->state = a->state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(a->state >> 8) / 8388608.0f - 1.0f;
        switch (a->kind) {
            case 0: out[i] = 0.0f; break;
            case 1: out[i] = noise; break;
            case 2: out[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(a->phase)) * a->value); break;
            case 3: out[i] = static_cast<float>(a->value); break;
            case 4: out[i] = noise * 1e-39f; break;
            default: out[i] = (a->phase % 97 == 0) ? static_cast<float>(a->value) : noise;
        }
    }
}

bool moderate(const Audio& a) { return a.kind == 0 || a.kind == 1 || a.kind == 4 || std::fabs(a.value) <= 1e4; }

// The one signal output: lyr.centroid~'s centroid must stay finite while its
// input does (finite and moderate). Checked on every sample recorded since the last look.
struct Watched {
    std::string name;
    size_t seen = 0;
    bool clean = true;  // no hostile audio so far
};

constexpr double kRates[] = {8000, 11025, 22050, 44100, 48000, 96000, 192000};
constexpr int kVectors[] = {1, 2, 3, 64, 256, 1000, 4096};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Host host;
    std::ifstream classes(LYR_CLASS_LIST);  // the build's class list
    for (std::string name; classes >> name;) learn(host, name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<Audio> audio(64);  // one per source given (at most one per step), alive as long as the host
    size_t sources = 0;
    Host host;
    SessionBudget budget(host, std::chrono::seconds(1));
    host.set_sample_rate(in.PickValueInArray(kRates));
    host.set_vector_size(in.PickValueInArray(kVectors));
    if (trace) std::printf("# --sr %g --vs %d\n", host.sample_rate(), host.vector_size());

    constexpr int kMaxInstances = 4;
    std::vector<std::string> names;  // live instances, by name
    std::vector<const ClassInfo*> kinds;
    int made = 0;
    int64_t samples_left = 1 << 16;  // bounds the time one input takes

    std::vector<Watched> watched;
    auto check_outputs = [&]() {
        for (Watched& w : watched) {
            if (!w.clean) continue;
            const std::vector<float>& v = host.recorded(w.name, 0);
            for (size_t k = w.seen; k < v.size(); ++k)
                if (!std::isfinite(v[k])) {
                    std::fprintf(stderr, "%s sent %g from finite moderate input\n", w.name.c_str(),
                                 static_cast<double>(v[k]));
                    __builtin_trap();
                }
            w.seen = v.size();
        }
    };

    auto create = [&]() {
        const ClassInfo& c = classes[in.ConsumeIntegralInRange<size_t>(0, classes.size() - 1)];
        std::string name = "o" + std::to_string(made++);
        const std::vector<t_atom> args = make_atoms(in);
        if (trace) std::printf("new %s %s%s\n", name.c_str(), c.name.c_str(), text(args).c_str());
        if (host.create(name, c.name, args)) {
            names.push_back(name);
            kinds.push_back(&c);
            if (c.name == "lyr.centroid~") {
                host.record(name, 0);
                watched.push_back({name});
            }
        }
    };
    auto pick = [&]() { return in.ConsumeIntegralInRange<size_t>(0, names.size() - 1); };

    for (int op = 0; op < 64 && in.remaining_bytes() > 0 && !budget.spent(); ++op) {
        try {
            if (names.empty()) {
                create();
                continue;
            }
            switch (in.ConsumeIntegralInRange(0, 10)) {
                case 0:
                case 1:
                case 2: {  // a message
                    const size_t i = pick();
                    const ClassInfo& c = *kinds[i];
                    std::string selector;
                    const int how = in.ConsumeIntegralInRange(0, 3);
                    if (how == 0 || c.selectors.empty())
                        selector = in.PickValueInArray({"int", "float", "list", "bang"});
                    else if (how == 3) selector = symbols[in.ConsumeIntegralInRange<size_t>(0, symbols.size() - 1)];
                    else selector = c.selectors[in.ConsumeIntegralInRange<size_t>(0, c.selectors.size() - 1)];
                    const int inlet = in.ConsumeIntegralInRange(0, c.inlets);  // one past the last is refused
                    const std::vector<t_atom> atoms = make_atoms(in);
                    if (trace)
                        std::printf("%s:%d %s%s\n", names[i].c_str(), inlet, selector.c_str(),
                                    atoms.size() > 20 ? (" (" + std::to_string(atoms.size()) + " atoms)").c_str()
                                                      : text(atoms).c_str());
                    host.send(names[i], inlet, selector, atoms);
                    break;
                }
                case 3: {  // a connection, feedback included
                    const size_t a = pick(), b = pick();
                    const int outlet = in.ConsumeIntegralInRange(0, kinds[a]->outlets);
                    const int inlet = in.ConsumeIntegralInRange(0, kinds[b]->inlets);
                    if (trace) std::printf("connect %s:%d %s:%d\n", names[a].c_str(), outlet, names[b].c_str(), inlet);
                    host.connect(names[a], outlet, names[b], inlet);
                    break;
                }
                case 4: {
                    const bool on = in.ConsumeBool();
                    if (trace) std::printf("dsp %s\n", on ? "on" : "off");
                    host.dsp(on);
                    break;
                }
                case 5: {
                    const size_t i = pick();
                    Audio& a = audio[sources++ % audio.size()];
                    a = Audio{in.ConsumeIntegralInRange(0, 5), in.PickValueInArray(kSpecial),
                              in.ConsumeIntegral<uint32_t>(), 0};
                    if (trace) std::printf("audio %s kind:%d value:%g\n", names[i].c_str(), a.kind, a.value);
                    host.audio(names[i], fill_audio, &a);
                    for (Watched& w : watched)
                        if (w.name == names[i] && !moderate(a)) w.clean = false;
                    break;
                }
                case 6: {
                    const int64_t n = std::min<int64_t>(samples_left, in.ConsumeIntegralInRange(1, 8192));
                    samples_left -= n;
                    if (trace) std::printf("run %ldsmp\n", static_cast<long>(n));
                    if (n > 0) host.run_samples(n);
                    check_outputs();
                    break;
                }
                case 7: {  // freed, running or not
                    const size_t i = pick();
                    if (trace) std::printf("free %s\n", names[i].c_str());
                    host.free(names[i]);
                    std::erase_if(watched, [&](const Watched& w) { return w.name == names[i]; });
                    names.erase(names.begin() + static_cast<long>(i));
                    kinds.erase(kinds.begin() + static_cast<long>(i));
                    break;
                }
                case 8:
                    if (static_cast<int>(names.size()) < kMaxInstances) create();
                    break;
                case 9: {
                    const size_t i = pick();
                    const bool off = in.ConsumeBool();
                    if (trace) std::printf("disable %s %d\n", names[i].c_str(), off ? 1 : 0);
                    host.set_disabled(names[i], off);
                    break;
                }
                default: {  // new rate and vector size, taken at the next "dsp on"
                    const double sr = in.PickValueInArray(kRates);
                    const int vs = in.PickValueInArray(kVectors);
                    if (trace) std::printf("# --sr %g --vs %d from the next dsp on\n", sr, vs);
                    host.set_sample_rate(sr);
                    host.set_vector_size(vs);
                    break;
                }
            }
        } catch (const HostError& e) {
            if (trace) std::printf("# refused: %s\n", e.what());
            // refused calls (no such inlet, not a signal object, ...) are part of the game
        }
    }
    return 0;
}
