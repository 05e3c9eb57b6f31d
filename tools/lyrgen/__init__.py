"""lyrgen: the generators of the package's committed files, from a build.

    PYTHONPATH=tools python3 -m lyrgen [--check] [--host HOST] BUILD [help|refpages|examples]...

BUILD is a configured and built build folder: its class list (classes.txt), its
objects' folders (objects.json) and its runner (BUILD/host/lyr-host, or HOST),
whose `--describe CLASS --json` gives every class's inlets, outlets, messages and
attributes. What is written, into this source tree:

- help: help/<class>.maxhelp, from each object's layout, objects/<name>/help.py;
- refpages: docs/refpages/lyr/<class>.maxref.xml and docs/interfaces/lyr-obj-qlookup.json,
  from each class's documentation text, docs/text/<class>.txt;
- examples: examples/*.maxpat and the overview extras/lyr.overview.maxpat.

With --check nothing is written: the exit status is 1 when a file differs from
what would be written, and each such file is named. `cmake --build BUILD --target
lyr_generate` writes them all.

Modules: build (the build folder), patcher (the box builder), box_text (text
widths), help, refpages, examples (the generators), outputs (writing or checking),
checks (what the patchers' tests share).
"""
