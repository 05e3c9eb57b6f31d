// Shared pieces of every module: attribute declaration, assist texts and the
// credit banner, each following the one pattern all classes use.
#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

#include "host_api.h"

// The host exports notify_free, which ends a destructor, without declaring it
// in its public header: a module declares it itself.
#if defined(LYR_MAX_SDK)
extern "C" void notify_free(t_object* x);
#else
namespace hostapi {
void notify_free(t_object* x);
}
#endif

// The module's two entry points, both running `setup` (the class set-up) once:
// ext_main, the one the host documents, and main, which hosts also call.
#define LYR_MODULE_ENTRIES(setup)     \
    LYR_EXPORT void ext_main(void*) { \
        static bool defined = false;  \
        if (defined) return;          \
        defined = true;               \
        setup();                      \
    }                                 \
    LYR_MAIN_WARNING_OFF              \
    LYR_EXPORT int main(void) {       \
        ext_main(nullptr);            \
        return 0;                     \
    }                                 \
    LYR_MAIN_WARNING_ON

namespace lyr::frame {

using namespace hostapi;

// A handler as the host's generic method type: the one cast every binding
// makes, in class_new, class_addmethod, setters and clocks.
template <class Function>
method as_method(Function* handler) {
    return reinterpret_cast<method>(handler);
}

// One attribute of a class, declared as a class's set-up makes it: created
// and added to the class, then each property one call, in the order the
// object gives them:
//   Attribute(c, "size", "long", offsetof(t_smooth, size)).label("Size").order("-1").clip_min(1)
//       .default_value("10").save();
class Attribute {
public:
    // A single value of `type` ("long" or "float32") at `offset` in the instance record.
    Attribute(t_class* c, const char* name, const char* type, long offset);
    // An array of at most `size` values.
    static Attribute array(t_class* c, const char* name, const char* type, long size, long offset);

    Attribute& label(const char* text);
    Attribute& style(const char* text);     // "onoff" or "enumindex"
    Attribute& enumvals(const char* text);  // the names, as one text
    Attribute& order(const char* text);     // display order as a number text
    Attribute& default_value(const char* text);
    Attribute& save();              // stored with the patcher
    Attribute& setter(method set);  // a custom "set" accessor; the host's getter stays
    Attribute& clip(double min, double max);
    Attribute& clip_min(double min);

private:
    Attribute(t_class* c, const char* name, t_object* attribute);
    t_class* class_;
    const char* name_;
    t_object* attribute_;
};

// The value a "long" attribute stores from its first atom: the atom's integer,
// clamped to 32 bits (as the host's own setter stores it); none when there is
// no atom.
inline std::optional<long> attribute_long(long argc, const t_atom* argv) {
    if (!argv || argc < 1) return std::nullopt;
    const t_atom_long v = atom_getlong(argv);
    return static_cast<long>(
        std::clamp<t_atom_long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// How many creation arguments stand before the first attribute name ("@name"):
// in "1024 @interval 500" only the 1024 is a creation argument.
long creation_argument_count(long argc, const t_atom* argv);

// The two console lines every class posts when its module defines it.
void post_banner(const char* class_name);

// Copies the fixed text for (kind, index) into the host's buffer; an index
// without a text leaves the buffer untouched.
void assist_text(long kind, long index, char* text, std::span<const char* const> inlets,
                 std::span<const char* const> outlets);

// A result as a float atom carries it: in single precision, rounded here so
// that a host whose float atoms hold doubles (64-bit Max) gets the same value.
inline void atom_setfloat_single(t_atom* a, double value) { atom_setfloat(a, static_cast<float>(value)); }

// Sends a core's numbers as a list of float atoms, written into `atoms` (room
// for as many as there are numbers) first, each in single precision.
template <class Number>
void outlet_floats(void* outlet, std::span<const Number> numbers, t_atom* atoms) {
    for (std::size_t i = 0; i < numbers.size(); ++i) atom_setfloat_single(&atoms[i], static_cast<double>(numbers[i]));
    outlet_list(outlet, nullptr, static_cast<short>(numbers.size()), atoms);
}

}  // namespace lyr::frame

#include "core_support.h"
#include "values.h"

namespace lyr::frame {

// The atoms of a message as a core reads them, in place: ints, floats and
// symbols by their tags, anything else by its type code.
lyr::core::Values values(long argc, const t_atom* argv);

// The host's allocator (sysmem_newptr / sysmem_freeptr) for a core.
lyr::core::Allocator host_allocator();
// A reporter that posts each line to the host console.
lyr::core::Reporter host_reporter();

}  // namespace lyr::frame
