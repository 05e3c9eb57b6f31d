// The instance record of lyr.centroid~, shared by the binding and its white-box tests.
#pragma once

#include "centroid_core.h"
#include "host_api.h"
#include "signal64.h"

struct t_centroid {
    hostapi::t_pxobject ob;
    lyr::centroid::Centroid core;  // sample rate, sizes, frames, sums, centroid, logamp
    lyr::frame::SampleScratch samples32;  // the 64-bit chain's vectors as 32-bit samples
};
