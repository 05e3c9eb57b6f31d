// Random atoms as a hostile patch makes them: numbers of every size and kind,
// symbols, attribute names, lists of any length. Each draw also tells whether
// everything in it was finite and moderate (what an object must answer with
// finite numbers).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "class_info.h"
#include "embedded_host.h"

namespace lyr::validate {

using hostapi::t_atom;

class HostileValues {
public:
    explicit HostileValues(uint64_t seed) : rng_(seed) {}

    std::mt19937_64& rng() { return rng_; }
    int below(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

    // One atom: mostly a number, sometimes a symbol. `moderate` is cleared
    // when the atom is a number that is not finite, beyond 1e6 in size, or a
    // non-zero number below 1e-30 in size.
    t_atom atom(const ClassInfo& info, bool& moderate);
    // A number only, near an attribute's clip bounds now and then.
    t_atom number(bool& moderate, const AttributeInfo* attr = nullptr);
    // `count` atoms.
    std::vector<t_atom> atoms(const ClassInfo& info, int count, bool& moderate);
    // A list length: mostly short, sometimes hundreds, rarely up to 40,000.
    int list_length();
    // Creation arguments: none, numbers, symbols, too many, attribute arguments
    // with wrong types, wrong counts and out-of-range values.
    std::vector<t_atom> creation_arguments(const ClassInfo& info, bool& moderate);
    // An attribute setting: the attribute's name and values, mostly as many as it takes.
    void attribute_setting(const ClassInfo& info, std::string& selector, std::vector<t_atom>& atoms, bool& moderate);
    // A message for an inlet: its selector and atoms.
    void message(const ClassInfo& info, std::string& selector, std::vector<t_atom>& atoms, bool& moderate);

private:
    std::mt19937_64 rng_;
};

}  // namespace lyr::validate
