#!/usr/bin/env python3
"""Keeps the modules' layers: every quoted include names its file from the repository root, and
a folder includes only from the folders below it (or the few neighbours listed in SIDEWAYS).
Also prints how many folder-to-folder include arrows there are (a pair of folders counts once).

Usage: check-layers.py [ROOT]   (exit 1 and one line per fault when a rule is broken)
"""
import os
import re
import subprocess
import sys

# Bottom to top. A folder may include from any folder of a lower layer.
LAYERS = [
    ["platform/posix", "platform/ui"],
    ["platform/ini", "platform/desktop", "platform/audio", "platform/keyhook", "platform/display"],
    ["config"],
    ["engine"],
    ["grabber"],
    ["watermark", "files", "capture", "settings", "hotkeys", "schedule", "update"],
    ["app"],
    ["main.cpp", "bench", "tests"],
]
# Includes within one layer that are allowed; each pair reads "may include from".
SIDEWAYS = {
    ("capture", "files"),
    ("capture", "watermark"),
}
# What must stay out of a folder although it lies below: the engine draws no widgets.
FORBIDDEN = {
    ("engine", "platform/ui"),
    ("engine", "platform/keyhook"),
}
# Outside the product's folders: their arrows are counted apart.
OUTSIDE_PRODUCT = {"main.cpp", "bench", "tests"}
SOURCES = (".h", ".hpp", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The module folder a repository path belongs to, or None for files outside the modules."""
    for rank, layer in enumerate(LAYERS):
        for name in layer:
            if path == name or path.startswith(name + "/"):
                return name, rank
    return None, None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    listed = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, text=True)
    if listed.returncode == 0:
        files = listed.stdout.split()
    else:  # not a checkout (an unpacked source archive): every file below the root
        files = [os.path.relpath(os.path.join(d, f), root) for d, _, names in os.walk(root) for f in names]
    faults = []
    arrows = set()
    for path in sorted(f for f in files if f.endswith(SOURCES)):
        src, src_rank = folder_of(path)
        if src is None:
            continue
        try:
            text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
        except OSError:
            continue
        for included in INCLUDE.findall(text):
            if not os.path.isfile(os.path.join(root, included)):
                if os.path.isfile(os.path.join(root, os.path.dirname(path), included)):
                    faults.append(f"{path}: \"{included}\" must be named from the repository root")
                continue
            dst, dst_rank = folder_of(included)
            if dst is None or dst == src:
                continue
            arrows.add((src, dst))
            if src.startswith("tests") or src == "bench":
                continue  # tests and benchmarks may reach every module
            allowed = dst_rank < src_rank or (src, dst) in SIDEWAYS
            if (src, dst) in FORBIDDEN or not allowed:
                faults.append(f"{path}: {src} may not include {included} ({dst} is not below it)")
    for fault in faults:
        print(fault)
    product = {(src, dst) for src, dst in arrows if src not in OUTSIDE_PRODUCT and dst not in OUTSIDE_PRODUCT}
    print(f"{len(product)} arrows between product folders ({len(arrows)} with tests and benchmarks), "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
