#!/usr/bin/python3
"""What a screen reader gets from the editor over AT-SPI.

Starts the editor on the current display and session bus, with accessibility on, and
drives it with key and pointer events generated through the AT-SPI registry, as an
on-screen keyboard would. Checks that every control shown has a name, that Tab reaches
the board, that the board reads the position as words after each change (a move, two
deletions, castling, placements, a dragged piece), and that the square cursor's cell
is focused and renamed for each square and each change, with the events that tell a
screen reader so.

Usage: screen_reader_check.py EDITOR HOME
Prints one line per check, "ok: ..." or "FAIL: ...", and exits 1 when one failed.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

editor, home = sys.argv[1], sys.argv[2]
failures = 0
heard = []  # (event type, source name) as a screen reader would hear them


def check(passed, what):
    global failures
    print(("ok: " if passed else "FAIL: ") + what)
    if not passed:
        failures += 1


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        try:
            if condition():
                return True
        except Exception:
            pass
    return False


def name_of(obj):
    obj.clear_cache()
    return obj.name


def board_text(board):
    board.clear_cache()
    text = board.queryText()
    return text.getText(0, text.characterCount)


def listen(event):
    try:
        heard.append((event.type, event.source.name or ""))
    except Exception:
        pass


KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53,
           "Down": 0xFF54, "Delete": 0xFFFF, "BackSpace": 0xFF08, "Menu": 0xFF67, "n": 0x6E,
           "q": 0x71}
SHIFT_KEYCODE = 50  # Shift_L in Xvfb's default keymap


def press(*keys, shift=False):
    if shift:
        pyatspi.Registry.generateKeyboardEvent(SHIFT_KEYCODE, None, pyatspi.KEY_PRESS)
    for key in keys:
        pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
        pump(0.05)
    if shift:
        pyatspi.Registry.generateKeyboardEvent(SHIFT_KEYCODE, None, pyatspi.KEY_RELEASE)
    pump(0.2)


def shown(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def descendants(obj):
    for child in obj:
        if child is None:
            continue
        yield child
        yield from descendants(child)


for kind in ("object:property-change:accessible-name", "object:state-changed:focused",
             "object:property-change:accessible-description"):
    pyatspi.Registry.registerEventListener(listen, kind)

environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home + "/run", LANG="C.UTF-8",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
process = subprocess.Popen([editor], env=environment)
try:
    app = None

    def found():
        global app
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.get_process_id() == process.pid:
                app = candidate
        return app is not None and app.childCount > 0 and app[0].name == "Edit Chess Board Position"

    if not wait_for(found, 30):
        check(False, "the editor's window appeared on the accessibility bus")
        sys.exit(1)
    frame = app[0]
    board = next((o for o in descendants(frame) if o.getRoleName() == "canvas"), None)
    wait_for(lambda: board_text(board).startswith("White: king e1"))

    # Every control shown has a name, the views, groups and boxes theirs.
    unnamed = [o.getRoleName() for o in descendants(frame) if shown(o) and not name_of(o).strip()]
    check(not unnamed, "every control shown has a name" + (f" (unnamed: {unnamed})" if unnamed else ""))
    named = {(name_of(o), o.getRoleName()) for o in descendants(frame) if shown(o)}
    for name, role in [("Chess board", "canvas"), ("Board as text", "text"),
                       ("Piece to place", "panel"), ("Piece colour", "panel"),
                       ("rank 1", "label"), ("rank 8", "label"), ("file A", "label"),
                       ("file H", "label"), ("New game", "push button"), ("Knight", "radio button")]:
        check((name, role) in named, f'a {role} named "{name}"')

    start = board_text(board)
    check(start.startswith("White: king e1, queen d1, rook a1, rook h1, bishop c1, bishop f1, "
                           "knight b1, knight g1, pawn a2") and "; Black: king e8" in start,
          "the board reads the starting position: " + start[:60] + "...")
    cursor = board[0]

    # Five Tabs from the plain-text view, past the four buttons of the left column.
    press("Tab", "Tab", "Tab", "Tab", "Tab")
    check(wait_for(lambda: cursor.getState().contains(pyatspi.STATE_FOCUSED)),
          "Tab reaches the board and its cursor cell has the focus")
    check(("object:state-changed:focused", name_of(cursor)) in heard,
          "the cursor cell's focus is announced")
    check(name_of(cursor) == "e4, empty", f"the cursor starts on e4 ({name_of(cursor)})")

    def step(keys, expected_name, in_text, not_in_text=(), shift=False):
        press(*keys, shift=shift)
        wait_for(lambda: name_of(cursor) == expected_name)
        check(name_of(cursor) == expected_name, f"{'+'.join(keys)}: the cursor cell reads "
                                                f'"{name_of(cursor)}", expected "{expected_name}"')
        text = board_text(board)
        missing = [w for w in in_text if w not in text] + [w for w in not_in_text if w in text]
        check(not missing, f"  then the board reads it ({missing or 'all there'})")

    step(["Down", "Down"], "e2, white pawn", [])
    step(["Return"], "from e2", [])
    step(["Up", "Up"], "e4, empty", [])
    step(["Return"], "e2 to e4", ["pawn d2, pawn e4, pawn f2"], ["pawn e2"], shift=True)
    check(any(kind.endswith("accessible-name") and name == "e2 to e4" for kind, name in heard),
          "the move is announced as a name change of the focused cell")
    step(["Right", "Down", "Down", "Down", "Delete"], "f1 emptied", [], ["bishop f1"])
    step(["Right", "BackSpace"], "g1 emptied", ["bishop c1, knight b1, pawn a2"])
    step(["Left", "Left", "Return"], "from e1", [])
    step(["Right", "Right", "Menu"], "e1 to g1", ["White: king g1, queen d1, rook a1, rook f1"])
    step(["Left", "Left", "Left", "Up", "Up", "Up", "n"], "white knight on d4", ["knight d4"])
    step(["q"], "black queen on d4", ["Black: king e8, queen d4, queen d8", "; White to move"],
         shift=True)

    # A dragged piece, with the pointer: the black knight from g8 to f6.
    x, y = board.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
    centre = lambda file, rank: (x + 2 + file * 32 + 16, y + 2 + (9 - rank) * 32 + 16)
    path = [centre(7, 8), centre(7, 7), centre(6, 7), centre(6, 6)]
    pyatspi.Registry.generateMouseEvent(*path[0], "abs")
    pump(0.2)
    pyatspi.Registry.generateMouseEvent(*path[0], "b1p")
    for point in path[1:]:
        pump(0.1)
        pyatspi.Registry.generateMouseEvent(*point, "abs")
    pump(0.1)
    pyatspi.Registry.generateMouseEvent(*path[-1], "b1r")
    wait_for(lambda: name_of(cursor) == "g8 to f6")
    check(name_of(cursor) == "g8 to f6", f'the dropped knight is announced ("{name_of(cursor)}")')
    text = board_text(board)
    check("knight b8, knight f6, pawn a7" in text and "knight g8" not in text,
          "the board reads the dragged knight on f6")
finally:
    process.terminate()
    process.wait(10)

sys.exit(1 if failures else 0)
