#!/usr/bin/env python3
"""Synthesises the game's sound effects as 16-bit mono WAV files (standard library only).

Every clip is built from a few tones with soft envelopes, so the game ships no recorded audio.
Usage: make_sounds.py --out DIR
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 44100


def envelope(t, length, attack=0.005, release=0.08):
    """Quick attack, smooth release, so clips never click at their ends."""
    if t < attack:
        return t / attack
    left = length - t
    if left < release:
        return max(0.0, left / release)
    return 1.0


def tone(freq, length, volume=0.5, shape="sine", slide=0.0, attack=0.005, release=0.08, vibrato=0.0):
    """A tone whose frequency slides by `slide` Hz over its length."""
    out = []
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        f = freq + slide * (t / length) + vibrato * math.sin(2 * math.pi * 6 * t) * freq * 0.02
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft square: a few odd harmonics
            v = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
            v *= 0.8
        out.append(v * volume * envelope(t, length, attack, release))
    return out


def noise(length, volume=0.4, seed=1, lowpass=0.2, release=0.1):
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last += lowpass * (rng.uniform(-1, 1) - last)
        out.append(last * volume * envelope(t, length, 0.002, release) * (1 - t / length))
    return out


def mix(*parts):
    """Parts are (start seconds, samples)."""
    end = max(int(start * RATE) + len(s) for start, s in parts)
    out = [0.0] * end
    for start, s in parts:
        o = int(start * RATE)
        for i, v in enumerate(s):
            out[o + i] += v
    return out


def arpeggio(freqs, step, length, **kw):
    return mix(*[(i * step, tone(f, length, **kw)) for i, f in enumerate(freqs)])


def note(name):
    """'C5' -> Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + (int(name[-1]) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def clips():
    n = note
    return {
        "click": mix((0, tone(1400, 0.04, 0.45, "triangle", -500, release=0.03))),
        "pickup": tone(n("E5"), 0.12, 0.4, "triangle", 500, release=0.05),
        "merge": mix((0, arpeggio([n("C5"), n("E5"), n("G5"), n("C6")], 0.06, 0.22, volume=0.32, shape="triangle")),
                     (0.18, tone(n("E6"), 0.35, 0.18, "sine", release=0.3, vibrato=1))),
        "buy": mix((0, tone(n("B5"), 0.09, 0.35, "square", release=0.03)),
                   (0.08, tone(n("E6"), 0.3, 0.35, "square", release=0.25))),
        "move": mix((0, noise(0.16, 0.3, seed=3, lowpass=0.08)), (0, tone(300, 0.14, 0.15, "sine", 200))),
        "message": mix((0, tone(n("A5"), 0.18, 0.3, "sine", release=0.12)),
                       (0.12, tone(n("D6"), 0.3, 0.3, "sine", release=0.25))),
        "new_cat": mix((0, tone(700, 0.32, 0.3, "triangle", 350, attack=0.03, release=0.15, vibrato=1.5)),
                       (0.3, arpeggio([n("G5"), n("C6"), n("E6")], 0.07, 0.2, volume=0.25))),
        "balloon": mix((0, noise(0.09, 0.7, seed=7, lowpass=0.6, release=0.05)),
                       (0, tone(180, 0.08, 0.3, "sine", -100))),
        "sell": mix((0, tone(n("E6"), 0.1, 0.3, "square", release=0.04)),
                    (0.09, tone(n("C6"), 0.1, 0.3, "square", release=0.04)),
                    (0.18, tone(n("G5"), 0.35, 0.3, "triangle", release=0.3))),
        "lottery": mix(*[(i * 0.07, tone(n("C6") * (1 + 0.06 * (i % 4)), 0.05, 0.3, "triangle", release=0.03))
                         for i in range(14)]),
        "win": mix((0, arpeggio([n("C5"), n("E5"), n("G5")], 0.12, 0.16, volume=0.3, shape="square")),
                   (0.36, tone(n("C6"), 0.6, 0.3, "square", release=0.4, vibrato=1)),
                   (0.36, tone(n("E5"), 0.6, 0.18, "triangle", release=0.4))),
    }


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.9 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(v * scale * 32767)) for v in samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, samples in clips().items():
        write(os.path.join(args.out, name + ".wav"), samples)


if __name__ == "__main__":
    main()
