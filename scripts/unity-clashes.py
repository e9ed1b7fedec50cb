#!/usr/bin/env python3
"""Lists the names that two or more sources of one unity-batched target (the
module, the host, the Win32 stand-in, each test program) define
for themselves (in an anonymous namespace, `static` at file scope, or a macro),
as the lines of cmake/VelmarUnity.cmake's table:

    scripts/unity-clashes.py            # every batched target, from the source folder

It reads the sources as text, not as the compiler does: it may name a few
harmless overloads, and the ci build remains the judge of what clashes.
"""
import collections
import os
import re
import sys

# The batched targets and their sources (as in the CMake lists).
TARGETS = {
    "velmar_objects": ["shell", "document", "ui", "geometry", "engine", "effects"],
    "velmar_host": ["platform/host"],
    "velmar-host": ["platform/host/cli"],
    "velmar_win32": ["platform/win32"],
}
# Each folder of tests/ holding sources is one test program.
TEST_FOLDERS_LEFT_OUT = {"support", "scenes"}
KEYWORDS = {"operator", "static_assert", "alignas", "decltype", "sizeof", "return", "if", "for", "while"}


def strip_comments_and_strings(text):
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r'R"(\w*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return re.sub(r"^\s*#[^\n]*", " ", text, flags=re.M)


def declared_name(statement):
    """The name a file-scope declaration introduces, or None."""
    statement = re.sub(r"^template\s*<[^{;]*?>\s*", "", statement.strip())
    m = re.match(r"(?:struct|class|union|enum(?:\s+class)?)\s+(?:alignas\s*\([^)]*\)\s*)?(\w+)", statement)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(\w+)\s*=", statement)
    if m:
        return m.group(1)
    if statement.startswith(("using", "namespace", "extern", "typedef", "friend")):
        return None
    head = statement.split("=", 1)[0] if "=" in statement.split("(", 1)[0] else statement.split("(", 1)[0]
    m = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*$", head)
    if not m or m.group(1) in KEYWORDS or re.fullmatch(r"[A-Z][A-Z0-9_]*", m.group(1)):
        return None  # a keyword, or a macro's use (TEST_F, INSTANTIATE_TEST_SUITE_P)
    return m.group(1)


def internal_names(path):
    raw = open(path, encoding="utf-8", errors="replace").read()
    names = {"#" + m.group(1) for m in re.finditer(r"^\s*#\s*define\s+(\w+)", raw, re.M)}
    text = strip_comments_and_strings(raw)
    scopes = []  # "anon", "ns" or "block"
    last = 0
    for token in re.finditer(r"namespace\s*\{|namespace\s+[\w:]+\s*\{|[{};]", text):
        statement = text[last:token.start()]
        at_file_scope = all(scope in ("anon", "ns") for scope in scopes)
        if at_file_scope and token.group(0) != "}":
            internal = "anon" in scopes or re.match(r"\s*(?:inline\s+|constexpr\s+)*static\b", statement)
            name = declared_name(re.sub(r"^\s*(?:inline\s+|constexpr\s+)*static\s+", "", statement))
            if internal and name:
                names.add(name)
        if token.group(0).startswith("namespace"):
            scopes.append("anon" if re.match(r"namespace\s*\{", token.group(0)) else "ns")
        elif token.group(0) == "{":
            scopes.append("block")
        elif token.group(0) == "}" and scopes:
            scopes.pop()
        last = token.end()
    return names


def sources(folders, recursive=True):
    found = []
    for folder in folders:
        for root, _, files in os.walk(folder):
            if folder != "platform/host/cli" and os.path.relpath(root, folder).startswith("cli"):
                continue
            found += [os.path.join(root, f) for f in files if f.endswith(".cpp")]
            if not recursive:
                break
    return sorted(found)


def table_lines(files):
    where = collections.defaultdict(list)
    for path in files:
        for name in internal_names(path):
            where[name].append(path)
    lines = []
    for name, paths in sorted(where.items(), key=lambda item: (item[1], item[0])):
        if len(paths) > 1:
            lines.append("velmar_unity_apart(%s %s)" % (name.lstrip("#"), " ".join(paths)))
    return lines


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    for folders in TARGETS.values():
        for line in table_lines(sources(folders)):
            print(line)
    for folder in sorted(os.listdir("tests")):
        if folder not in TEST_FOLDERS_LEFT_OUT and os.path.isdir(os.path.join("tests", folder)):
            for line in table_lines(sources([os.path.join("tests", folder)], recursive=False)):
                print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
