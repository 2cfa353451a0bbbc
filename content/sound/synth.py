#!/usr/bin/env python3
"""Synthesises the game's short sounds as WAV files (mono, 16-bit, 22050 Hz) with the standard library only.

    python3 content/sound/synth.py OUT_DIR

The content build runs it and packs OUT_DIR into the DefaultPackage at Assets/MorvaneAssets/Packages/Audio/SFX/
(content/CMakeLists.txt); nothing it writes is committed. Each sound is a function of time built from sines,
a little noise and envelopes; the same script always writes the same bytes. To add a sound, add a function to
SOUNDS and name its file ("Assets/MorvaneAssets/Packages/Audio/SFX/<name>.wav") in a feedback player's "sound".
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 0.6  # headroom for several sounds mixed at once


def note(freq, start, length, decay, partials=((1, 1.0),), vibrato=0.0):
    """A struck tone: partials (multiple, weight) under an exponential decay, starting at `start` seconds."""
    def f(t):
        u = t - start
        if u < 0 or u > length:
            return 0.0
        env = math.exp(-u / decay) * min(1.0, u / 0.004)
        wobble = 1 + vibrato * math.sin(2 * math.pi * 6 * u)
        return env * sum(w * math.sin(2 * math.pi * freq * m * wobble * u) for m, w in partials)
    return f


def chirp(f0, f1, start, length, decay):
    """A tone gliding from f0 to f1 Hz over `length` seconds."""
    def f(t):
        u = t - start
        if u < 0 or u > length:
            return 0.0
        k = (f1 - f0) / length
        phase = 2 * math.pi * (f0 * u + k * u * u / 2)
        return math.exp(-u / decay) * min(1.0, u / 0.003) * math.sin(phase)
    return f


def noise(start, length, decay, seed, smooth=0.6):
    """A burst of low-passed noise (a tap, a rustle)."""
    rng = random.Random(seed)
    values = {}
    state = [0.0]

    def f(t):
        u = t - start
        if u < 0 or u > length:
            return 0.0
        i = int(u * RATE)
        if i not in values:
            state[0] = smooth * state[0] + (1 - smooth) * rng.uniform(-1, 1)
            values[i] = state[0]
        return math.exp(-u / decay) * values[i]
    return f


BELL = ((1, 1.0), (2, 0.35), (3, 0.12))
CHIME = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))


def coin():  # two quick bright notes, the second ringing
    return 0.32, [note(988, 0.0, 0.07, 0.05, BELL), note(1319, 0.06, 0.26, 0.09, BELL)]


def gem():  # a glassy three-note shimmer
    return 0.5, [note(2093, 0.0, 0.5, 0.16, CHIME, 0.003), note(2637, 0.05, 0.45, 0.15, CHIME, 0.003),
                 note(3136, 0.1, 0.4, 0.14, CHIME, 0.003)]


def prop():  # a soft pop rising in pitch
    return 0.2, [chirp(320, 880, 0.0, 0.18, 0.07), noise(0.0, 0.03, 0.01, 6, 0.3)]


def pick():  # a short wooden knock with a little lift: something in the mine taken up
    return 0.12, [noise(0.0, 0.04, 0.012, 7, 0.5), chirp(420, 620, 0.0, 0.1, 0.035)]


def chest_open():  # a rising arpeggio ending on a held note
    notes = [523, 659, 784, 1047]
    parts = [note(f, i * 0.07, 0.5 - i * 0.07, 0.06 if i < 3 else 0.18, BELL) for i, f in enumerate(notes)]
    return 0.55, parts + [noise(0.0, 0.06, 0.02, 1, 0.8)]


def chest_next():  # a short sparkle
    return 0.25, [note(1568, 0.0, 0.25, 0.06, BELL), note(2093, 0.05, 0.2, 0.08, BELL)]


def click():  # a light tap
    return 0.05, [noise(0.0, 0.05, 0.008, 3, 0.4), note(1500, 0.0, 0.05, 0.012)]


SOUNDS = {'sfx_coin': coin, 'sfx_gem': gem, 'sfx_prop': prop, 'sfx_chest_open': chest_open,
          'sfx_chest_next': chest_next, 'sfx_click': click, 'sfx_pick': pick}


def render(length, parts):
    n = int(length * RATE)
    raw = [sum(p(i / RATE) for p in parts) for i in range(n)]
    peak = max(1e-9, max(abs(v) for v in raw))
    fade = int(0.003 * RATE)
    out = bytearray()
    for i, v in enumerate(raw):
        g = min(1.0, (n - 1 - i) / fade) if fade else 1.0
        out += struct.pack('<h', int(max(-1.0, min(1.0, v / peak * PEAK * g)) * 32767))
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: synth.py OUT_DIR')
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        length, parts = make()
        with wave.open(os.path.join(out, name + '.wav'), 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(render(length, parts))


if __name__ == '__main__':
    main()
