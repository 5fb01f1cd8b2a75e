#!/usr/bin/env python3
"""Checks that the game's sources use only what both of its standard libraries have.

The browser build compiles the same sources with emscripten's clang 14 and its older libc++, which
lacks the std::ranges algorithms and views, std::bit_cast, std::format, std::source_location,
std::jthread, the *_for_overwrite makers, the time-zone database and the floating-point
std::from_chars and std::to_chars. platform/app/portable_numbers.h has what the game needs of them.
Run by the build (target check_portable) so a desktop build refuses what the browser's would;
exits 1 naming every use. Comments and string literals are not read.

usage: check_portable.py SOURCE_DIR
"""

import pathlib
import re
import sys

SOURCES = ("platform", "core", "config", "board", "persistence", "rewards", "cashout", "services", "ui",
           "scene", "frontends", "app")

# (pattern, what it is, what to use instead)
MISSING = [
    (re.compile(r"\bstd::(ranges|views)::|#\s*include\s*<ranges>"), "std::ranges", "the <algorithm> of iterators"),
    (re.compile(r"\bstd::bit_cast\b"), "std::bit_cast", "portable::FloatBits or std::memcpy"),
    (re.compile(r"\bstd::(v?format(_to)?)\b|#\s*include\s*<format>"), "std::format", "fmt::format"),
    (re.compile(r"\bstd::source_location\b|#\s*include\s*<source_location>"), "std::source_location", None),
    (re.compile(r"\bstd::(jthread|stop_token|stop_source)\b|#\s*include\s*<stop_token>"), "std::jthread", None),
    (re.compile(r"\bstd::make_(unique|shared)_for_overwrite\b"), "std::make_unique_for_overwrite",
     "std::make_unique"),
    (re.compile(r"\bstd::chrono::(current_zone|locate_zone|zoned_time|get_tzdb)\b"), "the time-zone database",
     None),
]

CHARS_CALL = re.compile(r"\b(?:std::)?(from_chars|to_chars)\s*\(")
# A comment, or a string or character literal (kept as an empty one, so code around it stays code).
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    def blank(m):
        kept = m.group(0)
        if kept.startswith(("//", "/*")):
            return "\n" * kept.count("\n")
        return kept[0] * 2
    return NOT_CODE.sub(blank, text)


def arguments(code, start):
    """The top-level arguments of the call whose '(' is just before `start`."""
    depth, args, current = 0, [], ""
    for c in code[start:]:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append(current.strip())
                return args
            depth -= 1
        elif c == "," and depth == 0:
            args.append(current.strip())
            current = ""
            continue
        current += c
    return args


def check_file(rel, text):
    problems = []
    code = code_of(text)
    line_of = lambda pos: code.count("\n", 0, pos) + 1

    def refuse(pos, what, instead):
        problems.append(f"{rel}:{line_of(pos)}: uses {what}, which the browser build's standard library lacks"
                        + (f" (use {instead})" if instead else ""))

    for pattern, what, instead in MISSING:
        for m in pattern.finditer(code):
            refuse(m.start(), what, instead)
    for m in CHARS_CALL.finditer(code):
        args = arguments(code, m.end())
        value = args[2] if len(args) >= 3 else ""
        if not re.fullmatch(r"\w+", value):
            continue
        # The value's type is that of its last declaration before the call.
        declared = list(re.finditer(r"\b([\w:]+)\s+" + value + r"\s*(?:=|;|\{|,|\))", code[:m.start()]))
        if declared and declared[-1].group(1) in ("float", "double"):
            refuse(m.start(), f"std::{m.group(1)} of a floating-point number",
                   "portable::FloatFromChars" if m.group(1) == "from_chars" else "fmt::format")
    return problems


def check(root):
    problems = []
    for top in SOURCES:
        for file in sorted((root / top).rglob("*")):
            if file.suffix in (".h", ".cpp"):
                rel = file.relative_to(root).as_posix()
                problems += check_file(rel, file.read_text(encoding="utf-8", errors="replace"))
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for p in problems:
        print(f"portable: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
