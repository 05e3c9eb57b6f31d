#!/usr/bin/env bash
# The new-object trial: adds an object the way the README's "Adding an object" says,
# in a scratch clone of this checkout's HEAD, builds it, runs every test, and shows
# what changed.
#
#   scripts/try-new-object.sh [NAME [SCRATCH]]
#
# NAME (default twin) becomes the folder objects/NAME and the class lyr.NAME, copied
# from objects/gaussian; SCRATCH (default: a new temporary folder) receives the clone.
# The steps, each as a newcomer takes it:
#   1. copy objects/gaussian to objects/NAME and rename inside it (file names, stem,
#      class name, namespace, test names);
#   2. add NAME to LYR_OBJECTS in the top-level CMakeLists.txt: the one build line;
#   3. write its documentation text, docs/text/lyr.NAME.txt (here gaussian's, renamed);
#   4. configure and build the default preset, write the generated files
#      (cmake --build build --target lyr_generate), run every test;
#   5. git status: every file the trial added or changed.
# The exit status is ctest's. Every test that fails prints what it misses.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name="${1:-twin}"
scratch="${2:-$(mktemp -d "${TMPDIR:-/tmp}/lyr-new-object.XXXXXX")}"
[[ "$name" =~ ^[a-z][a-z0-9_]*$ ]] || { echo "NAME: lower-case letters, digits and _, not $name" >&2; exit 2; }
Name="${name^}"
NAME="${name^^}"

step() { printf '\n== %s\n' "$*"; }

step "a scratch clone of $(git -C "$root" rev-parse --short HEAD) in $scratch/lyr"
rm -rf "$scratch/lyr"
git clone --quiet "$root" "$scratch/lyr" || exit 1
cd "$scratch/lyr" || exit 1

step "1. objects/gaussian copied to objects/$name and renamed inside"
cp -r objects/gaussian "objects/$name"
find "objects/$name" -depth -name '*gaussian*' | while read -r path; do
  mv "$path" "$(dirname "$path")/$(basename "$path" | sed "s/gaussian/$name/g")"
done
find "objects/$name" -type f -exec sed -i "s/gaussian/$name/g; s/Gaussian/$Name/g; s/GAUSSIAN/$NAME/g" {} +
find "objects/$name" -type f | sort

step "2. the one build line: $name added to LYR_OBJECTS"
sed -i "s/^set(LYR_OBJECTS \(.*\))$/set(LYR_OBJECTS \1 $name)/" CMakeLists.txt
grep '^set(LYR_OBJECTS' CMakeLists.txt

step "3. its documentation text: docs/text/lyr.$name.txt"
sed "s/gaussian/$name/g" docs/text/lyr.gaussian.txt > "docs/text/lyr.$name.txt"
head -1 "docs/text/lyr.$name.txt"

step "4. configure, build, write the generated files, run every test"
cmake --preset default >"$scratch/configure.log" 2>&1 || { tail -20 "$scratch/configure.log"; exit 1; }
cmake --build build >"$scratch/build.log" 2>&1 || { grep -E "error|Error" "$scratch/build.log" | head -20; exit 1; }
echo "built: $(cd build && ls "modules/lyr.$name.so" "pd/lyr.$name.pd_linux" 2>&1 | tr '\n' ' ')"
cmake --build build --target lyr_generate 2>&1 | tail -3
ctest --test-dir build -j2 --output-on-failure >"$scratch/ctest.log" 2>&1
status=$?
grep -E "^[0-9]+% tests passed|tests failed out of" "$scratch/ctest.log"
if ((status)); then
  echo "failing tests, with what they print:"
  for test in $(sed 's/^[0-9]*://' build/Testing/Temporary/LastTestsFailed.log); do
    echo "-- $test"
    # The lines of its output that name the new class, else its last lines.
    awk -v t="$test" '$0 ~ "Test +#[0-9]+: " t " " {on=1; next} on && /Test +#[0-9]+: / {on=0} on' "$scratch/ctest.log" |
      grep -Ev '^ *$|^ *Start +[0-9]+: ' >"$scratch/test.out"
    grep -F "lyr.$name" "$scratch/test.out" || tail -6 "$scratch/test.out"
  done
fi

step "5. git status"
git status --short --untracked-files=all
exit $status
