#!/usr/bin/env python3
"""Checks the shipped translations against the program's sources.

A shipped translation fails when a text of the sources is missing from it (lupdate was not run),
when it still holds a text the sources no longer have (obsolete or vanished), when a text is
unfinished or empty, or when a translation loses or adds a placeholder (%1, %2...).

Usage: check-translations.py --lupdate LUPDATE --sources LIST_FILE --include DIR TS_FILE...
  LIST_FILE: the translatable source files, one a line.
Exit 1 with one line per fault.
       check-translations.py --lupdate LUPDATE --self-test
  runs the check on a small source and translation with one fault of each kind.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d+)")


def messages(ts_path):
    """(context, source, comment) -> (translation element, message element) of a .ts file."""
    out = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            key = (name, message.findtext("source", ""), message.findtext("comment", ""))
            out[key] = message
    return out


def current_texts(lupdate, sources, include):
    """The texts the sources have now, as lupdate finds them."""
    with tempfile.TemporaryDirectory() as tmp:
        lst = os.path.join(tmp, "sources.lst")
        with open(lst, "w", encoding="utf-8") as f:
            f.write("\n".join(sources) + "\n")
        ts = os.path.join(tmp, "current.ts")
        run = subprocess.run([lupdate, "-silent", "-locations", "none", "-no-ui-lines", "-I", include,
                              "@" + lst, "-ts", ts], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("lupdate failed:\n" + run.stdout + run.stderr)
        return set(messages(ts))


def describe(key):
    context, source, comment = key
    text = source.replace("\n", "\\n")
    return f"[{context}] \"{text}\"" + (f" ({comment})" if comment else "")


def check(ts_path, current):
    faults = []
    found = messages(ts_path)
    name = os.path.basename(ts_path)
    for key in sorted(current - set(found)):
        faults.append(f"{name}: missing (run the update_translations target): {describe(key)}")
    for key, message in found.items():
        translation = message.find("translation")
        kind = translation.get("type", "") if translation is not None else "unfinished"
        if key not in current or kind in ("obsolete", "vanished"):
            faults.append(f"{name}: obsolete (no longer in the sources): {describe(key)}")
            continue
        if message.get("numerus") == "yes":
            forms = [f.text or "" for f in translation.iter("numerusform")]
        else:
            forms = [translation.text or ""]
        if kind == "unfinished" or not all(f.strip() for f in forms):
            faults.append(f"{name}: unfinished: {describe(key)}")
            continue
        wanted = set(PLACEHOLDER.findall(key[1]))
        for form in forms:
            if set(PLACEHOLDER.findall(form)) != wanted:
                faults.append(f"{name}: placeholders differ from the source: {describe(key)}")
                break
    return faults


SELF_TEST_SOURCE = """#include <QCoreApplication>
void texts()
{
    QCoreApplication::translate("c", "Kept %1");
    QCoreApplication::translate("c", "Done %1");
    QCoreApplication::translate("c", "Open");
    QCoreApplication::translate("c", "New");
}
"""
SELF_TEST_TS = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context><name>c</name>
<message><source>Kept %1</source><translation>Bleibt %1</translation></message>
<message><source>Done %1</source><translation>Fertig</translation></message>
<message><source>Open</source><translation type="unfinished">Offen</translation></message>
<message><source>Gone</source><translation type="vanished">Weg</translation></message>
<message><source>Old</source><translation>Alt</translation></message>
</context>
</TS>
"""


def self_test(lupdate):
    """The check finds each kind of fault once and passes the good text."""
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "texts.cpp")
        ts = os.path.join(tmp, "self_de.ts")
        with open(source, "w", encoding="utf-8") as f:
            f.write(SELF_TEST_SOURCE)
        with open(ts, "w", encoding="utf-8") as f:
            f.write(SELF_TEST_TS)
        faults = check(ts, current_texts(lupdate, [source], tmp))
    expected = ['missing (run the update_translations target): [c] "New"',
                'obsolete (no longer in the sources): [c] "Gone"',
                'obsolete (no longer in the sources): [c] "Old"',
                'unfinished: [c] "Open"',
                'placeholders differ from the source: [c] "Done %1"']
    got = sorted(f.split(": ", 1)[1] for f in faults)
    if got != sorted(expected):
        print("self-test: expected\n  " + "\n  ".join(sorted(expected)) + "\ngot\n  " + "\n  ".join(got))
        return 1
    print("self-test: every kind of fault found")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--sources")
    parser.add_argument("--include")
    parser.add_argument("ts", nargs="*")
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.lupdate)
    if not (args.sources and args.include and args.ts):
        parser.error("--sources, --include and at least one translation are needed")
    with open(args.sources, encoding="utf-8") as f:
        sources = [line.strip() for line in f if line.strip()]
    current = current_texts(args.lupdate, sources, args.include)
    faults = []
    for ts in args.ts:
        faults += check(ts, current)
    for fault in faults:
        print(fault)
    print(f"{len(args.ts)} translation(s) checked against {len(current)} texts, {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
