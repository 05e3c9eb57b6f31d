// Each object's bindings, one file each: its classes and functions as the
// package lyr (python/lyr) calls them, with the arguments it passes.
#pragma once

#include <pybind11/pybind11.h>

namespace lyr::python {

void bind_spectrum(pybind11::module_& m);
void bind_centroid(pybind11::module_& m);
void bind_statistic(pybind11::module_& m);
void bind_distance(pybind11::module_& m);
void bind_average(pybind11::module_& m);
void bind_smooth(pybind11::module_& m);
void bind_gaussian(pybind11::module_& m);
void bind_rlg(pybind11::module_& m);

}  // namespace lyr::python
