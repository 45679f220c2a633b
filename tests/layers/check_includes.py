#!/usr/bin/env python3
# Checks every #include "..." under a source tree against the layers of the program.
"""Usage: check_includes.py SRC_DIR

Each folder of the source tree is one layer. A file may include headers of its own
folder and of the layers below it, never of a layer above it nor of a layer beside it
(the editor and the converter are two top layers that know nothing of each other).
Every offending line is printed as FILE:LINE: and the exit status is 1; a folder that
the table below does not name is an error too, so that a new folder gets its place.
"""

import pathlib
import re
import sys

# Bottom up; a folder may include the folders of every earlier row. The folders of one
# row stand beside each other and include none of the others.
LAYERS = [
    ["base"],          # general helpers: status, character sets, ASCII case, colour values
    ["platform"],      # what stands in for the operating system
    ["platform/qt"],   # its Qt-specific services
    ["settings"],      # the settings record, its file, the fonts, the key store
    ["board"],         # the board text, its views and the edits of the position
    ["chess"],         # the rules of chess
    ["files"],         # board files, web pages, FEN files
    ["render"],        # every picture of a position: pixels, SVG, PDF and printer pages
    ["ui", "convert"], # the editor's windows and the command-line converter
]

RANK = {folder: rank for rank, row in enumerate(LAYERS) for folder in row}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def folder_of(relative_path):
    """The layer folder a path inside the source tree belongs to, or None."""
    parts = pathlib.PurePosixPath(relative_path).parts
    for length in (2, 1):
        if len(parts) > length and "/".join(parts[:length]) in RANK:
            return "/".join(parts[:length])
    return None



def check(source_dir):
    problems = []
    for path in sorted(source_dir.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(source_dir).as_posix()
        here = folder_of(relative)
        if here is None:
            problems.append(f"{relative}:1: the folder is in no layer of {pathlib.Path(__file__).name}")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            if "/" not in included:
                continue  # a generated file beside the source, as Qt's moc output
            there = folder_of(included)
            if there is None:
                problems.append(f"{relative}:{number}: includes {included}, from no known layer")
            elif there == here:
                continue
            elif RANK[there] > RANK[here]:
                problems.append(f"{relative}:{number}: {here} includes {included} of the higher layer {there}")
            elif RANK[there] == RANK[here]:
                problems.append(f"{relative}:{number}: {here} includes {included} of {there}, which stands beside it")
    return problems


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems = check(pathlib.Path(arguments[1]))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers")
        return 1
    print("every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
