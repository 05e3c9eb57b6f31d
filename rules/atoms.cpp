// Atoms, read and written as every host of these modules does it.
#include <cmath>
#include <limits>

#include "host_api.h"
#include "message_rules.h"

namespace lyr::rules {

namespace {
int bits = 32;
}  // namespace

void set_atom_bits(int b) { bits = b == 64 ? 64 : 32; }
int atom_bits() { return bits; }

}  // namespace lyr::rules

namespace hostapi {

long atom_gettype(const t_atom* a) { return a ? a->a_type : static_cast<long>(A_NOTHING); }

t_atom_long atom_getlong(const t_atom* a) {
    if (!a) return 0;
    if (a->a_type == A_LONG) return a->a_w.w_long;
    if (a->a_type == A_FLOAT) {
        const double f = a->a_w.w_float;
        if (std::isnan(f)) return 0;
        // Beyond the integer's range the nearest end of it: -2^(bits-1) is exact as a
        // double, and every double below 2^(bits-1) that is not in range is caught first.
        constexpr double lo = static_cast<double>(std::numeric_limits<t_atom_long>::min());
        if (f <= lo) return std::numeric_limits<t_atom_long>::min();
        if (f >= -lo) return std::numeric_limits<t_atom_long>::max();
        return static_cast<t_atom_long>(std::trunc(f));
    }
    return 0;
}

double atom_getfloat(const t_atom* a) {
    if (!a) return 0;
    if (a->a_type == A_FLOAT) return a->a_w.w_float;
    if (a->a_type == A_LONG) return a->a_w.w_long;
    return 0;
}

t_symbol* atom_getsym(const t_atom* a) {
    if (a && a->a_type == A_SYM) return a->a_w.w_sym;
    return gensym("");
}

t_max_err atom_setlong(t_atom* a, t_atom_long value) {
    a->a_type = A_LONG;
    a->a_w.w_long = value;
    return MAX_ERR_NONE;
}

t_max_err atom_setfloat(t_atom* a, double value) {
    a->a_type = A_FLOAT;
    // Single precision, whatever the atom can hold, unless atoms are 64-bit.
    if (lyr::rules::atom_bits() == 64) a->a_w.w_float = static_cast<t_atom_float>(value);
    else a->a_w.w_float = static_cast<float>(value);
    return MAX_ERR_NONE;
}

t_max_err atom_setsym(t_atom* a, t_symbol* value) {
    a->a_type = A_SYM;
    a->a_w.w_sym = value;
    return MAX_ERR_NONE;
}

}  // namespace hostapi
