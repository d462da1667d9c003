#!/usr/bin/python3
"""Starts Debian's Orca (/usr/bin/orca) as it is, except that its debug file is written line by line: Orca
opens it with a block buffer, so that what it spoke would show up seconds late. Arguments as for orca."""
import runpy
import sys

from orca import debug

_zeile = debug.println


def zeile(Stufe, Text="", Zeitstempel=False):
    _zeile(Stufe, Text, Zeitstempel)
    if debug.debugFile:
        try:
            debug.debugFile.flush()
        except (OSError, ValueError):
            pass


debug.println = zeile
sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
