#!/usr/bin/env python3
"""Two real games and the real service under a virtual X server, played with real key and mouse
events: each player logs in through the form, goes from the menu to the lobby, and the match
starts; both ride the ship to its last stop and drop at the same place, one punches the other
to death, and wins; the dead one's game restarts by itself and the winner leaves by the quit
button; after each restart the remembered account logs in by itself.

Every wait ends on something the programs show or say (a line of their --debug log, a window
appearing, the picture), and fails after a generous deadline with a clear message and a
screenshot of that moment.

Needs Xvfb, xdotool and xwd; without Xvfb it is skipped (exit code 77). The display number is
taken from CF_E2E_DISPLAY, or else the first free one from 120 on."""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SKIP = 77
SCREEN_W, SCREEN_H = 2600, 820
PICTURE_W, PICTURE_H = 1280, 720
GAP = 20  # between the two windows, so that a click near an edge finds the right one

# A wait is generous: the machine may be loaded, and the games run on software OpenGL.
START_DEADLINE = 60
STEP_DEADLINE = 90
RIDE_DEADLINE = 240  # the ship crosses a 19200-pixel map at 20 pixels a frame
# What a game writes when it shows an error dialog.
ERROR_LINE = r"^(fatal )?error: "


class Failure(Exception):
    pass


def write_png(path, width, height, rgb_rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + row for row in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


class Picture:
    """One screenshot of the whole screen, read from xwd's format."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        size, self.width, self.height = header[0], header[4], header[5]
        self.byte_order, bits, self.stride = header[7], header[11], header[12]
        self.step = bits // 8
        colours = header[19]
        self.pixels = data[size + colours * 12:]
        if self.step not in (3, 4) or len(self.pixels) < self.stride * self.height:
            raise Failure(f"unexpected screenshot format: {bits} bits a pixel")

    def rows(self, x1, y1, x2, y2):
        """RGB rows of the rectangle."""
        s = self.step
        # Least significant byte first: blue, green, red (and one unused byte at 32 bits).
        r, g, b = (2, 1, 0) if self.byte_order == 0 else (s - 3, s - 2, s - 1)
        out = []
        for y in range(y1, y2):
            line = self.pixels[y * self.stride + x1 * s:y * self.stride + x2 * s]
            rgb = bytearray(len(line) // s * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[r::s], line[g::s], line[b::s]
            out.append(bytes(rgb))
        return out

    def save(self, path, area=None):
        x1, y1, x2, y2 = area or (0, 0, self.width, self.height)
        write_png(path, x2 - x1, y2 - y1, self.rows(x1, y1, x2, y2))


class Screen:
    """A virtual X server of its own, big enough for two windows side by side."""

    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.proc = None
        self.display = None
        self.shots = 0

    def start(self):
        wanted = os.environ.get("CF_E2E_DISPLAY")
        candidates = [int(wanted)] if wanted else range(120, 400)
        for n in candidates:
            if os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            read, write = os.pipe()
            proc = subprocess.Popen(
                ["Xvfb", f":{n}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp",
                 "-displayfd", str(write)], pass_fds=(write,), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            os.close(write)
            # Xvfb writes the display number once it takes connections.
            answer = read_with_deadline(read, START_DEADLINE)
            os.close(read)
            if answer.strip() == str(n).encode():
                self.proc, self.display = proc, f":{n}"
                return
            stop(proc)
        raise Failure("no free display for Xvfb")

    def env(self):
        return dict(os.environ, DISPLAY=self.display)

    def grab(self):
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), check=True,
                              capture_output=True, timeout=STEP_DEADLINE).stdout
        return Picture(data)

    def shot(self, name, area=None):
        """Saves the screen (or one window of it) and returns the file's path."""
        self.shots += 1
        path = os.path.join(self.out_dir, f"{self.shots:02d}-{name}.png")
        self.grab().save(path, area)
        return path

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True,
                                text=True, timeout=STEP_DEADLINE)
        if result.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout


def read_with_deadline(fd, seconds):
    data = b""
    deadline = time.monotonic() + seconds
    os.set_blocking(fd, False)
    while b"\n" not in data and time.monotonic() < deadline:
        try:
            chunk = os.read(fd, 64)
        except BlockingIOError:
            time.sleep(0.05)
            continue
        if not chunk:
            break
        data += chunk
    return data


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Program:
    """A program whose output lines are kept, so that a wait can look for one of them."""

    def __init__(self, name, argv, env, log_path):
        self.name = name
        self.lines = []
        self.refused = None  # the line that ended the last wait early
        self.changed = threading.Condition()
        self.log = open(log_path, "w", encoding="utf-8")
        self.proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     text=True, errors="replace")
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            self.log.write(line)
            self.log.flush()
            with self.changed:
                self.lines.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def mark(self):
        """Where the next wait starts looking."""
        with self.changed:
            return len(self.lines)

    def wait_line(self, pattern, seconds, since=0, unless=None):
        """The first match of the pattern in a line from `since` on; None at the deadline, when
        the program has ended without printing one, or when a line matches `unless` first."""
        regex = re.compile(pattern)
        refusal = re.compile(unless) if unless else None
        deadline = time.monotonic() + seconds
        self.refused = None
        with self.changed:
            while True:
                for line in self.lines[since:]:
                    if refusal and refusal.search(line):
                        self.refused = line
                        return None
                    found = regex.search(line)
                    if found:
                        return found
                since = len(self.lines)
                left = deadline - time.monotonic()
                if left <= 0 or (self.proc.poll() is not None and not self.reader.is_alive()):
                    return None
                self.changed.wait(min(left, 1))

    def tail(self, n=15):
        """The last lines that tell of the program's course, without the published variables."""
        chatter = re.compile(r"^(Sending variable |Received instance|Syncing instance|Destroy )"
                             r"| -> \*")
        with self.changed:
            told = [line for line in self.lines if not chatter.search(line)]
        return "\n".join(f"    {line}" for line in told[-n:])

    def stop(self):
        stop(self.proc)
        self.reader.join(timeout=5)
        self.log.close()


class Player:
    """One game in its window, and the things a player does with keys and the mouse."""

    def __init__(self, test, name, left, port):
        self.test, self.name, self.left = test, name, left
        screen = test.screen
        saves = os.path.join(test.work, name)
        os.makedirs(saves)
        env = screen.env()
        # The saves, the keyring's fallback key and the driver's caches stay in the test's folder;
        # without a session bus the keyring is not asked.
        # A click right after the window takes the focus counts, as a player's would.
        env.update(HOME=saves, XDG_DATA_HOME=saves, XDG_CONFIG_HOME=saves, XDG_CACHE_HOME=saves,
                   SDL_AUDIODRIVER="dummy", SDL_MOUSE_FOCUS_CLICKTHROUGH="1")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.game = Program(name, [test.bin("cubefall"), "--host", "127.0.0.1", "--port", port,
                                   "--save-dir", saves, "--login", "form", "--debug"], env,
                            os.path.join(test.out, f"{name}.log"))
        test.programs.append(self.game)
        # Without a window manager a window takes the keyboard's focus when it is shown: no key
        # goes to a game before both windows show.
        # A window that goes away while the search looks at it (one the video driver makes and
        # drops as it starts) fails the search with BadWindow: it is made again until the game's
        # own window shows.
        deadline = time.monotonic() + STEP_DEADLINE
        while True:
            try:
                found = screen.xdotool("search", "--sync", "--onlyvisible", "--all", "--pid",
                                       self.game.proc.pid, "--name", "Cubefall").split()
                break
            except (Failure, subprocess.TimeoutExpired) as e:
                if "BadWindow" not in str(e) or time.monotonic() > deadline:
                    test.fail(f"the window of {name} never appeared: {e}")
                time.sleep(0.1)
        self.window = found[0]
        screen.xdotool("windowmove", "--sync", self.window, left, 0)

    def area(self):
        return (self.left, 0, self.left + PICTURE_W, PICTURE_H)

    def wait(self, pattern, what, seconds=STEP_DEADLINE, since=0, unless=None):
        # An error dialog holds the game until it is answered: it ends the wait at once.
        refusal = ERROR_LINE if unless is None else f"{ERROR_LINE}|{unless}"
        found = self.game.wait_line(pattern, seconds, since, refusal)
        if found is None:
            why = (f"it said {self.game.refused!r}" if self.game.refused else
                   f"no line matching {pattern!r} within {seconds} s")
            self.test.fail(f"{self.name}: {what} ({why})")
        return found

    def focus(self):
        self.test.screen.xdotool("windowfocus", "--sync", self.window)

    def check_focus(self, what):
        focused = self.test.screen.xdotool("getwindowfocus").strip()
        if focused != self.window:
            self.test.fail(f"{self.name}: the keyboard's focus moved away during {what}")

    def click(self, x, y):
        """A press and, a tenth of a second later as from a hand, the release over (x, y) of the
        picture."""
        self.test.screen.xdotool("mousemove", "--window", self.window, x, y, "mousedown", 1,
                                 "sleep", "0.1", "mouseup", 1)

    def point(self, x, y):
        self.test.screen.xdotool("mousemove", "--window", self.window, x, y)

    def type(self, text):
        self.test.screen.xdotool("type", "--delay", 80, text)

    def box_picture(self, x, y):
        """The rows of the picture around the text box at (x, y)."""
        return self.test.screen.grab().rows(self.left + x - 200, y - 24, self.left + x + 200,
                                            y + 24)

    def box_changes(self, x, y, before, seconds, again=None):
        """The box's picture once it differs from `before`; None at the deadline. `again` is
        done once a second meanwhile."""
        deadline = time.monotonic() + seconds
        last_try = time.monotonic()
        while time.monotonic() < deadline:
            now = self.box_picture(x, y)
            if now != before:
                return now
            if again is not None and time.monotonic() - last_try > 1:
                again()
                last_try = time.monotonic()
            time.sleep(0.05)
        return None

    def type_into(self, x, y, text):
        """Focuses the text box at (x, y) and types the text, each key once the game has drawn
        the one before. A game that a loaded machine slows down takes one typed key a frame but
        a click at once, so keys typed ahead are still waiting when the next button is pressed;
        and a click in a slow first frame of the form may not reach the box."""
        before = self.box_picture(x, y)
        self.click(x, y)
        shown = self.box_changes(x, y, before, STEP_DEADLINE, again=lambda: self.click(x, y))
        if shown is None:
            self.test.fail(f"{self.name}: the text box at {x}, {y} never took the focus")
        for key in text:
            self.type(key)
            shown = self.box_changes(x, y, shown, STEP_DEADLINE)
            if shown is None:
                self.test.fail(f"{self.name}: the text box never showed the typed {key!r}")

    def key_down(self, key):
        self.test.screen.xdotool("keydown", key)

    def key_up(self, key):
        self.test.screen.xdotool("keyup", key)


class TwoPlayers:
    def __init__(self, bin_dir, out_dir):
        self.bin_dir = bin_dir
        self.out = out_dir
        self.work = tempfile.mkdtemp(prefix="cf-e2e-")
        self.screen = Screen(out_dir)
        self.programs = []

    def bin(self, name):
        return os.path.join(self.bin_dir, name)

    def fail(self, message):
        lines = [message]
        try:
            lines.append(f"  screenshot: {self.screen.shot('failure')}")
        except Exception as e:  # the failure matters more than its picture
            lines.append(f"  no screenshot: {e}")
        for p in self.programs:
            lines.append(f"  last lines of {p.name}:\n{p.tail()}")
        raise Failure("\n".join(lines))

    def expect(self, attempt, message):
        try:
            return attempt()
        except (Failure, subprocess.TimeoutExpired) as e:
            self.fail(f"{message}: {e}")

    def run(self):
        try:
            self.screen.start()
            self.play()
        finally:
            for p in reversed(self.programs):
                p.stop()
            stop(self.screen.proc)
            shutil.rmtree(self.work, ignore_errors=True)

    def play(self):
        # A match needs both players; it starts two seconds after the second one arrives.
        server = Program("server", [self.bin("orvane-server"), "--bind", "127.0.0.1", "--port",
                                    "0", "--web-port", "0", "--data",
                                    os.path.join(self.work, "service"), "--min-players", "2",
                                    "--countdown", "2"], self.screen.env(),
                         os.path.join(self.out, "server.log"))
        self.programs.append(server)
        listening = server.wait_line(r"listening on [^ ]*:(\d+) for the game", START_DEADLINE)
        if listening is None:
            self.fail("the service did not start")
        port = listening.group(1)

        alpha = Player(self, "alpha", 0, port)
        bravo = Player(self, "bravo", PICTURE_W + GAP, port)
        players = (alpha, bravo)

        # The login form: the name, then the login button; a name without an account logs in
        # as a guest, and is remembered.
        for p in players:
            p.wait(r"^room login$", "the login form never showed", START_DEADLINE)
        for p in players:
            p.focus()
            p.type_into(640, 300, p.name)
            p.check_focus("the typing")
            p.click(640, 560)
            p.wait(rf"^logged in as {p.name}$", "the login through the form failed",
                   unless=r"^login refused")
            p.wait(r"^room rm_menus$", "the menu did not follow the login")

        # The menu's play button leads into the lobby once the service is ready.
        for p in players:
            p.wait(r"^connection status: Conected!$", "the menu never saw the service ready")
            p.click(640, 300)
            p.wait(r"^room lobby$", "the play button did not lead into the lobby")

        # The match: both ride the ship to its last stop, where it drops them at the same place.
        for p in players:
            p.wait(r"^room room0$", "the match did not start for both players")
        drops = [int(p.wait(r"^left the ship at x (-?\d+)$", "never left the ship",
                            RIDE_DEADLINE).group(1)) for p in players]
        if drops[0] != drops[1]:
            self.fail(f"the ship dropped the players apart, at x {drops[0]} and {drops[1]}")

        # Alpha aims upwards, where no ground stops the fist, and punches until bravo dies.
        # (A punch credits no kill: only shots do.)
        alpha.focus()
        alpha.point(PICTURE_W // 2, 40)
        alpha.key_down("p")
        alpha.check_focus("the punches")
        bravo.wait(r"^bravo was punched to dead by alpha$", "bravo was not killed by alpha")
        since = bravo.game.mark()
        alpha.key_up("p")

        # With bravo gone, alpha is the last one and wins; the winner leaves by the quit button
        # before the storm, which closes in on the map's end, reaches him.
        alpha.wait(r"^victory$", "alpha, the last one left, did not win")
        self.screen.shot("victory", alpha.area())
        alpha_since = alpha.game.mark()
        # The quit button: 64 by 48 px, its top-left corner 330 px from the view's right edge and
        # 32 px from its top (ReturnButton in src/game/match/cube/death.h). A click that missed
        # it would leave alpha to the storm, which ends the match too, but late, and later still
        # on a loaded machine.
        alpha.click(PICTURE_W - 330 + 32, 32 + 24)

        # Each game restarts, bravo's after the death burst, and logs in by itself.
        restarts = ((bravo, since, "the death"), (alpha, alpha_since, "the quit button"))
        for p, mark, cause in restarts:
            p.wait(r"^room rm_ORV$", f"{p.name}'s game did not restart after {cause}", since=mark)
            p.wait(rf"^logged in automatically as {p.name}$",
                   f"{p.name}'s automatic login failed", since=mark,
                   unless=r"^automatic login refused")
            p.wait(r"^room rm_menus$", f"{p.name} did not reach the menu again", since=mark)
        self.screen.shot("menus-again")


def prepare(doc):
    """The --bin and --out arguments, with --out emptied; or the exit code when the display's
    tools are missing: SKIP without Xvfb, 1 without xdotool or xwd."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--bin", required=True, help="folder of the programs")
    parser.add_argument("--out", required=True, help="folder for the logs and screenshots")
    args = parser.parse_args()
    if shutil.which("Xvfb") is None:
        print("skipped: Xvfb is not installed (Debian package xvfb)")
        return SKIP
    for tool, package in (("xdotool", "xdotool"), ("xwd", "x11-apps")):
        if shutil.which(tool) is None:
            print(f"{tool} is missing: install the Debian package {package}")
            return 1
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    return args


def main():
    args = prepare(__doc__)
    if isinstance(args, int):
        return args
    # Stopped from outside (a test timeout), it still ends the programs it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped by SIGTERM"))
    started = time.monotonic()
    try:
        TwoPlayers(args.bin, args.out).run()
    except Failure as e:
        print(f"FAILED after {time.monotonic() - started:.0f} s: {e}")
        return 1
    print(f"passed in {time.monotonic() - started:.0f} s; logs and pictures in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
