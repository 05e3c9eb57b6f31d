// The distance core on its own, through its public life: resampling, the
// reference table, weights and the metrics, with a console and an allocator
// the tests can watch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "distance_core.h"
#include "value_lists.h"

namespace {

using lyr::core::Value;
using lyr::distance::Distance;
using lyr::distance::kEmptySlotDistance;
using lyr::distance::kLength;
using lyr::distance::StoreResult;
using lyr::test::ints;
using lyr::test::reals;
constexpr auto list_of = lyr::test::view;

// A message storing float values under an integer key.
std::vector<Value> keyed(int key, const std::vector<double>& values) {
    std::vector<Value> v = reals(values);
    v.insert(v.begin(), Value::integer(key));
    return v;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

// The exponent p of a metric: its mode, and the order in mode 2.
void set_metric(Distance& d, double p) {
    if (p == 1.0 || p == 2.0) {
        d.set_mode(static_cast<int64_t>(p) - 1);
        return;
    }
    d.set_mode(2);
    d.set_order(static_cast<int64_t>(p));
}

// Console lines and allocator traffic of one matcher.
struct Console {
    std::vector<std::string> lines;
    lyr::core::Reporter reporter() {
        return {[](void* c, const char* text) { static_cast<Console*>(c)->lines.emplace_back(text); }, this};
    }
};

struct CountingHeap {
    static inline long allocations = 0;
    static inline long releases = 0;
    static inline long fail_from = -1;  // allocation number (from 0) from which every call fails
    static void reset(long fail = -1) {
        allocations = releases = 0;
        fail_from = fail;
    }
    static lyr::core::Allocator allocator() {
        lyr::core::Allocator a;
        a.allocate = [](std::size_t bytes) -> void* {
            long n = allocations++;
            if (fail_from >= 0 && n >= fail_from) return nullptr;
            return std::malloc(bytes);
        };
        a.release = [](void* p) {
            if (p) ++releases;
            std::free(p);
        };
        return a;
    }
};

class DistanceCore : public ::testing::Test {
protected:
    void SetUp() override { CountingHeap::reset(); }
    Console console;
    Distance m{{}, CountingHeap::allocator(), console.reporter()};

    StoreResult store(const std::vector<Value>& message) { return m.store(list_of(message)); }
    std::vector<double> input() const { return {m.input().begin(), m.input().end()}; }
    std::vector<double> reference(int key) const { return {m.reference(key).begin(), m.reference(key).end()}; }
    std::vector<double> weights() const { return {m.weights().begin(), m.weights().end()}; }
    // The distances of a computation with the exponent p.
    std::vector<double> distances_at(double p, bool weighted = false) {
        set_metric(m, p);
        m.set_useweights(weighted ? 1 : 0);
        EXPECT_TRUE(m.bang()) << "p=" << p;
        return {m.distances().begin(), m.distances().end()};
    }
};

// Counts the elements of v equal to value within [from, to].
int count_equal(const std::vector<double>& v, int from, int to, double value) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += v[i] == value;
    return n;
}

// Element i of the 350 takes item floor(i * n / 350) of a list of n: with
// item j holding j, the input shows which item each element took.
TEST_F(DistanceCore, ListsAreResampledByTheTruncatedIntegerQuotient) {
    struct Case {
        std::size_t n;
        std::vector<std::pair<int, double>> spots;  // element, item
    };
    const Case cases[] = {{2, {{0, 0}, {174, 0}, {175, 1}, {349, 1}}},
                          {3, {{116, 0}, {117, 1}, {233, 1}, {234, 2}}},
                          {350, {{0, 0}, {349, 349}}},
                          {700, {{5, 10}, {349, 698}}},
                          {1, {{0, 0}, {349, 0}}},
                          {32767, {{349, 32673}}}};
    for (const Case& c : cases) {
        std::vector<Value> items;
        for (std::size_t j = 0; j < c.n; ++j) items.push_back(Value::integer(static_cast<double>(j)));
        m.take_list(list_of(items));
        for (int i = 0; i < kLength; ++i)
            ASSERT_EQ(input()[i], static_cast<double>(static_cast<std::size_t>(i) * c.n / kLength)) << c.n << " " << i;
        for (auto [element, item] : c.spots) EXPECT_EQ(input()[element], item) << "n=" << c.n;
    }
}

// The mode sets the order to mode + 1, never below 1; both are clamped on
// the full 64-bit value before they are held in 32 bits.
TEST(DistanceSettings, OrderIsModePlusOneClampedBeforeNarrowing) {
    struct Case {
        int64_t mode;
        int32_t held, order;
    };
    const Case cases[] = {{0, 0, 1},
                          {1, 1, 2},
                          {2, 2, 3},
                          {5, 5, 6},
                          {-1, 0, 1},
                          {-7, 0, 1},
                          {INT32_MIN, 0, 1},
                          {INT64_MIN, 0, 1},
                          {kLargest, kLargest, kLargest},
                          {int64_t{1} << 32, kLargest, kLargest},        // narrowed, 0
                          {(int64_t{1} << 32) + 1, kLargest, kLargest},  // narrowed, 1
                          {INT64_MAX, kLargest, kLargest}};
    for (const Case& c : cases) {
        Distance d;
        d.set_mode(c.mode);
        EXPECT_EQ(d.mode(), c.held) << "mode " << c.mode;
        EXPECT_EQ(d.order(), c.order) << "mode " << c.mode;
    }
    EXPECT_EQ(Distance(lyr::distance::Settings{int64_t{1} << 32, 0}).order(), kLargest);
}

TEST(DistanceSettings, OrderTakesEffectInMinkowskiModeOnlyAndIsClamped) {
    Distance d;
    EXPECT_EQ(d.order(), 2);
    EXPECT_FALSE(d.set_order(4));
    EXPECT_EQ(d.order(), 2);
    d.set_mode(2);
    struct Case {
        int64_t order;
        int32_t held;
    };
    for (const Case c : {Case{4, 4}, Case{0, 1}, Case{-6, 1}, Case{INT64_MIN, 1}, Case{kLargest, kLargest},
                         Case{int64_t{1} << 32, kLargest}, Case{INT64_MAX, kLargest}}) {
        EXPECT_TRUE(d.set_order(c.order));
        EXPECT_EQ(d.order(), c.held) << c.order;
    }
    d.set_mode(2);  // setting the mode again resets the order
    EXPECT_EQ(d.order(), 3);
    for (const int64_t flag : {int64_t{1}, int64_t{0}, (int64_t{1} << 32) + 1, int64_t{-1}}) {
        d.set_useweights(flag);
        EXPECT_EQ(d.useweights() == 1, flag == 1) << flag;
    }
}

// An order of 2^32 in mode 2: held at 2^31 - 1, where every distance is the
// largest difference within rounding (4 6 5 against 0 0 0 and 5 5 5).
TEST_F(DistanceCore, AnOrderPast32BitsIsHeldAtTheLargest) {
    m.set_mode(2);
    store(ints({1, 0, 0, 0}));
    store(ints({2, 5, 5, 5}));
    ASSERT_TRUE(m.take_order(int64_t{1} << 32));
    EXPECT_EQ(m.order(), kLargest);
    ASSERT_TRUE(m.take_list(list_of(ints({4, 6, 5}))));
    EXPECT_EQ(m.key(), 2);
    EXPECT_EQ(static_cast<float>(m.distances()[0]), 6.0f);
    EXPECT_EQ(static_cast<float>(m.distances()[1]), 1.0f);
}

TEST_F(DistanceCore, StoreResamplesValuesAndKeepsTheAtoms) {
    EXPECT_EQ(store(ints({3, 1, 2, 3})), StoreResult::stored);
    std::vector<double> r = reference(3);
    EXPECT_EQ(count_equal(r, 0, 116, 1.0), 117);
    EXPECT_EQ(count_equal(r, 117, 233, 2.0), 117);
    EXPECT_EQ(count_equal(r, 234, 349, 3.0), 116);
    EXPECT_EQ(m.count(), 3);
    EXPECT_FALSE(m.filled(1));
    EXPECT_FALSE(m.filled(2));
    EXPECT_TRUE(m.filled(3));
    const auto kept = m.stored(3);
    ASSERT_EQ(kept.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kept[i].kind, Value::Kind::integer);
        EXPECT_EQ(kept[i].number, i + 1);
    }
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(DistanceCore, StoreKeepsValuesWhateverTheirType) {
    std::vector<Value> msg{Value::integer(1), Value::real(2.5), Value::symbol("loud"), Value::integer(7)};
    EXPECT_EQ(store(msg), StoreResult::stored);
    const auto kept = m.stored(1);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].kind, Value::Kind::real);
    EXPECT_EQ(kept[0].number, 2.5);
    EXPECT_EQ(kept[1].kind, Value::Kind::symbol);
    EXPECT_STREQ(kept[1].name, "loud");
    EXPECT_EQ(kept[2].kind, Value::Kind::integer);
    EXPECT_EQ(kept[2].number, 7);
    // The symbol fills elements 117-233: never written, they read 0; one line per element.
    std::vector<double> r = reference(1);
    EXPECT_EQ(count_equal(r, 0, 116, 2.5), 117);
    EXPECT_EQ(count_equal(r, 117, 233, 0.0), 117);
    EXPECT_EQ(count_equal(r, 234, 349, 7.0), 116);
    EXPECT_EQ(console.lines.size(), 117u);
    EXPECT_EQ(console.lines.front(), "Invalid atom type : loud");
}

TEST_F(DistanceCore, BadKeysAreRefusedAndChangeNothing) {
    ASSERT_EQ(store(ints({2, 5, 6})), StoreResult::stored);
    const std::vector<double> before = reference(2);
    const std::vector<std::vector<Value>> refused{
        ints({26, 1, 2}),
        ints({0, 1, 2}),
        ints({-3, 1, 2}),
        {Value::real(2.0), Value::integer(9)},
        {Value::symbol("two"), Value::integer(9)},
        {Value::unknown(0), Value::integer(9)},
        {Value::integer(kNaN), Value::integer(9)},
    };
    for (const auto& msg : refused) {
        console.lines.clear();
        EXPECT_EQ(store(msg), StoreResult::bad_key);
        EXPECT_EQ(console.lines, std::vector<std::string>{"Invalid key type or key is too high"});
    }
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(reference(2), before);
    EXPECT_EQ(m.stored(2).size(), 2u);
    for (int key = 0; key <= lyr::distance::kSlots + 1; ++key) EXPECT_EQ(m.filled(key), key == 2) << "key " << key;
    EXPECT_EQ(CountingHeap::allocations, 2);  // only the one good store allocated
}

TEST_F(DistanceCore, StoreReplacesAndCountOnlyGrows) {
    store(ints({5, 1}));
    store(ints({2, 4, 4}));
    EXPECT_EQ(m.count(), 5);
    store(ints({5, 9, 8, 7}));
    EXPECT_EQ(m.count(), 5);
    EXPECT_EQ(m.stored(5).size(), 3u);
    EXPECT_EQ(reference(5)[0], 9.0);
    EXPECT_EQ(reference(5)[349], 7.0);
    // The replaced blocks went back at once.
    EXPECT_EQ(CountingHeap::allocations, 6);
    EXPECT_EQ(CountingHeap::releases, 2);
}

TEST_F(DistanceCore, EmptyMessagesChangeNothingAndSaySo) {
    ASSERT_EQ(store(ints({1, 4, 9})), StoreResult::stored);
    m.take_float(3.0);
    ASSERT_TRUE(m.take_weights(list_of(ints({1, 3}))));
    const std::vector<double> before = weights();
    const long allocations = CountingHeap::allocations;
    console.lines.clear();

    EXPECT_EQ(store({}), StoreResult::empty);
    EXPECT_EQ(store(ints({1})), StoreResult::empty);
    EXPECT_FALSE(m.take_list(list_of({})));
    EXPECT_FALSE(m.take_weights(list_of({})));

    EXPECT_EQ(console.lines, (std::vector<std::string>{"lyr.distance : list without a key, nothing stored",
                                                       "lyr.distance : key 1 without values, nothing stored",
                                                       "lyr.distance : empty list, input unchanged",
                                                       "lyr.distance : weights without values, weights unchanged"}));
    EXPECT_EQ(CountingHeap::allocations, allocations);
    EXPECT_EQ(m.stored(1).size(), 2u);
    EXPECT_EQ(reference(1)[0], 4.0);
    EXPECT_EQ(input(), std::vector<double>(kLength, 3.0));
    EXPECT_EQ(weights(), before);
}

TEST_F(DistanceCore, InputListsAreResampledTo350) {
    EXPECT_FALSE(m.take_list(list_of(ints({4, 9}))));  // nothing stored: nothing to send
    std::vector<double> x = input();
    EXPECT_EQ(count_equal(x, 0, 174, 4.0), 175);
    EXPECT_EQ(count_equal(x, 175, 349, 9.0), 175);

    std::vector<Value> long_list;
    for (int i = 0; i < 700; ++i) long_list.push_back(Value::real(i));
    m.take_list(list_of(long_list));
    x = input();
    for (int i = 0; i < kLength; ++i) ASSERT_EQ(x[i], 2.0 * i) << "element " << i;
}

TEST_F(DistanceCore, NonNumbersInInputKeepTheirElementsOnceReportedPerElement) {
    m.take_float(6.0);
    std::vector<Value> msg{Value::integer(1), Value::symbol("foo")};
    m.take_list(list_of(msg));
    std::vector<double> x = input();
    EXPECT_EQ(count_equal(x, 0, 174, 1.0), 175);
    EXPECT_EQ(count_equal(x, 175, 349, 6.0), 175);
    EXPECT_EQ(console.lines, std::vector<std::string>(175, "Invalid atom type : foo"));

    console.lines.clear();
    std::vector<Value> odd{Value::unknown(7), Value::integer(2), Value::integer(2), Value::integer(2),
                           Value::integer(2)};
    m.take_list(list_of(odd));
    EXPECT_EQ(console.lines, std::vector<std::string>(70, "Invalid atom type : (7)"));
    EXPECT_EQ(input()[69], 1.0);
    EXPECT_EQ(input()[70], 2.0);
}

TEST_F(DistanceCore, WeightsAreClampedAndScaledWithASinglePrecisionSum) {
    m.take_weights(list_of(ints({0, 1})));
    for (int k = 0; k < 175; ++k) ASSERT_EQ(m.weights()[k], 1.9999798952688624e-05) << k;
    for (int k = 175; k < kLength; ++k) ASSERT_EQ(m.weights()[k], 1.9999799457926055) << k;

    m.take_weights(list_of(ints({0})));
    for (int k = 0; k < kLength; ++k) ASSERT_EQ(m.weights()[k], 0.9999975490476519) << k;

    // A non-number keeps the element's weight from before the message; negatives clamp like 0.
    m.take_weights(list_of(ints({2, 2})));
    std::vector<Value> msg{Value::symbol("x"), Value::integer(-4)};
    m.take_weights(list_of(msg));
    // Elements 0-174 keep their weight of 1 (within rounding), elements 175-349 take 0.00001.
    // (The single-precision sum rounds each small addend to its step at 175, so
    // the first half lands a little under 2.)
    EXPECT_NEAR(m.weights()[0], 2.0, 5e-5);
    EXPECT_EQ(m.weights()[0], m.weights()[174]);
    EXPECT_NEAR(m.weights()[0] / m.weights()[349], 1.0 / 0.00001f, 1e-3);
    EXPECT_EQ(console.lines.size(), 175u);
}

TEST_F(DistanceCore, ManhattanAndEuclideanOfTheWorkedCase) {
    store(ints({1, 2, 2}));
    m.set_mode(0);
    ASSERT_TRUE(m.take_list(list_of(ints({1, 5}))));
    EXPECT_NEAR(m.distances()[0], 4.0000000000000195, 1e-13);
    EXPECT_EQ(m.key(), 1);
    ASSERT_EQ(m.values().size(), 2u);
    EXPECT_EQ(m.values()[1].number, 2.0);
    EXPECT_NEAR(distances_at(2.0)[0], std::sqrt(10.0), 1e-13);
}

TEST_F(DistanceCore, MinkowskiOfASingleNumberAgainstThreeValues) {
    store(ints({1, 1, 2, 3}));
    m.take_float(0.0);
    // Elements 1.0 x117, 2.0 x117, 3.0 x116.
    const double expected = std::cbrt(3.0 / 350.0 * (117 * 1.0 + 117 * 8.0 + 116 * 27.0));
    EXPECT_NEAR(distances_at(3.0)[0], expected, 1e-13 * expected);
    const double p4 = std::pow(3.0 / 350.0 * (117 * 1.0 + 117 * 16.0 + 116 * 81.0), 0.25);
    EXPECT_NEAR(distances_at(4.0)[0], p4, 1e-13 * p4);
}

TEST_F(DistanceCore, EqualReferenceIsAtZeroAndTiesGoToTheLowerKey) {
    store(ints({4, 1, 2, 3}));
    store(ints({5, 10, 20}));
    store(ints({2, 10, 20}));
    store(ints({7, 1, 2, 3}));
    ASSERT_TRUE(m.take_list(list_of(ints({1, 2, 3}))));
    EXPECT_EQ(m.distances()[3], 0.0);
    EXPECT_EQ(m.key(), 4);  // key 7 ties at 0 but comes later

    m.set_mode(0);
    ASSERT_TRUE(m.take_list(list_of(ints({10, 19}))));
    EXPECT_EQ(m.distances()[1], m.distances()[4]);
    EXPECT_EQ(m.key(), 2);
}

TEST_F(DistanceCore, EmptySlotsBelowCountCarryTheSentinel) {
    store(ints({3, 8}));
    ASSERT_TRUE(m.take_float(5.0));
    ASSERT_EQ(m.distances().size(), 3u);
    EXPECT_EQ(m.distances()[0], kEmptySlotDistance);
    EXPECT_EQ(m.distances()[1], kEmptySlotDistance);
    EXPECT_NEAR(m.distances()[2], 3.0, 1e-12);
    EXPECT_EQ(m.key(), 3);
    // A sentinel is below every real distance, yet never taken as the closest.
    EXPECT_LT(kEmptySlotDistance, 0.0);
}

TEST_F(DistanceCore, WeightsCountOnlyWhenAskedFor) {
    store(ints({1, 1, 0}));
    store(ints({2, 0, 1}));
    m.take_float(0.0);
    std::vector<double> d = distances_at(1.0, true);  // weights all 1: the same as without
    EXPECT_NEAR(d[0], 1.0, 1e-13);
    EXPECT_NEAR(d[1], 1.0, 1e-13);

    ASSERT_TRUE(m.take_weights(list_of(ints({1, 3}))));  // elements 175-349 count three times as much
    EXPECT_NEAR(m.distances()[0], 0.5, 1e-13);
    EXPECT_NEAR(m.distances()[1], 1.5, 1e-13);
    EXPECT_EQ(m.key(), 1);
    EXPECT_NEAR(distances_at(1.0, false)[1], 1.0, 1e-13);
    // Only a setting of exactly 1 brings them in.
    EXPECT_NEAR(distances_at(1.0, true)[1], 1.5, 1e-13);
    m.set_useweights(2);
    ASSERT_TRUE(m.bang());
    EXPECT_NEAR(m.distances()[1], 1.0, 1e-13);
}

TEST_F(DistanceCore, ClearEmptiesTheTableAndResetsWeightsOnly) {
    store(ints({1, 1, 2}));
    store(ints({9, 3}));
    m.take_weights(list_of(ints({1, 3})));
    m.take_float(7.0);
    m.set_mode(0);
    m.clear();
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(m.key(), 0);
    EXPECT_TRUE(m.values().empty());
    for (int key = 1; key <= lyr::distance::kSlots; ++key) {
        EXPECT_FALSE(m.filled(key));
        EXPECT_TRUE(m.reference(key).empty());
        EXPECT_TRUE(m.stored(key).empty());
    }
    EXPECT_EQ(weights(), std::vector<double>(kLength, 1.0));
    EXPECT_EQ(input(), std::vector<double>(kLength, 7.0));
    EXPECT_EQ(m.mode(), 0);
    EXPECT_FALSE(m.bang());
    EXPECT_EQ(CountingHeap::allocations, CountingHeap::releases);
}

TEST_F(DistanceCore, AStoreWithoutNumbersDoesNotMarkTheSlot) {
    std::vector<Value> words{Value::integer(4), Value::symbol("a"), Value::symbol("b")};
    EXPECT_EQ(store(words), StoreResult::not_marked);
    EXPECT_FALSE(m.filled(4));
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(reference(4), std::vector<double>(kLength, 0.0));
    EXPECT_EQ(console.lines.size(), 350u);

    // Over a filled slot the reference is still replaced; its elements read 0.
    store(ints({2, 6}));
    std::vector<Value> word{Value::integer(2), Value::symbol("c")};
    EXPECT_EQ(store(word), StoreResult::not_marked);
    EXPECT_TRUE(m.filled(2));
    EXPECT_EQ(reference(2), std::vector<double>(kLength, 0.0));
    m.set_mode(0);
    ASSERT_TRUE(m.take_float(3.0));
    EXPECT_NEAR(m.distances()[1], 3.0, 1e-13);
}

TEST_F(DistanceCore, FailedAllocationRefusesTheStoreAndKeepsTheSlot) {
    ASSERT_EQ(store(ints({2, 1, 2, 3})), StoreResult::stored);
    const std::vector<double> before = reference(2);
    for (long fail : {2L, 3L}) {  // every block fails, then only the vector of the first store
        CountingHeap::allocations = 2;
        CountingHeap::fail_from = fail;
        console.lines.clear();
        EXPECT_EQ(store(ints({2, 9, 9})), StoreResult::no_memory);
        EXPECT_EQ(store(ints({6, 9, 9})), StoreResult::no_memory);
        EXPECT_EQ(console.lines, (std::vector<std::string>{"lyr.distance : out of memory, key 2 not stored",
                                                           "lyr.distance : out of memory, key 6 not stored"}));
        EXPECT_EQ(m.count(), 2);
        EXPECT_FALSE(m.filled(6));
        EXPECT_EQ(reference(2), before);
        ASSERT_EQ(m.stored(2).size(), 3u);
        EXPECT_EQ(m.stored(2)[2].number, 3.0);
    }
    // The values block that was taken when the vector failed went back.
    EXPECT_EQ(CountingHeap::releases, 1);
}

TEST(DistanceCoreLifetime, DestructionGivesEverythingBack) {
    CountingHeap::reset();
    {
        Distance m({}, CountingHeap::allocator());
        for (int key = 1; key <= 25; ++key) m.store(list_of(ints({key, key, 2 * key})));
        m.store(list_of(ints({4, 0})));
    }
    EXPECT_EQ(CountingHeap::allocations, 52);
    EXPECT_EQ(CountingHeap::releases, 52);
}

// The quick sums for p = 1 and 2 against a plain loop over pow, term by term,
// for references of many lengths, with and without weights.
TEST(DistanceMetric, QuickPathsAgreeWithThePowLoop) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-50.0, 50.0), weight(0.001, 5.0);
    Distance m;
    std::vector<double> x(kLength), w(kLength);
    for (int trial = 0; trial < 50; ++trial) {
        const std::size_t n = 1 + trial * 13;
        std::vector<double> r(n);
        for (double& v : r) v = value(rng);
        for (int k = 0; k < kLength; ++k) {
            x[k] = value(rng);
            w[k] = weight(rng);
        }
        const std::vector<Value> values = reals(r);
        ASSERT_EQ(m.store(Value::integer(1), list_of(values)), StoreResult::stored);
        m.take_weights(list_of(reals(w)));
        m.take_list(list_of(reals(x)));
        for (double p : {1.0, 2.0}) {
            for (bool weighted : {false, true}) {
                double sum = 0.0;
                for (int k = 0; k < kLength; ++k) {
                    double t = std::pow(std::fabs(m.input()[k] - m.reference(1)[k]), p) / (350.0 / n);
                    if (weighted) t *= m.weights()[k];
                    sum = t + sum;
                }
                const double expected = std::pow(sum, 1.0 / p);
                set_metric(m, p);
                m.set_useweights(weighted);
                ASSERT_TRUE(m.bang());
                ASSERT_NEAR(m.distances()[0], expected, 1e-13 * expected) << "p=" << p << " trial " << trial;
            }
        }
    }
}

// High orders: |d|^p overflows (or underflows) a double long before the root
// brings it back. Expected values from exact decimal arithmetic. The reference
// holds a in elements 0-174 and b in 175-349 (two values, n = 2); the input is 0.
TEST(DistanceMetric, HighOrdersNeitherOverflowNorUnderflow) {
    const double a17 = 0x1p-17, b17 = 0x1p-17 * 127 / 128;
    struct Case {
        double a, b, p;
        int w_low, w_high;  // weights as given, scaled to 0.5 and 1.5 for 1 and 3
        double expected;
    };
    const Case cases[] = {
        {1, 10, 1000, 1, 1, 10.0},                      // 10^1000 overflows
        {1000, 990, 200, 1, 1, 1000.6288640608399},     // both halves overflow, both count
        {1000, 990, 200, 1, 3, 998.22512253803034},     // with weights
        {10, 10, 2e9, 1, 1, 10.000000003465736},        // order near the largest there is
        {a17, b17, 100, 1, 1, 7.6581342045386109e-06},  // every term underflows to 0
        {-1000, 0, 1e6, 1, 1, 1000.0},                  // half the elements equal the input
    };
    for (const Case& c : cases) {
        Distance m;
        m.store(list_of(keyed(1, {c.a, c.b})));
        m.take_weights(list_of(ints({c.w_low, c.w_high})));
        m.set_useweights(c.w_low != c.w_high);
        set_metric(m, c.p);
        ASSERT_TRUE(m.take_float(0.0));
        EXPECT_NEAR(m.distances()[0], c.expected, 1e-12 * c.expected) << "a=" << c.a << " b=" << c.b << " p=" << c.p;
    }
}

// A NaN distance never wins, in every metric: the first distance that is a
// number sets the best. References holding NaN are stored as given.
TEST_F(DistanceCore, ANaNDistanceNeverWins) {
    EXPECT_EQ(store(keyed(1, {1, kNaN})), StoreResult::stored);
    EXPECT_TRUE(m.filled(1));
    ASSERT_EQ(m.stored(1).size(), 2u);
    EXPECT_EQ(m.stored(1)[0].number, 1.0);
    EXPECT_TRUE(std::isnan(m.stored(1)[1].number));
    EXPECT_TRUE(std::isnan(reference(1)[349]));
    store(ints({2, 1, 2}));
    store(ints({3, 9, 9}));
    for (double p : {1.0, 2.0, 3.0, 1000.0}) {
        m.take_list(list_of(ints({1, 2})));
        const std::vector<double> d = distances_at(p);
        EXPECT_TRUE(std::isnan(d[0])) << p;
        EXPECT_EQ(d[1], 0.0) << p;
        EXPECT_EQ(m.key(), 2) << p;
        ASSERT_EQ(m.values().size(), 2u);
        EXPECT_EQ(m.values()[1].number, 2.0);
    }
    // An infinite distance is a number, and wins over NaN.
    store(ints({2, 1}));
    store(keyed(3, {-std::numeric_limits<double>::infinity()}));
    set_metric(m, 2.0);
    ASSERT_TRUE(m.take_float(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(std::isnan(m.distances()[0]));
    EXPECT_TRUE(std::isinf(m.distances()[1]));
    EXPECT_EQ(m.key(), 2);
    EXPECT_TRUE(console.lines.empty());
}

// When no distance is a number there is no key and no values, the distances
// are still there, and one console line says why, each time.
TEST_F(DistanceCore, NoKeyWhenNoDistanceIsANumber) {
    store(ints({1, 1, 2}));
    store(keyed(3, {4, 5}));
    for (int round = 0; round < 2; ++round) {
        console.lines.clear();
        ASSERT_TRUE(m.take_list(list_of(reals({kNaN, 2}))));
        EXPECT_EQ(m.key(), 0);
        EXPECT_TRUE(m.values().empty());
        ASSERT_EQ(m.distances().size(), 3u);
        EXPECT_TRUE(std::isnan(m.distances()[0]));
        EXPECT_EQ(m.distances()[1], kEmptySlotDistance);
        EXPECT_TRUE(std::isnan(m.distances()[2]));
        EXPECT_EQ(console.lines, std::vector<std::string>{"lyr.distance : every distance is NaN, no closest key"});
    }
    console.lines.clear();
    ASSERT_TRUE(m.take_list(list_of(ints({4, 5}))));
    EXPECT_EQ(m.key(), 3);
    EXPECT_TRUE(console.lines.empty());
}

}  // namespace
