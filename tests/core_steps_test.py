"""No step of an object's state machine is called from two places: each step
below is in its core and called nowhere in the bindings (objects/*/ outside
the cores) or the Python module (python/). A binding and the Python module
use a core's public life only (create, take_..., bang, clear, results,
set_...), so every rule is written once, in the core.

Usage: core_steps_test.py SOURCE_DIR

To add a core, give the files that make it and the names of its private
steps (the compiler already refuses a call to a private member from outside;
this makes the rule visible and keeps a step from going public unnoticed). A call is a name followed by "(", reached through an object or a scope
(".", "->", "::"); a name with an underscore, which nothing else is called,
also counts when called bare."""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1])

# core: (the files that make it, the steps it keeps to itself)
STEPS = {
    # The stream the element-wise cores share, and the two cores that drive it.
    "element stream": (["frame/core/element_stream.h", "frame/core/element_stream.cpp",
                        "objects/average/average_core.h", "objects/average/average_core.cpp",
                        "objects/smooth/smooth_core.h", "objects/smooth/smooth_core.cpp"],
                       ["enter_int", "enter_float", "enter_list", "enter_number", "enter", "renew", "count_input",
                        "restart", "held"]),
    "average": (["objects/average/average_core.cpp"], ["take", "window", "advance", "push", "compute_means"]),
    "smooth": (["objects/smooth/smooth_core.cpp"], ["take", "step"]),
    "statistic": (["objects/statistic/statistique_core.cpp"], ["statistique_compute"]),
    "gaussian": (["objects/gaussian/gaussian_core.cpp"],
                 ["gaussian_density", "gaussian_fwhm", "gaussian_deviation_valid"]),
    # (Its private resize is left out: a vector's resize() reads alike.)
    "rlg": (["objects/rlg/rlg_core.h", "objects/rlg/rlg_core.cpp"],
            ["draw", "rlg_draw_value", "rlg_truncate", "rlg_resample_index", "seed_state", "next"]),
    "spectrum": (["objects/spectrum/spectrum_core.h", "objects/spectrum/spectrum_core.cpp"],
                 ["take_buffers", "publish_bins", "edge_to_bin", "complete_list", "run_piece", "transform_frames",
                  "blend_smoothed", "list_of", "slot_list", "power_array"]),
    "centroid": (["objects/centroid/centroid_core.h", "objects/centroid/centroid_core.cpp"],
                 ["size_analysis", "take_buffers", "release_buffers", "run_samples", "complete_pass",
                  "transform_frame", "pass_centroid_wide", "most_passes_at_once"]),
    "distance": (["objects/distance/distance_core.h", "objects/distance/distance_core.cpp"],
                 ["compute", "convert", "report_bad_value", "release_slot", "power_sum", "minkowski_sum",
                  "resample_index", "reference_distance"]),
}


def calls(name, text, bare=False):
    """Lines of `text` that call `name` (with `bare`, or define it)."""
    pattern = r"(?:\.|->|::)\s*" + re.escape(name) + r"\s*\("
    if bare or "_" in name:
        pattern = r"(?:" + pattern + r"|\b" + re.escape(name) + r"\s*\()"
    return [n for n, line in enumerate(text.splitlines(), 1) if re.search(pattern, line.split("//")[0])]


def sources(folder, suffixes):
    return sorted(p for p in (ROOT / folder).rglob("*") if p.suffix in suffixes and p.is_file())


cores = {str(ROOT / f) for files, _ in STEPS.values() for f in files}
# The bindings: every source under objects/ that is neither a core nor a test.
outside = [p for p in sources("objects", {".cpp", ".h"})
           if str(p) not in cores and not p.name.endswith(("_core.cpp", "_core.h")) and "tests" not in p.parts]
outside += sources("python", {".cpp", ".h", ".py"})
assert any(p.parent.name == "average" for p in outside) and any(p.parent.name == "src" for p in outside), \
    "no bindings or Python sources found under " + str(ROOT)

failures = []
for core, (files, steps) in STEPS.items():
    texts = {}
    for f in files:
        path = ROOT / f
        if not path.exists():
            failures.append(f"{core}: {f} is not there")
            continue
        texts[f] = path.read_text()
    for step in steps:
        # The table names real steps: each is in its core.
        if not any(calls(step, text, bare=True) for text in texts.values()):
            failures.append(f"{core}: {step} is not in {', '.join(files)}")
        for path in outside:
            for line in calls(step, path.read_text()):
                failures.append(f"{core}: {step} is called from {path.relative_to(ROOT)}:{line}")

checked = sum(len(steps) for _, steps in STEPS.values())
if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"ok: {checked} steps of {len(STEPS)} cores called from their cores only ({len(outside)} files searched)")
