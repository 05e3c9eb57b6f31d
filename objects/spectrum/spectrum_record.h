// The instance record of lyr.spectrum~, shared by the binding and its white-box tests.
#pragma once

#include "host_api.h"
#include "signal64.h"
#include "spectrum_core.h"

struct t_spectrum {
    hostapi::t_pxobject ob;
    void* outlet;
    void* clock;
    float domain[2];                      // attribute "domain": low and high edge in Hz
    long resize;                          // attribute "resize"
    long logamp;                          // attribute "logamp" (its setter hands it to the core)
    long logfreq;                         // attribute "logfreq"
    long interval;                        // attribute "interval", milliseconds
    long smooth;                          // attribute "smooth"
    lyr::spectrum::Spectrum core;         // the analysis, its lists and their hand-over to the tick
    lyr::frame::SampleScratch samples32;  // the 64-bit chain's input as 32-bit samples
};
