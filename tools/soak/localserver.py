#!/usr/bin/env python3
"""Runs a command against a loopback game server of its own.

Starts orefall-gameserver on a free port of 127.0.0.1, points the data folder at it ("network.json" with the
development base URL) and gives it an attribution token ("attribution.json"), so a local run has the
environment a player with a server has; then runs the command, stops the server and exits with the command's
exit code (1 when the server does not start). The e2e test and the soak run share this module.

  localserver.py --server build/release/tools/gameserver/orefall-gameserver --data-dir DIR -- \\
      build/release/tools/player/orefall-player --data-dir DIR --frames 600
"""

import argparse
import json
import os
import re
import select
import signal
import subprocess
import sys
import time

LISTENING = re.compile(r"listening on (http://127\.0\.0\.1:(\d+))")
DEFAULT_TOKEN = "local-attribution-token"


class LocalServer:
    """The game server on a free loopback port for the life of a `with` block; `origin` is its base URL."""

    def __init__(self, server, data_dir, token=DEFAULT_TOKEN, start_seconds=10.0):
        self.server = server
        self.data_dir = data_dir
        self.token = token
        self.start_seconds = start_seconds
        self.process = None
        self.origin = None

    def __enter__(self):
        os.makedirs(self.data_dir, exist_ok=True)
        feedback = os.path.join(self.data_dir, "gameserver-feedback.jsonl")
        self.process = subprocess.Popen(
            [self.server, "--port", "0", "--feedback-file", feedback],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self._first_line()
        match = LISTENING.search(line)
        if not match:
            self._stop()
            raise RuntimeError("the game server did not start: " + (line.strip() or "no output"))
        self.origin = match.group(1)
        write_settings(self.data_dir, self.origin, self.token)
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _first_line(self):
        ready, _, _ = select.select([self.process.stdout], [], [], self.start_seconds)
        if ready:
            line = self.process.stdout.readline()
            if line:
                return line
        try:
            self.process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            return ""
        return self.process.stderr.read()

    def _stop(self):
        if self.process is None or self.process.poll() is not None:
            return
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def write_settings(data_dir, origin, token=DEFAULT_TOKEN):
    """The data folder's network and attribution settings for a run against `origin`."""
    with open(os.path.join(data_dir, "network.json"), "w", encoding="utf-8") as f:
        json.dump({"developmentBaseUrl": origin}, f)
    with open(os.path.join(data_dir, "attribution.json"), "w", encoding="utf-8") as f:
        json.dump({"appToken": token}, f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog=__doc__.split("\n\n", 1)[1])
    parser.add_argument("--server", required=True, help="the orefall-gameserver program")
    parser.add_argument("--data-dir", required=True, help="the game's data folder (created when missing)")
    parser.add_argument("--attribution-token", default=DEFAULT_TOKEN, help="the token written to attribution.json")
    parser.add_argument("command", nargs=argparse.REMAINDER, help="the command to run (after --)")
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")
    try:
        with LocalServer(args.server, args.data_dir, args.attribution_token) as server:
            print("localserver: game server at " + server.origin, file=sys.stderr, flush=True)
            return subprocess.call(command)
    except (OSError, RuntimeError) as e:
        print("localserver: " + str(e), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
