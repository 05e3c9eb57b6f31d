// The host object and signal interface that every binding is written against.
//
// Bindings include this header only, say `using namespace hostapi;` and call the
// operations unqualified. The declarations live in a C++ namespace so that their
// link names never meet another host's C API (Pure Data exports functions with the
// same names and other signatures). The operations are implemented by whatever
// host the module is loaded into: here, the embedded host in host/.
//
// Built with LYR_MAX_SDK defined (cmake -DLYR_MAX_SDK=<path>), the header takes
// everything from the host's own SDK headers instead, and the namespace only
// names the SDK's types, so that the bindings compile unchanged against either.
#pragma once

#include <cstdint>
#include <cstdio>  // sprintf, used by assist handlers
#include <type_traits>

#if defined(_WIN32)
#define LYR_EXPORT extern "C" __declspec(dllexport)
#else
#define LYR_EXPORT extern "C" __attribute__((visibility("default")))
#endif
// A module's second entry point is named main, as hosts look it up, with C linkage;
// clang warns about an extern "C" main, which here is no program's.
#if defined(__clang__)
#define LYR_MAIN_WARNING_OFF _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wmain\"")
#define LYR_MAIN_WARNING_ON _Pragma("clang diagnostic pop")
#else
#define LYR_MAIN_WARNING_OFF
#define LYR_MAIN_WARNING_ON
#endif

#if defined(LYR_MAX_SDK)

// Perform routines of the classic "dsp" method take 32-bit samples; the
// build selects them before the SDK's headers (LYR_MAX_SDK_SAMPLES_DEFINE).
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"

#ifndef ASSIST_INLET
#define ASSIST_INLET 1
#define ASSIST_OUTLET 2
#endif

namespace hostapi {
using ::method;
using ::t_atom;
using ::t_atom_float;
using ::t_atom_long;
using ::t_class;
using ::t_int;
using ::t_max_err;
using ::t_object;
using ::t_perfroutine;
using ::t_perfroutine64;
using ::t_pxobject;
using ::t_sample;
using ::t_signal;
using ::t_symbol;

// The SDK marks dsp_add deprecated in favour of the 64-bit chain's "dsp64". The
// signal objects answer both: "dsp64" on every host that offers it, and the
// classic "dsp" for hosts that do not, so their one call of dsp_add is made
// without the warning. Bindings call dsp_add unqualified: this exact-match
// overload wins over the C variadic one.
template <class... Words>
void dsp_add(t_perfroutine routine, int count, Words... words) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::dsp_add(routine, count, words...);
#pragma GCC diagnostic pop
}
}  // namespace hostapi

static_assert(sizeof(t_sample) == sizeof(float),
              "the perform routines take 32-bit samples: define the SDK's 32-bit sample switch "
              "(cmake -DLYR_MAX_SDK_SAMPLES_DEFINE=...)");

#else

namespace hostapi {

// The host's integer and error type are pointer-sized (64 bits on 64-bit
// targets); float atoms hold doubles on 64-bit targets and floats on 32-bit ones.
using t_atom_long = intptr_t;
using t_max_err = t_atom_long;  // 0 means no error
using t_atom_float = std::conditional_t<sizeof(void*) == 8, double, float>;
using t_int = intptr_t;  // one word of a perform routine's argument vector
using t_sample = float;  // one audio sample

constexpr t_max_err MAX_ERR_NONE = 0;
constexpr t_max_err MAX_ERR_GENERIC = -1;

// Atom type tags, which are also the method argument codes of class_addmethod
// and class_new.
enum e_atomtype {
    A_NOTHING = 0,  // ends a code list
    A_LONG = 1,     // an integer; handler(x, t_atom_long)
    A_FLOAT = 2,    // a float; handler(x, double)
    A_SYM = 3,      // a symbol
    A_GIMME = 8,    // any atoms; handler(x, t_symbol* selector, long count, t_atom* atoms)
    A_CANT = 9,     // private, called by the host only ("assist", "dsp")
};

// Assist kinds.
constexpr long ASSIST_INLET = 1;
constexpr long ASSIST_OUTLET = 2;

struct t_symbol {
    const char* s_name;
};

struct t_atom {
    short a_type;
    union {
        t_atom_long w_long;
        t_atom_float w_float;
        t_symbol* w_sym;
    } a_w;
};

struct t_class;        // opaque: owned by the host
struct t_host_object;  // opaque per-instance data owned by the host

// The object header: the first member of every instance record.
struct t_object {
    t_class* o_class;
    t_host_object* o_host;
};

// The signal-object header: the first member of a signal object's record.
// While z_disabled is non-zero the perform routine returns at once.
struct t_pxobject {
    t_object z_ob;
    long z_in;  // number of signal inlets
    long z_disabled;
};

// One signal of the chain, as "dsp" hands it over.
struct t_signal {
    int32_t s_n;      // vector size
    t_sample* s_vec;  // samples
    float s_sr;       // sample rate
};

using method = void* (*)(void*, ...);
using t_perfroutine = t_int* (*)(t_int* w);

// The 64-bit chain. A signal class that binds "dsp64" (A_CANT) gets it in place
// of "dsp": handler(x, chain, connection counts, sample rate, largest vector size,
// flags), which adds its routine with object_method(chain, gensym("dsp_add64"), x,
// routine, flags, user data) or dsp_add64. The routine is called once per vector
// with the instance, the chain, the input vectors and their count, the output
// vectors and their count, the vector size, the flags and the user data. A class
// without "dsp64" runs inside a wrapper that converts its vectors to and from
// 32-bit samples around its "dsp" routines.
using t_perfroutine64 = void (*)(t_object* x, t_object* chain, double** ins, long numins, double** outs, long numouts,
                                 long sampleframes, long flags, void* userparam);

// Attribute accessors: the host's standard ones or a class's own.
using t_attr_getter = t_max_err (*)(void* x, void* attr, long* count, t_atom** atoms);
using t_attr_setter = t_max_err (*)(void* x, void* attr, long count, t_atom* atoms);

// Classes.
t_class* class_new(const char* name, method newm, method freem, long size, method menufun, short type, ...);
t_max_err class_addmethod(t_class* c, method m, const char* name, ...);
t_max_err class_register(t_symbol* name_space, t_class* c);
void class_dspinit(t_class* c);

// Instances.
void* object_alloc(t_class* c);
t_max_err object_free(void* x);
void* object_method(void* x, t_symbol* selector, ...);

// Symbols and atoms.
t_symbol* gensym(const char* text);
long atom_gettype(const t_atom* a);
t_atom_long atom_getlong(const t_atom* a);
double atom_getfloat(const t_atom* a);
t_symbol* atom_getsym(const t_atom* a);
t_max_err atom_setlong(t_atom* a, t_atom_long value);
t_max_err atom_setfloat(t_atom* a, double value);
t_max_err atom_setsym(t_atom* a, t_symbol* value);

// Outlets. Each new outlet stands left of the earlier ones.
void* listout(void* x);
void* floatout(void* x);
void* intout(void* x);
void* bangout(void* x);
void* outlet_new(void* x, const char* type);
void* outlet_list(void* outlet, t_symbol* selector, short count, t_atom* atoms);
void* outlet_float(void* outlet, double value);
void* outlet_int(void* outlet, t_atom_long value);
void* outlet_bang(void* outlet);
void* outlet_anything(void* outlet, t_symbol* selector, short count, t_atom* atoms);

// Inlets.
void* proxy_new(void* x, long number, long* stuffloc);
long proxy_getinlet(t_object* x);

// Attributes.
t_object* attr_offset_new(const char* name, t_symbol* type, long flags, method mget, method mset, long offset);
t_object* attr_offset_array_new(const char* name, t_symbol* type, long size, long flags, method mget, method mset,
                                long offsetcount, long offset);
t_max_err class_addattr(t_class* c, t_object* attr);
t_max_err class_attr_addattr_parse(t_class* c, const char* attrname, const char* property, t_symbol* type, long flags,
                                   const char* text);
t_max_err class_attr_addattr_format(t_class* c, const char* attrname, const char* property, t_symbol* type, long flags,
                                    const char* format, ...);
void* class_attr_get(t_class* c, t_symbol* attrname);
t_max_err attr_addfilter_clip(void* attr, double min, double max, long usemin, long usemax);
t_max_err attr_args_process(void* x, short count, t_atom* atoms);

// Clocks, in milliseconds of the host's scheduler time.
void* clock_new(void* x, method routine);
void clock_delay(void* clock, long ms);
void clock_fdelay(void* clock, double ms);
void clock_unset(void* clock);

// Memory: uncleared blocks, or null.
char* sysmem_newptr(long bytes);
void sysmem_freeptr(void* block);

// Console.
void post(const char* format, ...);

// Signal chain.
void z_dsp_setup(t_pxobject* x, long signal_inlets);
void z_dsp_free(t_pxobject* x);
void dsp_add(t_perfroutine routine, int count, ...);
void dsp_add64(t_object* chain, t_object* x, t_perfroutine64 routine, long flags, void* userparam);
double sys_getsr();

}  // namespace hostapi

#endif  // LYR_MAX_SDK
