#!/usr/bin/env python3
"""Draws the game's short sounds into content/sounds/ as 16-bit mono WAV files.

    python3 tools/sounds/make_sounds.py             # every sound
    python3 tools/sounds/make_sounds.py DeskBell    # only these

Standard library only. Every sound is a few sine partials under an envelope (noise comes from
a fixed linear congruential generator), so the same script always writes byte-identical files
and a regenerated sound only shows up in a diff when its recipe changed.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "sounds"))

SOUNDS = {}


def sound(path):
    """Registers a recipe: a function returning samples in -1..1 for content/sounds/PATH.wav."""
    def register(fn):
        SOUNDS[path] = fn
        return fn
    return register


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=4.0, vibrato=0.0):
    """A bell-like note: partials (frequency ratio, level), quick attack, exponential decay."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 6 * t))
        out.append(env * sum(level * math.sin(2 * math.pi * f * ratio * t)
                             for ratio, level in partials))
    return out


def mix(*tracks, offsets=None):
    """Adds tracks together, each starting at its offset in seconds."""
    offsets = offsets or [0] * len(tracks)
    length = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for track, offset in zip(tracks, offsets):
        start = int(offset * RATE)
        for i, s in enumerate(track):
            out[start + i] += s
    return out


def noise(seconds, seed=12345):
    state = seed
    out = []
    for _ in range(int(seconds * RATE)):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        out.append(state / 0x3FFFFFFF - 1.0)
    return out


def normalise(samples, peak=0.8):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


BELL = ((1, 1.0), (2.76, 0.45), (5.4, 0.2), (8.9, 0.08))  # inharmonic, like a small bell


@sound("Sound/ButtonClick")
def button_click():
    return tone(1400, 0.05, ((1, 1.0), (2, 0.3)), attack=0.001, decay=90)


@sound("Sound/Pop")
def pop():
    n = int(0.12 * RATE)
    return [math.exp(-30 * i / RATE) * math.sin(2 * math.pi * (300 + 2400 * i / n) * i / RATE)
            for i in range(n)]


@sound("Sound/DeskBell")
def desk_bell():
    return tone(1568, 1.0, BELL, attack=0.002, decay=4.5)


@sound("Sound/SchoolBell")
def school_bell():
    # A hammer striking the bell sixteen times a second.
    strikes = [tone(880, 0.25, BELL, attack=0.001, decay=14) for _ in range(18)]
    return mix(*strikes, offsets=[k / 16 for k in range(18)])


@sound("Sound/MoneyCollect")
def money_collect():
    notes = [1319, 1568, 2093]  # E6 G6 C7
    return mix(*[tone(f, 0.3, ((1, 1.0), (3, 0.15)), decay=9) for f in notes],
               offsets=[0, 0.07, 0.14])


@sound("Sound/Confitte")
def confetti():
    crack = [s * math.exp(-40 * i / RATE) for i, s in enumerate(noise(0.15))]
    sparkle = [tone(f, 0.35, decay=10) for f in (2637, 3136, 3520, 4186)]
    return mix(crack, *sparkle, offsets=[0, 0.08, 0.16, 0.24, 0.32])


@sound("Sound/Whoosh")
def whoosh():
    raw = noise(0.5, seed=777)
    out, low = [], 0.0
    for i, s in enumerate(raw):
        t = i / len(raw)
        cut = 0.02 + 0.25 * math.sin(math.pi * t)  # a one-pole filter that opens and closes
        low += cut * (s - low)
        out.append(low * math.sin(math.pi * t))
    return out


def hum(base):
    """The principal thinking aloud: "hmm-hm", a vowel-ish tone that falls and rises."""
    first = tone(base, 0.28, ((1, 1.0), (2, 0.5), (3, 0.25)), attack=0.03, decay=3, vibrato=0.01)
    second = tone(base * 1.19, 0.22, ((1, 1.0), (2, 0.5), (3, 0.25)), attack=0.02, decay=5)
    return mix(first, second, offsets=[0, 0.3])


@sound("Voice/PrincipalBoy")
def principal_boy():
    return hum(130)


@sound("Voice/PrincipalGirl")
def principal_girl():
    return hum(220)


def write(path, samples):
    file = os.path.join(OUT, path + ".wav")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767)))
                    for s in normalise(samples))
    with wave.open(file, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print(f"{os.path.relpath(file)}: {len(samples) / RATE:.2f} s")


def main(names):
    unknown = [n for n in names if not any(p.endswith("/" + n) or p == n for p in SOUNDS)]
    if unknown:
        sys.exit("unknown sounds: " + ", ".join(unknown) + "; known: " + ", ".join(SOUNDS))
    for path, recipe in SOUNDS.items():
        if not names or path in names or path.split("/")[-1] in names:
            write(path, recipe())


if __name__ == "__main__":
    main(sys.argv[1:])
