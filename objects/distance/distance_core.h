// lyr.distance's behaviour: a table of up to 25 reference vectors under the
// keys 1 to 25, an input vector and element weights, all of 350 elements, the
// metric (mode and order), and the distance from the input to every stored
// reference with the key of the closest.
//
// Lists of any length become 350 elements by resampling. The values a
// reference was stored with are kept as the core's own tagged values and come
// back as such, for a host to turn into its atoms of the same types (a
// symbol's name is kept as the host gave it: hosts keep their symbols).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core_support.h"
#include "values.h"

namespace lyr::distance {

constexpr int kSlots = 25;    // keys 1 to 25; key k lives in slot k - 1
constexpr int kLength = 350;  // elements of every vector

// Distance list entry of an empty slot below the highest stored key: never
// computed, so it carries a value no distance can take (distances are >= 0).
constexpr double kEmptySlotDistance = -1.0;

struct Settings {
    int64_t mode = 1;        // 0 Manhattan, 1 Euclidean, 2 Minkowski; the order follows as mode + 1
    int64_t useweights = 0;  // weights take part when exactly 1
};

// Outcome of storing a reference.
enum class StoreResult {
    stored,      // at least one element was a number: the slot counts
    not_marked,  // replaced, but no element was a number: the slot is not marked
    bad_key,     // key not an integer in 1..25: nothing changed
    empty,       // no key or no values: nothing changed
    no_memory,   // allocation failed: nothing changed
};

class Distance {
public:
    explicit Distance(const Settings& settings = {}, const lyr::core::Allocator& allocator = {},
                      const lyr::core::Reporter& reporter = {});
    ~Distance();
    Distance(const Distance&) = delete;
    Distance& operator=(const Distance&) = delete;

    // Messages that compute: each gives true when the table has a filled slot
    // and so a result to send (distances(), and key() with values() unless no
    // distance is a number), false when nothing is to be sent.
    //
    // Every input element takes the number.
    bool take_float(double value);
    // A new input vector from a list; items that are not numbers leave their
    // elements and are reported once per element. An empty list changes and
    // computes nothing.
    bool take_list(const lyr::core::Values& list);
    // New weights, clamped above 0 and scaled to a mean of 1; an empty list
    // changes and computes nothing.
    bool take_weights(const lyr::core::Values& list);
    // The "order" message: set_order(), then compute in every mode.
    bool take_order(int64_t order);
    bool bang();

    // Stores a reference: a key, then its values; computes nothing.
    StoreResult store(const lyr::core::Values& message);
    StoreResult store(const lyr::core::Value& key, const lyr::core::Values& values);
    // Empties every slot and resets the weights to 1.
    void clear();

    // The last computation: the highest stored key, the distance to each key
    // from 1 to it (kEmptySlotDistance for an empty one), the closest key (0
    // when no distance is a number: a NaN distance never wins) and its values
    // as stored.
    int count() const { return count_; }
    std::span<const double> distances() const { return {distances_, static_cast<std::size_t>(count_)}; }
    int key() const { return closest_; }
    std::span<const lyr::core::Value> values() const { return stored(closest_); }

    // The table as it stands, by key: empty spans for a key without a reference.
    bool filled(int key) const { return valid(key) && filled_[key - 1] != 0; }
    std::span<const lyr::core::Value> stored(int key) const;
    std::span<const double> reference(int key) const;
    std::span<const double> input() const { return input_; }
    std::span<const double> weights() const { return weights_; }

    // Settings. The mode is held at 0 to 2^31 - 1 and sets the order to mode
    // + 1; set_order (held at 1 to 2^31 - 1) takes effect in mode 2 only and
    // tells whether it did.
    void set_mode(int64_t mode);
    int32_t mode() const { return mode_; }
    bool set_order(int64_t order);
    int32_t order() const { return order_; }
    void set_useweights(int64_t useweights);
    int32_t useweights() const { return useweights_; }

private:
    static bool valid(int key) { return key >= 1 && key <= kSlots; }
    bool compute();
    int convert(const lyr::core::Values& list, double* out);
    void report_bad_value(const lyr::core::Value& v);
    void release_slot(int slot);

    lyr::core::Allocator allocator_;
    lyr::core::Reporter reporter_;

    int32_t mode_ = 1;
    int32_t order_ = 2;
    int32_t useweights_ = 0;
    int32_t filled_[kSlots] = {};
    int32_t count_ = 0;
    int32_t lengths_[kSlots] = {};  // values + 1 (the key), 0 for a slot never stored
    double best_ = 0.0;
    double distances_[kSlots] = {};
    double* refs_[kSlots] = {};
    double weights_[kLength];
    double input_[kLength] = {};
    int32_t closest_ = 0;
    lyr::core::Value* stored_values_[kSlots] = {};
};

}  // namespace lyr::distance
