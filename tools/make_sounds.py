#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program's two sounds, Zoum.wav and Bip.wav, with the standard library only.

Usage: tools/make_sounds.py [output folder]   (default: src/ui_services/ui/sounds)
The output is deterministic, so running it again leaves the committed files unchanged.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(i, count, attack, release):
    """Linear fade in and out so that neither sound starts or ends with a click."""
    return min(1.0, i / attack, (count - 1 - i) / release)


def zoum():
    """A short descending whoosh: a sweep from 1400 Hz down to 180 Hz with a little noise."""
    duration = 0.3
    count = int(RATE * duration)
    phase = 0.0
    noise = 12345
    samples = []
    for i in range(count):
        t = i / count
        frequency = 180.0 + 1220.0 * (1.0 - t) ** 2
        phase += 2.0 * math.pi * frequency / RATE
        noise = (noise * 1103515245 + 12345) & 0x7FFFFFFF  # fixed-seed generator: reproducible
        hiss = (noise / 0x3FFFFFFF - 1.0) * 0.15 * (1.0 - t)
        value = (math.sin(phase) * 0.6 + hiss) * envelope(i, count, RATE * 0.01, RATE * 0.08)
        samples.append(value)
    return samples


def bip():
    """A short beep: 0.1 s at 1000 Hz."""
    duration = 0.1
    count = int(RATE * duration)
    return [math.sin(2.0 * math.pi * 1000.0 * i / RATE) * 0.5
            * envelope(i, count, RATE * 0.005, RATE * 0.02) for i in range(count)]


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
        out.writeframes(frames)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src", "ui_services", "ui", "sounds")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "Zoum.wav"), zoum())
    write(os.path.join(folder, "Bip.wav"), bip())


if __name__ == "__main__":
    main()
