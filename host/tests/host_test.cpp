// The embedded host, driven through a probe module exactly as objects are.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string_view>

#include "describe_text.h"
#include "embedded_host.h"

using lyr::host::Event;
using lyr::host::Host;

namespace {

// A module the host has already loaded, looked up by file name without loading it again.
struct LoadedModule {
#ifdef _WIN32
    explicit LoadedModule(const char* file) : handle(GetModuleHandleA(file)) {}
    void* symbol(const char* name) const {
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
    }
    HMODULE handle;
#else
    explicit LoadedModule(const char* file)
        : handle(dlopen((std::string(PROBE_MODULE_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_NOLOAD)) {}
    ~LoadedModule() {
        if (handle) dlclose(handle);
    }
    void* symbol(const char* name) const { return dlsym(handle, name); }
    void* handle;
#endif
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
};

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        host.add_module_dir(PROBE_MODULE_DIR);
        host.create("p", "lyr.probe~");
        host.take_events();
    }
    std::vector<std::string> lines() { return host.take_lines(); }
    Host host;
};

using Lines = std::vector<std::string>;

TEST_F(HostTest, DeliversEachKindWithTheConversionsUsersExpect) {
    struct Case {
        int inlet;
        const char* message;
        Lines expected;
    };
    const Case cases[] = {
        {0, "3", {"p:3 int 0 3"}},
        {1, "3", {"p:3 int 1 3"}},      // proxies report their inlet
        {0, "2.75", {"p:3 int 0 2"}},   // a float to a class without "float" becomes an int
        {0, "list 7", {"p:3 list 7"}},  // the list handler takes a one-number list itself
        {0, "1 2.5 foo", {"p:3 list 1 2.5 foo"}},
        {0, "bang", {"p:3 bang"}},
        {0, "half 3", {"p:2 float 1.5"}},  // an int argument to a float handler
        {0, "every 0", {}},
        {0, "nothing 1", {"post: lyr.probe~: doesn't understand \"nothing\""}},
        {0, "dsp", {"post: lyr.probe~: doesn't understand \"dsp\""}},  // private methods are not messages
    };
    for (const Case& c : cases) {
        host.send("p", c.inlet, c.message);
        EXPECT_EQ(lines(), c.expected) << c.message;
    }
}

TEST_F(HostTest, RefusesListsBeyondASixteenBitCount) {
    std::vector<hostapi::t_atom> atoms(40000);
    for (auto& a : atoms) hostapi::atom_setlong(&a, 1);
    host.send("p", 0, "list", atoms);
    Lines got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "post: lyr.probe~: \"list\" with 40000 atoms is too long (at most 32767)");
    atoms.resize(32767);
    host.send("p", 0, "list", atoms);
    auto events = host.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].atoms.size(), 32767u);
}

TEST_F(HostTest, AttributesClipStoreAndUseTheirSetter) {
    host.send("p", 0, "gain 25");
    host.send("p", 0, "ratio 0.25");
    host.send("p", 0, "range 5 -2");
    host.send("p", 0, "state");
    EXPECT_EQ(lines(), Lines{"p:3 state 10 0.25 -2 5 1"});
    host.send("p", 1, "gain -3");  // attributes may be set on any inlet
    host.send("p", 0, "state");
    EXPECT_EQ(lines(), Lines{"p:3 state 0 0.25 -2 5 1"});
}

TEST_F(HostTest, LongAttributesClampTheWholeValueTo32Bits) {
    // A "long" field holds 32 bits (a C long on Windows): every platform clamps the
    // full value to that range before storing it, so all give the same answer.
    const std::pair<const char*, std::string> cases[] = {
        {"span 3000000000.", "2147483647"},
        {"span -3000000000.", "-2147483648"},
        {"span 4294967297.", "2147483647"},  // not 1, as narrowing first would give
        {"span 1e300", "2147483647"},
        {"span -1e300", "-2147483648"},
        {"span -7", "-7"},
    };
    for (int bits : {32, 64}) {
        host.set_atom_bits(bits);
        for (const auto& [message, expected] : cases) {
            host.send("p", 0, message);
            host.send("p", 0, "getspan");
            EXPECT_EQ(lines(), Lines{"p:3 span " + expected}) << message << " with " << bits << "-bit atoms";
        }
        host.send("p", 0, "span 4294967297");  // an integer atom only with 64-bit atoms
        host.send("p", 0, "getspan");
        EXPECT_EQ(lines(), Lines{"p:3 span 2147483647"}) << bits;
    }
    host.set_atom_bits(32);
}

TEST(HostAtoms, FloatsReadAsIntegersTruncateTowardZeroWithinRange) {
    using hostapi::t_atom_long;
    constexpr t_atom_long hi = std::numeric_limits<t_atom_long>::max(), lo = std::numeric_limits<t_atom_long>::min();
    const double two_to_bits = -static_cast<double>(lo);  // 2^(bits-1): just out of range
    const std::pair<double, t_atom_long> cases[] = {
        {2.9, 2},           {-2.9, -2},
        {std::nan(""), 0},  {1e300, hi},
        {-1e300, lo},       {two_to_bits, hi},
        {-two_to_bits, lo}, {two_to_bits / 2, static_cast<t_atom_long>(two_to_bits / 2)},
    };
    for (const auto& [value, expected] : cases) {
        hostapi::t_atom a;
        a.a_type = hostapi::A_FLOAT;
        a.a_w.w_float = static_cast<hostapi::t_atom_float>(value);
        EXPECT_EQ(hostapi::atom_getlong(&a), expected) << value;
    }
}

// Records past their header and host-allocator blocks come zeroed, or, in the
// uncleared-memory test mode (LYR_UNCLEARED_MEMORY=1, which the sanitizer stage
// sets), filled with 0xCD as an allocator that does not clear leaves them.
TEST_F(HostTest, RecordsAndBlocksComeZeroedOrFilledWith0xCDInTheUnclearedMode) {
    const char* mode = std::getenv("LYR_UNCLEARED_MEMORY");
    const bool uncleared = mode && *mode && std::string_view(mode) != "0";
    const std::string byte = uncleared ? "205" : "0";
    host.send("p", 0, "untouched");
    EXPECT_EQ(lines(), Lines{"p:3 untouched " + byte + " " + byte + " " + byte + " " + byte});
    constexpr long bytes = 64;
    char* block = hostapi::sysmem_newptr(bytes);
    ASSERT_NE(block, nullptr);
    if (uncleared) {
        EXPECT_TRUE(std::all_of(block, block + bytes, [](char c) { return static_cast<unsigned char>(c) == 0xCD; }));
    }
    hostapi::sysmem_freeptr(block);
}

TEST(HostAtoms, FloatAtomsAreSetAtSinglePrecisionUnlessAtomsAre64Bit) {
    Host host;
    hostapi::t_atom a;
    hostapi::atom_setfloat(&a, 0.1);
    EXPECT_EQ(hostapi::atom_getfloat(&a), static_cast<double>(0.1f));
    EXPECT_EQ(lyr::host::format_atom(a), "0.1");
    host.set_atom_bits(64);
    hostapi::atom_setfloat(&a, 0.1);
    EXPECT_EQ(hostapi::atom_getfloat(&a), 0.1);
    EXPECT_EQ(lyr::host::format_atom(a), "0.1");  // the double's shortest digits
    hostapi::atom_setfloat(&a, 0.0051234567);
    EXPECT_EQ(lyr::host::format_atom(a), "0.0051234567");
    hostapi::atom_setfloat(&a, 0.1f);
    EXPECT_EQ(lyr::host::format_atom(a), "0.1");  // a float's value prints as the float
    const auto big = lyr::host::parse_atoms("4294967297 2147483647 1e300");
    EXPECT_EQ(big[0].a_type, hostapi::A_LONG);
    EXPECT_EQ(big[0].a_w.w_long, 4294967297);
    EXPECT_EQ(lyr::host::format_atom(big[2]), "1e+300");
    // Beyond 64 bits: a float of the number typed, not of the saturated integer.
    const auto huge = lyr::host::parse_atoms("100000000000000000000 -100000000000000000000");
    EXPECT_EQ(huge[0].a_type, hostapi::A_FLOAT);
    EXPECT_EQ(hostapi::atom_getfloat(&huge[0]), 1e20);
    EXPECT_EQ(hostapi::atom_getfloat(&huge[1]), -1e20);
    host.set_atom_bits(32);
    const auto narrow = lyr::host::parse_atoms("4294967297 2147483647 100000000000000000000");
    EXPECT_EQ(narrow[0].a_type, hostapi::A_FLOAT);  // beyond 32 bits: a float, as a message box makes it
    EXPECT_EQ(narrow[1].a_type, hostapi::A_LONG);
    EXPECT_EQ(hostapi::atom_getfloat(&narrow[2]), static_cast<double>(1e20f));
}

TEST_F(HostTest, ModulesEnterThroughExtMainOrMainAndDefineTheirClassOnce) {
    // A module that exports only main is loaded.
    ASSERT_TRUE(host.create("m", "lyr.probe.main~"));
    EXPECT_EQ(lines(), (Lines{"post: lyr.probe.main~ : by the lyr authors", "post: lyr : analysis and data objects"}));
    host.send("m", 0, "bang");
    EXPECT_EQ(lines(), Lines{"m:3 bang"});
    // The host entered lyr.probe~ through ext_main; neither entry defines the class again.
    LoadedModule module("lyr.probe~" PROBE_MODULE_SUFFIX);
    ASSERT_TRUE(module.handle);
    reinterpret_cast<void (*)(void*)>(module.symbol("ext_main"))(nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(module.symbol("main"))(), 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_NE(lyr::host::describe_text(host.describe_class("lyr.probe~")).find("class \"lyr.probe~\""),
              std::string::npos);
}

TEST_F(HostTest, CreationArgumentsThenAttributeArguments) {
    host.create("q", "lyr.probe~", "4 @range 3 1 @ratio 2. @bogus 1");
    host.send("q", 0, "state");
    EXPECT_EQ(lines(), (Lines{"post: lyr.probe~: no attribute \"bogus\"", "q:3 state 4 2 1 3 1"}));
    host.create("r", "lyr.probe~", "@gain 99");
    host.send("r", 0, "state");
    EXPECT_EQ(lines(), Lines{"r:3 state 10 0.5 0 0 0"});
}

TEST_F(HostTest, OutletsDeliverDepthFirstToConnectedInlets) {
    host.create("a", "lyr.probe~");
    host.create("b", "lyr.probe~");
    host.connect("p", 3, "a", 1);
    host.connect("p", 3, "b", 0);
    host.connect("a", 3, "b", 1);
    host.send("p", 0, "5");
    // The echo "int INLET N" reaches an int handler as its first number: INLET.
    EXPECT_EQ(lines(), (Lines{"p:3 int 0 5", "a:3 int 1 0", "b:3 int 1 1", "b:3 int 0 0"}));
}

TEST_F(HostTest, MessageLoopsAreStoppedNotFatal) {
    host.connect("p", 3, "p", 0);
    host.send("p", 0, "bang");
    Lines got = lines();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "post: stack overflow: a message loop was stopped");
}

// An outlet connected twice back into its own object doubles the deliveries at
// every level: cut one branch at a time, that is 2^256 of them. Hitting the limit
// stops the whole cascade, says so once, and the next message goes through again.
TEST_F(HostTest, AFanOutLoopStopsWholeAtTheDepthLimit) {
    host.connect("p", 3, "p", 0);
    host.connect("p", 3, "p", 0);
    host.send("p", 0, "bang");
    Lines got = lines();
    EXPECT_EQ(std::count(got.begin(), got.end(), "post: stack overflow: a message loop was stopped"), 1);
    EXPECT_EQ(got.size(), 259u);  // the bang at each depth from 0 to 257, then the console line
    EXPECT_EQ(got.back(), "post: stack overflow: a message loop was stopped");

    host.create("q", "lyr.probe~");
    host.send("q", 0, "bang");
    EXPECT_EQ(lines(), Lines{"q:3 bang"});
}

// The branches still waiting at each level of a stopped cascade are dropped,
// not delivered: otherwise every level would run its handlers once more per
// connection, long lists and all.
TEST_F(HostTest, AStoppedCascadeDeliversNothingMore) {
    host.create("q", "lyr.probe~");
    host.connect("p", 3, "p", 0);
    host.connect("p", 3, "p", 0);
    host.connect("p", 3, "q", 0);
    host.send("p", 0, "bang");
    EXPECT_EQ(lines().back(), "post: stack overflow: a message loop was stopped");
    host.send("q", 0, "bangs");
    EXPECT_EQ(lines(), Lines{"q:3 bangs 0"});
}

// A harness's stop: outlets stay silent for the rest of the session, whatever
// the handlers are asked to do.
TEST_F(HostTest, StoppedOutletsStaySilent) {
    host.connect("p", 3, "p", 0);
    host.stop_outlets();
    host.send("p", 0, "bang");
    host.send("p", 0, "state");
    EXPECT_EQ(lines(), Lines{});
    host.send("p", 0, "bangs");
    EXPECT_EQ(lines(), Lines{});
}

// A vector size set while the chain runs takes effect when the chain is rebuilt
// (here by a new signal object joining it); until then vectors keep their length
// and their time, so logical time and samples stay in step.
TEST_F(HostTest, AVectorSizeSetWhileRunningWaitsForTheNextChain) {
    host.audio("p", "dc:1");
    host.record("p", 0);
    host.dsp(true);
    host.run_samples(128);
    host.set_vector_size(4);
    host.run_samples(640);
    EXPECT_EQ(host.recorded("p", 0).size(), 768u);
    host.create("q", "lyr.probe~");  // rebuilds the chain with 4-sample vectors
    host.run_samples(40);
    EXPECT_EQ(host.recorded("p", 0).size(), 808u);
    EXPECT_NEAR(host.now_ms(), 808 * 1000.0 / 44100, 1e-9);
}

TEST_F(HostTest, ClocksFireAtTheirLogicalTimeOnly) {
    host.send("p", 0, "every 10");
    host.run_ms(9.5);
    EXPECT_TRUE(lines().empty());
    host.run_ms(0.5);
    EXPECT_EQ(lines(), Lines{"p:1 int 1"});
    host.run_ms(35);
    EXPECT_EQ(lines(), (Lines{"p:1 int 2", "p:1 int 3", "p:1 int 4"}));
    host.send("p", 0, "every 0");
    host.run_ms(100);
    EXPECT_TRUE(lines().empty());
    EXPECT_DOUBLE_EQ(host.now_ms(), 145.0);
}

// A delay that is NaN or negative fires at once; it never holds up the other clocks.
TEST_F(HostTest, NaNAndNegativeClockDelaysFireAtOnce) {
    host.create("q", "lyr.probe~");
    host.take_events();
    host.send("q", 0, "every 10");
    for (double delay : {std::numeric_limits<double>::quiet_NaN(), -5.0}) {
        lyr::host::t_atom a;
        hostapi::atom_setfloat(&a, delay);
        host.send("p", 0, "after", {a});
        host.run_ms(10);
        const Lines got = lines();
        ASSERT_EQ(got.size(), 2u) << delay;
        EXPECT_EQ(got[0].substr(0, 8), "p:1 int ") << delay;
        EXPECT_EQ(got[1].substr(0, 8), "q:1 int ") << delay;
    }
    EXPECT_DOUBLE_EQ(host.now_ms(), 20.0);
}

TEST_F(HostTest, ClocksInterleaveWithSignalVectorsInTimeOrder) {
    host.set_sample_rate(1000);  // one 64-sample vector every 64 ms
    static int vectors_seen;
    vectors_seen = 0;
    host.audio(
        "p",
        [](void*, float* out, int n) {
            ++vectors_seen;
            for (int i = 0; i < n; ++i) out[i] = 1.0f;
        },
        nullptr);
    host.record("p", 0);
    host.dsp(true);
    host.send("p", 0, "every 100");
    host.run_ms(300);  // vectors at 0, 64, ..., 256; ticks at 100, 200, 300
    EXPECT_EQ(vectors_seen, 5);
    EXPECT_EQ(lines(), (Lines{"p:1 int 1", "p:1 int 2", "p:1 int 3"}));
    EXPECT_EQ(host.recorded("p", 0).size(), 5u * 64);
}

TEST_F(HostTest, PerformRunsOncePerVectorAndHonoursTheDisabledFlag) {
    host.set_vector_size(16);
    host.audio("p", "dc:0.5");
    host.send("p", 0, "gain 3");
    host.record("p", 0);
    host.dsp(true);
    host.run_samples(32);
    host.set_disabled("p", true);
    host.send("p", 0, "gain 4");
    host.run_samples(16);
    host.set_disabled("p", false);
    host.run_samples(16);
    const auto& out = host.recorded("p", 0);
    ASSERT_EQ(out.size(), 64u);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(out[i], 1.5f) << i;  // disabled: the output stays as last written
    for (int i = 48; i < 64; ++i) EXPECT_EQ(out[i], 2.0f) << i;
    // A class that answers only "dsp" runs inside the wrapper of the 64-bit chain.
    EXPECT_EQ(host.performs("p").wrapped32, 4);
    EXPECT_EQ(host.performs("p").native64, 0);
}

TEST_F(HostTest, SignalSourcesAreExact) {
    host.set_sample_rate(8000);
    host.set_vector_size(8);
    host.audio("p", "sine:1000:0.5");
    host.record("p", 0);
    host.dsp(true);
    host.run_samples(16);
    const auto& out = host.recorded("p", 0);
    ASSERT_EQ(out.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * i / 8000.0)));
    host.audio("p", "noise:7");
    host.dsp(false);
    host.record("p", 0);
    host.dsp(true);
    host.run_samples(8);
    uint64_t state = 7;
    for (int i = 0; i < 8; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        EXPECT_EQ(host.recorded("p", 0)[i], static_cast<float>(static_cast<double>(state >> 40) / 8388608.0 - 1.0));
    }
}

TEST_F(HostTest, AllocationFailureIsUnderTestControl) {
    long before = host.allocation_count();
    host.fail_allocations_after(1);
    char* a = hostapi::sysmem_newptr(8);
    char* b = hostapi::sysmem_newptr(8);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(host.allocation_count(), before + 2);
    hostapi::sysmem_freeptr(a);
    hostapi::sysmem_freeptr(b);
}

TEST_F(HostTest, AConstructorGivingNullCreatesNothing) {
    host.fail_next_object_alloc();
    EXPECT_FALSE(host.create("q", "lyr.probe~"));
    EXPECT_THROW(host.send("q", 0, "1"), lyr::host::HostError);
    EXPECT_TRUE(host.create("q", "lyr.probe~"));
}

TEST_F(HostTest, FreeingLeavesNoClockOrConnectionBehind) {
    host.create("a", "lyr.probe~");
    host.connect("p", 3, "a", 0);
    host.send("a", 0, "every 5");
    host.free("a");
    host.send("p", 0, "1");
    host.run_ms(20);
    EXPECT_EQ(lines(), Lines{"p:3 int 0 1"});
    EXPECT_THROW(host.send("a", 0, "1"), lyr::host::HostError);
}

// Each Host starts from a state of its own; what a session set (module folders,
// rate, test controls) ends with it, and an inner session leaves the outer one whole.
TEST(HostSessions, EachStartsFreshAndAnInnerOneLeavesTheOuterWhole) {
    {
        Host first;
        first.add_module_dir(PROBE_MODULE_DIR);
        first.set_sample_rate(1000);
        first.fail_next_object_alloc();
        first.post("left behind");
    }
    Host outer;
    EXPECT_EQ(outer.sample_rate(), 44100);
    EXPECT_TRUE(outer.take_events().empty());
    EXPECT_FALSE(outer.load_class("lyr.probe.main~"));  // no module folder carried over
    outer.add_module_dir(PROBE_MODULE_DIR);
    ASSERT_TRUE(outer.create("p", "lyr.probe~"));  // no allocation failure carried over
    outer.take_events();
    {
        Host inner;
        inner.add_module_dir(PROBE_MODULE_DIR);
        ASSERT_TRUE(inner.create("p", "lyr.probe~"));
        inner.send("p", 0, "half 3");
        EXPECT_EQ(inner.take_lines(), Lines{"p:2 float 1.5"});
    }
    outer.send("p", 0, "half 5");
    EXPECT_EQ(outer.take_lines(), Lines{"p:2 float 2.5"});
}

TEST_F(HostTest, UnknownClassesAndNamesAreErrors) {
    EXPECT_THROW(host.create("x", "lyr.nothing"), lyr::host::HostError);
    EXPECT_THROW(host.create("p", "lyr.probe~"), lyr::host::HostError);
    EXPECT_THROW(host.send("p", 2, "1"), lyr::host::HostError);
    EXPECT_THROW(host.connect("p", 9, "p", 0), lyr::host::HostError);
}

TEST_F(HostTest, DescribeShowsBindingsPortsAndAttributes) {
    std::string d = lyr::host::describe_text(host.describe_class("lyr.probe~"));
    for (const char* expected : {
             "method \"int\" int\nmethod \"list\" any\nmethod \"bang\" none\nmethod \"every\" int\n",
             "inlet 0 signal \"(Signal) In\"\ninlet 1 \"Right\"\n",
             "outlet 0 signal \"(Signal) Out\"\noutlet 1 int \"Ticks\"\noutlet 2 float \"Halves\"\noutlet 3 any "
             "\"Echo\"\n",
             "attribute \"gain\" long offset",
             "  label symbol flags 0 \"Gain\"\n  order long flags 0 \"1\"\n  default long flags 0 \"1\"\n"
             "  save long flags 1 \"1\"\n  clip min 0 max 10\n",
             "attribute \"range\" float32[2]",
             "  setter custom\n",
         })
        EXPECT_NE(d.find(expected), std::string::npos) << expected << "\n--- in ---\n" << d;
}

}  // namespace
