// The instance record of lyr.spectrum~, shared by the binding and its white-box tests.
#pragma once

#include <atomic>

#include "host_api.h"
#include "signal64.h"
#include "spectrum_core.h"

struct t_spectrum {
    hostapi::t_pxobject ob;
    void* outlet;
    void* clock;
    float domain[2];                // attribute "domain": low and high edge in Hz
    long resize;                    // attribute "resize"
    // attribute "logamp": read by the perform routine on the audio thread, so
    // written through its setter as an atomic word
    std::atomic<long> logamp;
    long logfreq;                   // attribute "logfreq"
    long interval;                  // attribute "interval", milliseconds
    long smooth;                    // attribute "smooth"
    hostapi::t_atom* list_atoms;    // list_capacity atoms: the list being sent
    lyr::spectrum::Spectrum core;     // sizes, bins, frames, warp and smoothing buffers
    lyr::frame::SampleScratch samples32;  // the 64-bit chain's input as 32-bit samples
};
