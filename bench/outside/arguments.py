"""The options every outside benchmark takes."""
import argparse
import os

DEFAULT_BUILD = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "build")


def parser(description, runs=3):
    p = argparse.ArgumentParser(description=description)
    p.add_argument("--build", default=DEFAULT_BUILD, help="the build folder with tarvok and tarvok-sim (build/)")
    p.add_argument("--runs", type=int, default=runs, help=f"repeated runs, for medians and ranges ({runs})")
    return p


def checked(args):
    args.build = os.path.abspath(args.build)
    for program in ("tarvok", "tarvok-sim"):
        if not os.access(os.path.join(args.build, program), os.X_OK):
            raise SystemExit(f"no {args.build}/{program}: build first (bash scripts/build.sh build)")
    return args
