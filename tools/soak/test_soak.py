#!/usr/bin/env python3
"""Checks of the soak run's loss detector over small stores written the way the game writes them."""

import json
import os
import shutil
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402


def grid(*units):
    cells = {"0_1,1": None}
    for i, (utype, skey) in enumerate(units):
        cells["0_2,%d" % i] = {"UType": utype, "SKey": skey, "IsDestroyed": False, "CX": 0, "CY": 2, "CZ": i}
    return cells


def records(chapter=0, level=0, segment=0, gold="110", gems="0", units=((5, "Miner_Lv01"),), extra=None):
    rows = {
        "InGameRepo": {"Main": {"CurrentChapter": chapter, "CurrentLv": level, "CurrentSegment": segment}},
        "CurrencyRepo": {"GoldCoins": gold, "Gems": gems, "PiggyGems": "0"},
        "SceneGridRepo": grid(*units),
    }
    rows = {key: json.dumps(value) for key, value in rows.items()}
    rows.update(extra or {})
    return rows


class LossDetector(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="soak-test-")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def store(self, rows, keep_open=False):
        path = os.path.join(self.folder, soak.STORE)
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
        connection = sqlite3.connect(path)
        connection.execute("PRAGMA journal_mode=WAL")
        connection.execute("PRAGMA wal_autocheckpoint=0")
        connection.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
        connection.executemany("INSERT INTO prefs VALUES (?, ?)", rows.items())
        connection.commit()
        if keep_open:
            return connection  # the commits stay in the journal, as a killed game leaves them
        connection.close()
        return soak.Snapshot(self.folder)

    def test_each_kind_of_loss_is_named_and_gains_are_not(self):
        before_rows = records(chapter=0, level=1, segment=2, gold="1.5K", gems="12",
                              units=((5, "Miner_Lv02"), (5, "Miner_Lv01"), (7, "Barrel_Green_1x1")))
        cases = [
            ("nothing changed", {}, []),
            ("gold and gems grew, the same amount in another unit", dict(gold="1.6K", gems="13"), []),
            ("1500 is 1.5K", dict(gold="1500"), []),
            ("a later segment", dict(segment=3), []),
            ("a later level, segment 0", dict(level=2, segment=0), []),
            ("an extra ore and miner", dict(units=((5, "Miner_Lv02"), (5, "Miner_Lv01"), (5, "Miner_Lv01"),
                                                   (7, "Barrel_Green_1x1"), (201, "Ore_Copper_1x1"))), []),
            ("an earlier segment", dict(segment=1), ["position chapter 0 level 2 segment 2"]),
            ("less gold", dict(gold="1499"), ["GoldCoins went from 1.5K to 1499"]),
            ("gems gone", dict(gems="0"), ["Gems went from 12 to 0"]),
            ("gold unreadable", dict(gold="NaN"), ["GoldCoins went from 1.5K to NaN"]),
            ("a barrel gone", dict(units=((5, "Miner_Lv02"), (5, "Miner_Lv01"))),
             ["1 barrel Barrel_Green_1x1 on the grid, 0 after the restart"]),
            ("a record kept aside", dict(extra={"CurrencyRepo.corrupt.1798434926": "{}"}),
             ["the restart kept a record aside: CurrencyRepo.corrupt.1798434926"]),
        ]
        before = self.store(before_rows)
        for name, after_fields, expected in cases:
            fields = dict(chapter=0, level=1, segment=2, gold="1.5K", gems="12",
                          units=((5, "Miner_Lv02"), (5, "Miner_Lv01"), (7, "Barrel_Green_1x1")))
            fields.update(after_fields)
            after = self.store(records(**fields))
            found = soak.losses(before, after)
            self.assertEqual(len(found), len(expected), "%s: %s" % (name, found))
            for want, got in zip(expected, found):
                self.assertIn(want, got, name)

    def test_the_commits_a_kill_leaves_in_the_journal_are_read_and_left_in_place(self):
        connection = self.store(records(gold="777"), keep_open=True)
        wal = os.path.join(self.folder, soak.STORE + "-wal")
        size = os.path.getsize(wal)
        self.assertGreater(size, 0)
        snapshot = soak.Snapshot(self.folder)
        self.assertIsNone(snapshot.error)
        self.assertEqual(snapshot.currency("GoldCoins"), "777")
        self.assertEqual(os.path.getsize(wal), size)  # the reader did not checkpoint the game's journal
        connection.close()

    def test_a_position_reached_past_the_write_back_delay_must_be_in_the_store(self):
        log = os.path.join(self.folder, "run.log")
        with open(log, "w") as f:
            f.write("[info] [Player] reached chapter 0 level 1 segment 0 at frame 6\n"
                    "[info] [Player] reached chapter 0 level 1 segment 1 at frame 12600\n"
                    "[info] [Player] frame 12612: dig at (10, 20)\n"
                    "[info] [Player] frame 14500: merge at (10, 20)\n")
        reached, last = soak.progress_in(log)
        self.assertEqual(reached[-1], ((0, 0, 1), 12600))
        self.assertEqual(last, 14500)
        stale = self.store(records(segment=0))
        self.assertEqual(soak.unsaved(reached, 12600 + soak.WRITE_BACK_FRAMES, stale), [])  # within the delay
        found = soak.unsaved(reached, last, stale)
        self.assertEqual(len(found), 1)
        self.assertIn("reached chapter 0 level 1 segment 1 at frame 12600", found[0])
        self.assertEqual(soak.unsaved(reached, last, self.store(records(segment=1))), [])
        self.assertEqual(soak.unsaved(reached, last, self.store(records(level=1))), [])

    def test_a_store_killed_before_it_was_made_is_empty_not_lost(self):
        path = os.path.join(self.folder, soak.STORE)
        open(path, "wb").close()
        empty = soak.Snapshot(self.folder)
        self.assertIsNone(empty.error)
        self.assertEqual(empty.rows, {})
        self.assertEqual(soak.losses(empty, self.store(records())), [])

    def test_a_store_that_does_not_open_is_a_loss(self):
        before = self.store(records())
        with open(os.path.join(self.folder, soak.STORE), "wb") as f:
            f.write(b"not a database at all" * 100)
        after = soak.Snapshot(self.folder)
        self.assertIsNotNone(after.error)
        self.assertTrue(any("does not open" in line or "fails its check" in line
                            for line in soak.losses(before, after)))


if __name__ == "__main__":
    unittest.main()
