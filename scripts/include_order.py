#!/usr/bin/env python3
"""Prints the folders of src/ in include order, bottom to top, and fails when
two folders reach each other through their includes (directly or through
others). A folder is the directory a file sits in, so platform/serial and
platform/time count apart.

    python3 scripts/include_order.py [SRC_DIR]
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    folder = os.path.dirname(path)
    return folder if folder else "(top)"


def read_graph(src):
    edges = defaultdict(lambda: defaultdict(list))  # folder -> folder -> [file]
    folders = set()
    for directory, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(directory, name), src)
            here = folder_of(path)
            folders.add(here)
            with open(os.path.join(src, path), encoding="utf-8") as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = folder_of(match.group(1))
                    if target != here and os.path.exists(os.path.join(src, match.group(1))):
                        edges[here][target].append(path)
    return folders, edges


def strongly_connected(folders, edges):
    """Tarjan's algorithm; returns the components, each a sorted list."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges[node]):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            components.append(sorted(component))

    sys.setrecursionlimit(10000)
    for folder in sorted(folders):
        if folder not in index:
            visit(folder)
    return components


def layer_order(folders, edges):
    """Bottom to top: each folder after everything it includes."""
    depth = {}

    def level(folder, seen=()):
        if folder in depth:
            return depth[folder]
        below = [level(t, seen + (folder,)) for t in edges[folder] if t not in seen]
        depth[folder] = 1 + max(below, default=-1)
        return depth[folder]

    for folder in folders:
        level(folder)
    return sorted(folders, key=lambda f: (depth[f], f)), depth


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    folders, edges = read_graph(src)
    loops = [c for c in strongly_connected(folders, edges) if len(c) > 1]
    if loops:
        print("include loops between folders of src/:")
        for loop in loops:
            print("  " + " <-> ".join(loop))
            for a in loop:
                for b in loop:
                    if b in edges[a]:
                        print(f"    {a} -> {b}: {', '.join(sorted(set(edges[a][b])))}")
        return 1
    order, depth = layer_order(folders, edges)
    print("folders of src/, bottom to top (each includes only folders before it in this list):")
    for folder in order:
        below = ", ".join(sorted(edges[folder])) or "-"
        print(f"  {depth[folder]:2d}  {folder:20s} includes {below}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
