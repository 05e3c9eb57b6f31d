"""scripts/plot.py: the frequency axis it puts under a spectrum's lists is the one
the lists were made on. A sine at a known frequency is analysed by lyr.spectrum~
through lyr-host under several settings, and the frequency that plot.py gives the
loudest entry must be the sine's. Then both kinds of picture are drawn."""
import os
import subprocess
import sys
import tempfile

import numpy as np

HOST, ROOT = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import plot  # noqa: E402

SR = 44100
TONE = 3000.0
failures = []

cases = [
    ("1024 4", 1.0),
    ("1024 4 @domain 1000 8000", 1.0),
    ("2048 2 @resize 1", 2.0),               # every second entry of the list
    ("1024 4 @logfreq 1", 2.0),              # the warp's entries near 3 kHz are about 1.4 bins apart
    ("2048 4 @logfreq 1 @resize 1", 3.0),
    ("1024 2 @domain 500 10000 @logfreq 1", 2.0),
]
with tempfile.TemporaryDirectory() as tmp:
    for args, tolerance_bins in cases:
        script = os.path.join(tmp, "s.lyr")
        with open(script, "w") as f:
            f.write(f"new s lyr.spectrum~ {args}\naudio s sine:{TONE}:0.5\ndsp on\nrun 500ms\n")
        out = os.path.join(tmp, "out.txt")
        with open(out, "w") as f:
            done = subprocess.run([HOST, script], stdout=f, stderr=subprocess.PIPE, text=True, timeout=60)
        if done.returncode != 0:
            failures.append(f"{args}: lyr-host failed: {done.stderr}")
            continue
        settings, seconds = plot.read_script(script, "s", SR)
        lists = [plot.numbers(w) for w in plot.outlet_lines(out, "s:0")]
        last = np.array(lists[-1])
        got = settings.entry_frequencies(len(last))[int(np.argmax(last))]
        tolerance = tolerance_bins * SR / settings.window
        if seconds != 0.5 or abs(got - TONE) > tolerance:
            failures.append(f"{args}: loudest entry at {got:.1f} Hz, want {TONE} ± {tolerance:.1f} (time {seconds})")

    # Both pictures are drawn: a spectrogram from lists, a curve from a recording.
    wav = os.path.join(tmp, "c.wav")
    with open(script, "w") as f:
        f.write(f"new s lyr.spectrum~ 1024 4\nnew c lyr.centroid~\naudio s sine:{TONE}\naudio c sine:{TONE}\n"
                f"record c:0 {wav}\ndsp on\nrun 300ms\n")
    with open(out, "w") as f:
        subprocess.run([HOST, script], stdout=f, check=True, timeout=60)
    for argv in (["spectrogram", out, "--script", script, "--name", "s"], ["curve", wav]):
        picture = os.path.join(tmp, "p.png")
        plot.main(argv + ["-o", picture])
        with open(picture, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                failures.append(f"{argv[0]}: no PNG written")
        os.remove(picture)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"plot: {len(cases)} frequency axes and both pictures checked")
