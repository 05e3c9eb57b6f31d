// The extension `lyr._lyr` under the Python package lyr (python/lyr, which
// gives every callable its signature, documentation and result type): the
// objects' computations on numpy arrays, built from the same cores as the
// modules, with the objects' attribute names and defaults. Results are float32,
// as the objects compute and send them.
//
// Bad input raises: where an object would post a console line and carry on
// with a replacement value, the module raises instead and changes nothing.
// Long analyses run with the GIL released, on the calling thread alone; each
// instance takes one call at a time (a second thread waits for the first).
#include <pybind11/pybind11.h>

#include "bindings.h"

PYBIND11_MODULE(_lyr, m) {
    m.doc() = "The lyr objects' computations (the extension under the package lyr, which documents them).";
    m.attr("__version__") = LYR_VERSION;
    lyr::python::bind_spectrum(m);
    lyr::python::bind_centroid(m);
    lyr::python::bind_statistic(m);
    lyr::python::bind_distance(m);
    lyr::python::bind_average(m);
    lyr::python::bind_smooth(m);
    lyr::python::bind_gaussian(m);
    lyr::python::bind_rlg(m);
}
