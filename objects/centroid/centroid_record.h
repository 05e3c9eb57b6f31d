// The instance record of lyr.centroid~, shared by the binding and its white-box tests.
#pragma once

#include "centroid_core.h"
#include "host_api.h"
#include "signal64.h"

struct t_centroid {
    hostapi::t_pxobject ob;
    long logamp;                   // attribute "logamp", read back by the host; the setter also gives it to the core
    bool has_core;                 // the core is made (attribute arguments are read before it)
    lyr::centroid::Centroid core;  // the whole analysis
    lyr::frame::SampleScratch samples32;  // the 64-bit chain's vectors as 32-bit samples
};
