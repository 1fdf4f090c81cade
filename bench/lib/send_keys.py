#!/usr/bin/env python3
"""Types a text into the focused X window through XTest at a fixed rate, and prints one JSON list:
the time each key went out (milliseconds since 1970, taken just before it is sent: a time taken
after the server's answer would be late by however long this process then waited for a core).
Usage: send_keys.py TEXT KEYS_PER_SECOND"""
import json
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

# Characters whose keysym name differs from the character itself.
named = {"@": "at", ".": "period", "-": "minus", "_": "underscore", " ": "space", "+": "plus"}


def key_of(conn, char):
    keysym = XK.string_to_keysym(named.get(char, char))
    keycode = conn.keysym_to_keycode(keysym)
    if not keycode:
        raise SystemExit(f"no key for {char!r}")
    shifted = conn.keycode_to_keysym(keycode, 0) != keysym
    return keycode, shifted


def main():
    text, rate = sys.argv[1], float(sys.argv[2])
    conn = display.Display()
    shift = conn.keysym_to_keycode(XK.XK_Shift_L)
    keys = [key_of(conn, char) for char in text]
    every = 1.0 / rate
    sent = []
    due = time.monotonic()
    for keycode, shifted in keys:
        pause = due - time.monotonic()
        if pause > 0:
            time.sleep(pause)
        sent.append(time.time() * 1000)
        if shifted:
            xtest.fake_input(conn, X.KeyPress, shift)
        xtest.fake_input(conn, X.KeyPress, keycode)
        xtest.fake_input(conn, X.KeyRelease, keycode)
        if shifted:
            xtest.fake_input(conn, X.KeyRelease, shift)
        conn.sync()
        due += every
    print(json.dumps(sent))


main()
