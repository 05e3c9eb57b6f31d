// How a message reaches a class: which bound handler it calls and with what, when it
// sets an attribute instead, and how an attribute stores its values; how a clock's
// delay and a console line are read. One set of rules for every host these modules
// are loaded into (the embedded host and the Pure Data adapter).
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "host_api.h"
#include "scratch_stack.h"

namespace lyr::rules {

// A selector bound to a handler with its argument codes.
struct Binding {
    std::string selector;
    hostapi::method fn = nullptr;
    std::vector<short> types;

    bool is_private() const { return types.size() == 1 && types[0] == hostapi::A_CANT; }
};

// Where a message goes: a handler (called with `selector`, which is "list" for a
// number that only a list handler takes, and with `count` atoms), an attribute of the
// message's name, or nowhere.
struct Route {
    const Binding* binding = nullptr;
    const char* selector = nullptr;
    long count = 0;
    bool attribute = false;
};

// Where a message to an instance of `c` goes; no allocation.
Route route(const char* selector, long count, const hostapi::t_atom* atoms, const hostapi::t_class& c);

// Delivers a message to `x`, an instance of `c`: its handler, or the attribute of
// its name. Returns the console line for a message it could not deliver (too long,
// or understood by nothing), empty when delivered; no allocation when delivered.
std::string deliver(hostapi::t_object* x, const hostapi::t_class& c, hostapi::t_symbol* selector, long count,
                    const hostapi::t_atom* atoms);

// Calls a handler with the arguments its codes ask for, on a copy of the atoms
// (on the thread's scratch stack: no allocation in steady state).
// False, and no call, for a list longer than a 16-bit count.
bool call(void* x, const Binding& m, hostapi::t_symbol* selector, long count, const hostapi::t_atom* atoms);
std::string too_long(const std::string& class_name, const char* selector, long count);

// An attribute's storage and filters.
struct AttrStorage {
    hostapi::t_symbol* type;  // "long" (a C long) or "float32"
    long offset;
    long size;               // 0: a single value; else the array's element count
    hostapi::method setter;  // the class's own, or null
    bool clip;
    double min, max;
    bool use_min, use_max;
};

// What an attribute answers through object_method: "gettype", "getname", and
// "setmethod" with "get" or "set" and a method from `args` (a null getter keeps the
// host's own). False, with `result` untouched, for any other selector.
bool attribute_method(const std::string& name, hostapi::t_symbol* type, hostapi::method& getter,
                      hostapi::method& setter, hostapi::t_symbol* selector, va_list args, void*& result);

// Numbers through the clip filter (on a copy on the scratch stack), then to the setter (with `attr` as the attribute),
// or into the record's field.
void set_attribute(void* x, void* attr, const AttrStorage& a, long count, const hostapi::t_atom* atoms);

// Attribute arguments ("@name values...") among creation arguments: `set(name, count,
// atoms)` for each, in order.
void for_each_attribute_argument(long count, const hostapi::t_atom* atoms,
                                 const std::function<void(const char*, long, const hostapi::t_atom*)>& set);

// This thread's scratch stack of atoms, for copies that live as long as a call.
ScratchStack<hostapi::t_atom>& atom_scratch();

// How atoms hold numbers: 32 (the default), integers within 32 bits and floats at
// single precision, as the 32-bit host's atoms; or 64, 64-bit integers and double
// floats, as the 64-bit host's. atom_setfloat rounds to single precision in the first.
void set_atom_bits(int bits);
int atom_bits();

// A clock delay in ms as every host takes it: NaN and negative delays are 0 (the
// clock fires at the next chance), +infinity never comes due.
double clock_delay_ms(double ms);

// printf-style text for the console; the format itself when it cannot be formatted.
std::string vformat(const char* format, va_list args);
// The same into `out`, whose room is kept: no allocation once it has held a line as long.
void vformat_into(std::string& out, const char* format, va_list args);

}  // namespace lyr::rules
