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
#define LYR_MODULE_ENTRIES(setup)        \
    LYR_EXPORT void ext_main(void*) {    \
        static bool defined = false;     \
        if (defined) return;             \
        defined = true;                  \
        setup();                         \
    }                                    \
    LYR_MAIN_WARNING_OFF                 \
    LYR_EXPORT int main(void) {          \
        ext_main(nullptr);               \
        return 0;                        \
    }                                    \
    LYR_MAIN_WARNING_ON

namespace lyr::frame {

using namespace hostapi;

// One attribute of a class, as its object declares it. Texts left null are not
// declared; clips apply only where their flag is set.
struct AttrDecl {
    const char* name;
    const char* type;         // "long" or "float32"
    long offset;              // position of the field in the instance record
    long array_size = 0;      // 0 for a single value, else the maximum element count
    const char* label = nullptr;
    const char* style = nullptr;     // "onoff" or "enumindex"
    const char* enumvals = nullptr;
    const char* order = nullptr;     // display order as a number text
    const char* default_text = nullptr;
    bool save = true;
    bool clip_min = false;
    double min = 0.0;
    bool clip_max = false;
    double max = 0.0;
    method setter = nullptr;  // custom "set" accessor; the host's getter stays
    // The order of the declaration calls after creation, as words: label, style,
    // enumvals, order, default, save, setter, clip. Steps without a value are skipped.
    const char* sequence = "label style enumvals order default save setter clip";
};

// The value a "long" attribute stores from its first atom: the atom's integer,
// clamped to 32 bits (as the host's own setter stores it); none when there is
// no atom.
inline std::optional<long> attribute_long(long argc, const t_atom* argv) {
    if (!argv || argc < 1) return std::nullopt;
    const t_atom_long v = atom_getlong(argv);
    return static_cast<long>(std::clamp<t_atom_long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Creates the attribute, adds it to the class, then declares its properties,
// custom setter and clip filter in the order `sequence` gives.
void declare_attribute(t_class* c, const AttrDecl& decl);

// How many creation arguments stand before the first attribute name ("@name"):
// in "1024 @interval 500" only the 1024 is a creation argument.
long creation_argument_count(long argc, const t_atom* argv);

// The two console lines every class posts when its module defines it.
void post_banner(const char* class_name);

// Copies the fixed text for (kind, index) into the host's buffer; an index
// without a text leaves the buffer untouched.
void assist_text(long kind, long index, char* text, std::span<const char* const> inlets,
                 std::span<const char* const> outlets);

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
