#!/usr/bin/python3
"""Prints what a screen reader finds in one top-level window of the program,
read over AT-SPI: a line "role|name" for every object, with "|labelled by NAME"
added where a label names the object through a relation, and for a text
"|editable" or "|read only" where its states say so.

Usage: atspi_tree.py WINDOW_NAME [SECONDS]; waits up to SECONDS (10) for the
program's window of that name; exit code 1 if none appears.
"""

import sys
import time

import pyatspi


def lines(node, out):
    line = "%s|%s" % (node.getRoleName(), node.name)
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                line += "|labelled by " + relation.getTarget(i).name
    if node.getRoleName() == "text":
        states = node.getState()
        if states.contains(pyatspi.STATE_EDITABLE):
            line += "|editable"
        if states.contains(pyatspi.STATE_READ_ONLY):
            line += "|read only"
    out.append(line)
    for child in node:
        if child is not None:
            lines(child, out)


def find_window(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "Duomira":
            continue
        for window in app:
            if window is not None and window.name == name:
                return window
    return None


def main():
    name = sys.argv[1]
    deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 10.0)
    while True:
        window = find_window(name)
        if window is not None:
            out = []
            lines(window, out)
            print("\n".join(out))
            return 0
        if time.monotonic() > deadline:
            print("no window named %r over AT-SPI" % name, file=sys.stderr)
            return 1
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())
