#!/usr/bin/env python3
"""A game that cannot start shows why in a box on the display it was started on, even where the
X server has no core fonts (the system's message box needs them): the box appears, shows its
panel, and the game ends once it is answered, with the reason on the terminal too.

Needs Xvfb, xdotool and xwd; without Xvfb it is skipped (exit code 77)."""

import os
import socket
import subprocess
import sys
import time

from two_players import Failure, Screen, prepare, stop

DEADLINE = 60
PANEL = (240, 240, 244)  # the dialog's panel


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def panel_pixels(picture):
    wanted = bytes(PANEL)
    return sum(row.count(wanted) for row in picture.rows(0, 0, picture.width, picture.height))


def run(bin_dir, out):
    screen = Screen(out)
    screen.start()
    game = None
    try:
        # The save folder's parent is a file: no user can write it, root neither.
        blocker = os.path.join(out, "blocker")
        with open(blocker, "w") as f:
            f.write("not a folder")
        saves = os.path.join(blocker, "saves")
        env = dict(screen.env(), SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen(
            [os.path.join(bin_dir, "cubefall"), "--debug", "--port", str(free_port()),
             "--save-dir", saves], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, text=True, errors="replace")
        window = None
        deadline = time.monotonic() + DEADLINE
        while window is None and game.poll() is None and time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "^Cubefall$"], env=env,
                                   capture_output=True, text=True, timeout=DEADLINE)
            window = found.stdout.split()[0] if found.stdout.split() else None
            time.sleep(0.2)
        if window is None:
            output = game.communicate(timeout=DEADLINE)[0] if game.poll() is not None else ""
            raise Failure(f"no box appeared; the game said: {output.strip()}")
        # The panel is drawn once the window's first frame is up.
        pixels = 0
        while pixels < 20000 and time.monotonic() < deadline:
            time.sleep(0.2)
            pixels = panel_pixels(screen.grab())
        screen.shot("box")
        if pixels < 20000:
            raise Failure(f"the box shows no panel ({pixels} pixels of it)")
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Return"], env=env,
                       check=True, timeout=DEADLINE)
        output = game.communicate(timeout=DEADLINE)[0]
        if game.returncode == 0:
            raise Failure("the game that could not start ended as if it had played")
        if f"cubefall: cannot write the save folder {saves}" not in output:
            raise Failure(f"the terminal does not say why: {output.strip()}")
        if "no message box" in output:
            raise Failure(f"the game says it showed no box: {output.strip()}")
    finally:
        stop(game)
        stop(screen.proc)


def main():
    args = prepare(__doc__)
    if isinstance(args, int):
        return args
    try:
        run(args.bin, args.out)
    except (Failure, subprocess.SubprocessError) as e:
        print(f"FAILED: {e}")
        return 1
    print(f"passed; the box's picture is in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
