"""The options every outside benchmark takes."""
import argparse
import os

DEFAULT_BUILD = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "build")


def parser(description, runs=3, named_builds=False):
    """named_builds: --build NAME=DIR, repeatable, for builds measured side by
    side; otherwise one --build DIR."""
    p = argparse.ArgumentParser(description=description)
    if named_builds:
        p.add_argument("--build", action="append", default=[], metavar="NAME=DIR",
                       help="a build folder with tarvok, NAME in the tables (its folder's name if left out); "
                            "repeatable (build/)")
    else:
        p.add_argument("--build", default=DEFAULT_BUILD, help="the build folder with tarvok and tarvok-sim (build/)")
    p.add_argument("--runs", type=int, default=runs, help=f"repeated runs, for medians and ranges ({runs})")
    return p


def _check(folder, programs):
    for program in programs:
        if not os.access(os.path.join(folder, program), os.X_OK):
            raise SystemExit(f"no {folder}/{program}: build first (bash scripts/build.sh build)")


def checked(args):
    """Absolute build folders, each with its programs; named builds become
    [(name, folder)], a NAME= left out naming the build by its folder."""
    if isinstance(args.build, list):
        named = [b.split("=", 1) if "=" in b else (os.path.basename(b.rstrip("/")), b)
                 for b in args.build or [DEFAULT_BUILD]]
        args.build = [(name, os.path.abspath(folder)) for name, folder in named]
        for _, folder in args.build:
            _check(folder, ("tarvok",))
        return args
    args.build = os.path.abspath(args.build)
    _check(args.build, ("tarvok", "tarvok-sim"))
    return args
