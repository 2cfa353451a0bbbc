#!/usr/bin/env python3
"""Soak run: the scripted player against the loopback game server, killed at random moments.

The player plays one data folder for --minutes of wall time. At random moments (seeded, the seed is printed)
it is killed with SIGKILL and the game is started again on the same folder. After each kill the preferences
store is read as the kill left it (the last commit), the game is restarted without input until it has entered
the mine and quit, and the store is read again: nothing the kill left committed may be lost by the restart
(chapter, level and segment, gold and gems, the miners and barrels on the grid, records kept aside as
corrupt), and the store must open. The player is then started again. A player run that ends on its own
(stuck, or its frames spent) is restarted too.

Then a scripted play-through of --memory-frames frames (default 36000: 10 minutes of game time at 60 frames a
game second) on a fresh folder measures the game process's peak resident memory (VmHWM), printed as
"peak memory: N MB (budget 200 MB)".

Exit code 0 when nothing was lost and no error line was logged, 1 when progress was lost or a run failed (each
listed), 4 when error lines were logged (and nothing lost), 2 on bad arguments.
"""

import argparse
import decimal
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from localserver import LocalServer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, "build", "release")
STORE = "prefs.sqlite"
BUDGET_MB = 200
FRAMES_PER_SECOND = 60
ERROR_LINE = re.compile(r"^\[error\] (.*)$", re.MULTILINE)
REACHED_LINE = re.compile(r"\[Player\] reached chapter (\d+) level (\d+) segment (\d+) at frame (\d+)")
FRAME_LINE = re.compile(r"\[Player\] frame (\d+):")
# A position the player reached this long before a kill (game frames) is past every repository's write-back
# delay (10 s) and must be in the store the kill left.
WRITE_BACK_FRAMES = 30 * FRAMES_PER_SECOND
# Units that change on the grid only through the player's hand (miners merge, barrels open): a restart
# without input keeps every one of them.
HAND_UNITS = {5: "miner", 7: "barrel"}

# BNumber's units: K M B T, then AA..ZZ (exponent 15 + 78 * first + 3 * second).
UNITS = {"K": 3, "M": 6, "B": 9, "T": 12}
UNITS.update({chr(65 + f) + chr(65 + s): 15 + 78 * f + 3 * s for f in range(26) for s in range(26)})
EXACT = decimal.Context(prec=40, Emax=10**9, Emin=-(10**9))
AMOUNT = re.compile(r"^(\d+(?:\.\d+)?)(?:e(-?\d+)|([A-Za-z]{1,2}))?$")


def amount(text):
    """A saved amount ("110", "1.234567M", "4.2e2060") as an exact decimal; None when it does not read as a
    non-negative amount."""
    match = AMOUNT.match(text or "")
    if not match:
        return None
    digits, exponent, unit = match.groups()
    scale = int(exponent) if exponent else UNITS.get(unit.upper()) if unit else 0
    return None if scale is None else decimal.Decimal(digits).scaleb(scale, EXACT)


class Snapshot:
    """What the store holds: progress fields, currencies, the hand units on the grid, records kept aside."""

    def __init__(self, data_dir):
        self.error = None
        self.rows = {}
        work = tempfile.mkdtemp(prefix="soak-store-")
        try:
            # Read a copy, so the reader never checkpoints or changes the journal the next start meets (the
            # write-ahead log, or the rollback journal of the store's creation).
            for suffix in ("", "-wal", "-journal"):
                source = os.path.join(data_dir, STORE + suffix)
                if os.path.exists(source):
                    shutil.copyfile(source, os.path.join(work, STORE + suffix))
            if not os.path.exists(os.path.join(work, STORE)):
                return
            connection = sqlite3.connect(os.path.join(work, STORE))
            try:
                check = connection.execute("PRAGMA quick_check").fetchone()[0]
                if check != "ok":
                    self.error = "the store fails its check: " + check
                # A kill before the store's creation committed leaves a database without tables: a new
                # store to the game, which makes it one.
                if connection.execute("SELECT count(*) FROM sqlite_master").fetchone()[0]:
                    self.rows = dict(connection.execute("SELECT key, value FROM prefs"))
            finally:
                connection.close()
        except sqlite3.Error as e:
            self.error = "the store does not open: " + str(e)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def record(self, key):
        try:
            value = json.loads(self.rows.get(key) or "null")
        except (TypeError, ValueError):
            return None
        return value if isinstance(value, dict) else None

    def position(self):
        main = (self.record("InGameRepo") or {}).get("Main")
        if not isinstance(main, dict):
            return None
        return (main.get("CurrentChapter", 0), main.get("CurrentLv", 0), main.get("CurrentSegment", 0))

    def currency(self, key):
        currencies = self.record("CurrencyRepo")
        return None if currencies is None else currencies.get(key)

    def hand_units(self):
        grid = self.record("SceneGridRepo") or {}
        units = {}
        for cell in grid.values():
            if isinstance(cell, dict) and cell.get("UType") in HAND_UNITS and not cell.get("IsDestroyed"):
                name = "%s %s" % (HAND_UNITS[cell["UType"]], cell.get("SKey"))
                units[name] = units.get(name, 0) + 1
        return units

    def corrupt(self):
        return {key for key in self.rows if ".corrupt." in key}


def describe(position):
    return "chapter %d level %d segment %d" % (position[0], position[1] + 1, position[2]) if position else "none"


def losses(before, after):
    """What `after` (the store after a restart) lost of `before` (the store the kill left)."""
    found = []
    if before.error:
        found.append("after the kill: " + before.error)
    if after.error:
        found.append("after the restart: " + after.error)
    if before.position() and (not after.position() or after.position() < before.position()):
        found.append("position %s went back to %s" % (describe(before.position()), describe(after.position())))
    for key in ("GoldCoins", "Gems"):
        was, now = before.currency(key), after.currency(key)
        if was is None:
            continue
        if now is None or amount(now) is None or (amount(was) is not None and amount(now) < amount(was)):
            found.append("%s went from %s to %s" % (key, was, now))
    had, has = before.hand_units(), after.hand_units()
    for name, count in sorted(had.items()):
        if has.get(name, 0) < count:
            found.append("%d %s on the grid, %d after the restart" % (count, name, has.get(name, 0)))
    for key in sorted(after.corrupt() - before.corrupt()):
        found.append("the restart kept a record aside: " + key)
    return found


def errors_in(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return ERROR_LINE.findall(f.read())
    except OSError:
        return []


def progress_in(path):
    """The positions the player logged as reached, as ((chapter, level from 0, segment), frame), and the last
    frame the run logged."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return [], 0
    reached = [((int(c), int(lv) - 1, int(sg)), int(fr)) for c, lv, sg, fr in REACHED_LINE.findall(text)]
    frames = [int(fr) for fr in FRAME_LINE.findall(text)] + [fr for _, fr in reached]
    return reached, max(frames, default=0)


def unsaved(reached, last_frame, snapshot):
    """A position reached more than the write-back delay before the kill that the store does not hold."""
    if not reached:
        return []
    position, frame = reached[-1]
    if last_frame - frame <= WRITE_BACK_FRAMES or (snapshot.position() and snapshot.position() >= position):
        return []
    return ["reached %s at frame %d, but the store the kill left near frame %d holds %s" %
            (describe(position), frame, last_frame, describe(snapshot.position()))]


def peak_memory(player, server, frames, work):
    """The player's peak resident memory in MB over a fresh `frames`-frame play-through, and its summary."""
    data = os.path.join(work, "memory")
    shutil.rmtree(data, ignore_errors=True)
    summary_file = os.path.join(work, "memory.json")
    seconds = frames / FRAMES_PER_SECOND
    with LocalServer(server, data):
        with open(os.path.join(work, "memory.log"), "w") as log:
            process = subprocess.Popen(
                [player, "--frames", str(frames), "--stuck-seconds", str(seconds + 1), "--data-dir", data,
                 "--summary", summary_file], stdout=subprocess.DEVNULL, stderr=log)
        peak_kb = 0
        while True:
            try:
                with open("/proc/%d/status" % process.pid) as status:
                    for line in status:
                        if line.startswith("VmHWM:"):
                            peak_kb = max(peak_kb, int(line.split()[1]))
            except OSError:
                pass
            pid, _, usage = os.wait4(process.pid, os.WNOHANG)
            if pid:
                process.returncode = 0
                peak_kb = max(peak_kb, usage.ru_maxrss)  # kB on Linux: the same high-water mark
                break
            time.sleep(0.05)
    summary = load_json(summary_file)
    return peak_kb / 1024.0, summary


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog=__doc__.split("\n\n", 1)[1])
    parser.add_argument("--minutes", type=float, default=60, help="wall time of the soak (default 60)")
    parser.add_argument("--seed", type=int, default=None, help="seed of the kill moments (default: random)")
    parser.add_argument("--kill-after", default="0.1:30", metavar="MIN:MAX",
                        help="wall seconds from a start to its kill, drawn uniformly (default 0.1:30)")
    parser.add_argument("--max-kills", type=int, default=0, help="stop after this many kills (0: no limit)")
    parser.add_argument("--stuck-seconds", type=float, default=600,
                        help="the player's own stuck limit in game seconds (default 600)")
    parser.add_argument("--memory-frames", type=int, default=36000,
                        help="frames of the peak-memory play-through (default 36000; 0 skips it)")
    parser.add_argument("--data-dir", help="the soaked data folder (default: a new temporary folder)")
    parser.add_argument("--work-dir", help="logs and the memory run's folder (default: a temporary folder)")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folders")
    parser.add_argument("--player", default=os.path.join(BUILD, "tools", "player", "orefall-player"),
                        help="the scripted player (default: the release build's)")
    parser.add_argument("--game", default=os.path.join(BUILD, "app", "orefall"),
                        help="the game, restarted without input after each kill (default: the release build's)")
    parser.add_argument("--server", default=os.path.join(BUILD, "tools", "gameserver", "orefall-gameserver"),
                        help="the game server (default: the release build's)")
    args = parser.parse_args()
    try:
        kill_min, kill_max = (float(x) for x in args.kill_after.split(":"))
        if not 0 < kill_min <= kill_max:
            raise ValueError
    except ValueError:
        parser.error("--kill-after takes MIN:MAX seconds, 0 < MIN <= MAX")
    for program in (args.player, args.game, args.server):
        if not os.access(program, os.X_OK):
            parser.error("not a program: " + program)

    seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(4), "little")
    rng = random.Random(seed)
    work = args.work_dir or tempfile.mkdtemp(prefix="orefall-soak-")
    data = args.data_dir or os.path.join(work, "data")
    os.makedirs(work, exist_ok=True)
    print("soak: seed %d, %g minutes, data folder %s, logs in %s" % (seed, args.minutes, data, work), flush=True)

    kills = restarts = stuck = 0
    errors, problems = [], []
    highest = None
    deadline = time.monotonic() + args.minutes * 60
    run_log, verify_log = os.path.join(work, "run.log"), os.path.join(work, "restart.log")
    summary_file = os.path.join(work, "run.json")

    def note_position(position):
        nonlocal highest
        if position and (highest is None or position > highest):
            highest = position

    with LocalServer(args.server, data) as server:
        print("soak: game server at " + server.origin, flush=True)
        run = 0
        while time.monotonic() < deadline and not (args.max_kills and kills >= args.max_kills):
            run += 1
            kill_at = rng.uniform(kill_min, kill_max)
            if os.path.exists(summary_file):
                os.remove(summary_file)
            started = time.monotonic()
            with open(run_log, "w") as log:
                player = subprocess.Popen(
                    [args.player, "--data-dir", data, "--stuck-seconds", str(args.stuck_seconds), "--frames",
                     str(10**9), "--summary", summary_file], stdout=subprocess.DEVNULL, stderr=log)
            try:
                code = player.wait(timeout=min(kill_at, max(0.1, deadline - time.monotonic())))
            except subprocess.TimeoutExpired:
                code = None
            reached, last_frame = progress_in(run_log)
            for position, _ in reached:
                note_position(position)
            errors += ["run %d: %s" % (run, line) for line in errors_in(run_log)]
            if code is not None:
                # The run ended on its own: stuck, or a failure of the game.
                summary = load_json(summary_file) or {}
                stuck += 1 if summary.get("stuck") else 0
                if code not in (0, 3, 4):
                    problems.append("run %d: the player ended with exit code %d (log: %s)" % (run, code, run_log))
                    break
                restarts += 1
                print("soak: run %d ended by itself after %.1f s (exit %d%s)" %
                      (run, time.monotonic() - started, code, ", stuck" if summary.get("stuck") else ""), flush=True)
                continue
            player.send_signal(signal.SIGKILL)
            player.wait()
            kills += 1
            before = Snapshot(data)
            note_position(before.position())
            with open(verify_log, "w") as log:
                verify = subprocess.run([args.game, "--headless", "--frames", "300", "--data-dir", data],
                                        stdout=subprocess.DEVNULL, stderr=log)
            restarts += 1
            errors += ["restart after kill %d: %s" % (kills, line) for line in errors_in(verify_log)]
            after = Snapshot(data)
            lost = unsaved(reached, last_frame, before) + losses(before, after)
            if verify.returncode != 0:
                lost.append("the restart ended with exit code %d (log: %s)" % (verify.returncode, verify_log))
            problems += ["kill %d (run %d, after %.1f s): %s" % (kills, run, kill_at, what) for what in lost]
            print("soak: kill %d after %.1f s at %s, gold %s, gems %s, %d hand units%s" %
                  (kills, kill_at, describe(before.position()), before.currency("GoldCoins"),
                   before.currency("Gems"), sum(before.hand_units().values()),
                   ": %d lost" % len(lost) if lost else ": nothing lost"), flush=True)
            if verify.returncode != 0:
                break

    memory = None
    if args.memory_frames > 0 and not problems:
        memory, summary = peak_memory(args.player, args.server, args.memory_frames, work)
        if summary:
            errors += ["memory run: " + line for line in summary.get("errorLines", [])]

    print("soak summary: %d kills, %d restarts, %d stuck runs, highest %s, %d error lines, %d losses" %
          (kills, restarts, stuck, describe(highest), len(errors), len(problems)))
    for line in errors:
        print("  error line: " + line)
    for line in problems:
        print("  lost: " + line)
    if memory is not None:
        print("peak memory: %.0f MB (budget %d MB) over %d frames (%.1f minutes of game time)" %
              (memory, BUDGET_MB, args.memory_frames, args.memory_frames / FRAMES_PER_SECOND / 60))
    if not args.keep and not problems and not args.work_dir:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if problems else 4 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
