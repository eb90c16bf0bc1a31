#!/usr/bin/env python3
"""Writes the options target's seeds into corpus/: command lines as users type them and their edges
(every option with good and bad values, '=' forms, '--' and what follows it, repeated options, paths
with ':' and '\\', empty and control-character values), the arguments separated by NUL bytes."""
import os

command_lines = {
    "none": [],
    "help": ["--help"],
    "version": ["--version"],
    "model": ["models/Box.OBJ"],
    "model-with-everything": ["m.obj", "--texture", "skin.png", "--up", "z", "--window", "800x600",
                              "--camera", "15,4,-35,-0.3,-7", "--screenshot", "out.png", "--frames", "5",
                              "--backdrop", "plain", "--background", "#5c6675,#1a1c21", "--watch",
                              "--antialiasing", "multisample"],
    "settings": ["--settings", "../other.ini"],
    "equals-forms": ["m.3ds", "--up=Y", "--window=640X480", "--antialiasing=off", "--frames=3"],
    "double-dash": ["--window", "100x100", "--", "-odd.obj"],
    "double-dash-twice": ["--", "--"],
    "option-after-double-dash": ["a.obj", "--", "--window"],
    "colon-and-backslash": ["a\\b:c/scene:v2.obj", "--texture", "C:\\maps\\x.png"],
    "bad-values": ["--window", "0x-1", "--camera", "1,2,inf", "--frames", "3x", "--up", "x"],
    "background-numbers": ["m.ply", "--backdrop", "plain", "--background", "0,0.5,1,1,1,0"],
    "unknown": ["--fullscreen", "-x", "b.obj"],
    "empty-values": ["", "--texture", "", "--settings", ""],
    "control-characters": ["m.obj", "--up", "y\nz", "--camera", "\x01,\x7f,3"],
    "missing-value": ["--window"],
    "repeated": ["--window", "1x1", "--window", "2x2", "a.obj", "b.obj"],
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
os.makedirs(here, exist_ok=True)
for name, arguments in command_lines.items():
    with open(os.path.join(here, name), "wb") as out:
        out.write(b"\0".join(a.encode() for a in arguments))
