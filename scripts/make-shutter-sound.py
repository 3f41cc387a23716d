#!/usr/bin/env python3
"""Writes resources/sounds/Camera.wav: the program's shutter sound, two short clicks of decaying
noise (mirror up, shutter down), 22050 Hz mono 16-bit, about 0.2 s. Run it to remake the file."""
import math, random, struct, sys, wave

RATE = 22050
random.seed(7)

def click(length_s, decay, gain):
    out, low = [], 0.0
    for i in range(int(RATE * length_s)):
        low = 0.55 * low + 0.45 * random.uniform(-1, 1)   # takes the hiss off the noise
        out.append(gain * low * math.exp(-i / (RATE * decay)))
    return out

samples = click(0.05, 0.008, 0.9) + [0.0] * int(RATE * 0.06) + click(0.09, 0.015, 1.0)
path = sys.argv[1] if len(sys.argv) > 1 else "resources/sounds/Camera.wav"
with wave.open(path, "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))
