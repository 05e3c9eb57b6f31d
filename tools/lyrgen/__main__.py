"""python3 -m lyrgen [--check] [--host HOST] BUILD [help|refpages|examples]...: see
the package's description."""
import argparse
import sys

from . import examples, help, refpages
from .build import Build
from .outputs import write_or_check

GENERATORS = {"help": help, "refpages": refpages, "examples": examples}


def main(argv):
    parser = argparse.ArgumentParser(prog="python3 -m lyrgen", description=__doc__)
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file is stale")
    parser.add_argument("--host", help="the runner (default: BUILD/host/lyr-host)")
    parser.add_argument("build", help="the build folder")
    parser.add_argument("what", nargs="*", help=f"what to make: {', '.join(GENERATORS)} (default: all)")
    args = parser.parse_args(argv)
    for name in args.what:
        if name not in GENERATORS:
            parser.error(f"{name}: not one of {', '.join(GENERATORS)}")
    build = Build(args.build, args.host)
    outputs = {}
    for name in args.what or GENERATORS:
        outputs.update(GENERATORS[name].outputs(build))
    return write_or_check(outputs, args.check, f"cmake --build {args.build} --target lyr_generate")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
