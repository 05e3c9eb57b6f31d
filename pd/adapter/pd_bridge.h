// The seam between the adapter's host-API side and Pure Data. Neither side
// sees the other's types: Pd's header is included only by pd_bridge.cpp, and
// the two headers define types of the same names.
#pragma once

#include "host_api.h"

namespace lyr::pd_adapter {

using Instance = hostapi::t_host_object;

// Calls into Pd.
namespace pd {

// Makes Pd's class for a registered class: every message goes to receive(),
// signal classes get a main signal inlet and "dsp".
void* make_class(const char* name, bool signal);
bool has_class(const char* name);
// Pd calls an external's set-up function again when an object names the same file
// another way ([lyr/lyr.average] after [lyr.average]), and gives the name it is
// loading a creator only from a class_new made during that call. This makes one for
// the existing class, whose objects the name then creates.
void add_loading_name(const char* name);
void post_line(const char* text);
void error_line(const void* wrapper, const char* text);

void* new_outlet(void* wrapper, const char* type);
void send_list(void* outlet, long count, const hostapi::t_atom* atoms);
void send_anything(void* outlet, const char* selector, long count, const hostapi::t_atom* atoms);
void send_float(void* outlet, double value);
void send_bang(void* outlet);

void new_signal_inlet(void* wrapper);
// An inlet whose messages reach receive() with the given inlet number; the
// returned receiver is freed with free_receiver when the object goes.
void* new_proxy_inlet(void* wrapper, Instance* owner, long number);
void free_receiver(void* receiver);

void* new_clock(void* context, void (*fn)(void* context));
void clock_set(void* clock, double ms);
void clock_cancel(void* clock);
void clock_release(void* clock);

void add_perform(hostapi::t_perfroutine routine, int count, hostapi::t_int* words);
double sample_rate();
hostapi::t_symbol* symbol(const char* text);

}  // namespace pd

// Calls from Pd into the adapter.
// Builds the binding's instance for a new Pd object; null when the binding gave none.
Instance* construct(const char* class_name, void* wrapper, long count, hostapi::t_atom* atoms);
void destroy(Instance* instance);
void receive(Instance* instance, long inlet, hostapi::t_symbol* selector, long count, const hostapi::t_atom* atoms);
// "dsp": the first `count` records (signal inlets, then outlets) are to be filled by the caller.
hostapi::t_signal* signal_records(Instance* instance, long count);
void run_dsp(Instance* instance, long count);

}  // namespace lyr::pd_adapter
