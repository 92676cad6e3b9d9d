"""Sound recipes: short effects from sliding voices and music loops from note lists, written as WAV."""

import io
import math
import random
import struct
import wave

RATE = 22050
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def oscillator(kind, phase, rng):
    if kind == "sine":
        return math.sin(2 * math.pi * phase)
    if kind == "square":
        return 1.0 if phase % 1.0 < 0.5 else -1.0
    if kind == "triangle":
        p = phase % 1.0
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * (phase % 1.0) - 1
    if kind == "noise":
        return rng.uniform(-1.0, 1.0)
    raise ValueError(f"unknown wave {kind!r}")


def add_voice(samples, voice, rng):
    start = int(float(voice.get("start", 0.0)) * RATE)
    end = min(len(samples), int(float(voice["end"]) * RATE))
    f0, f1 = float(voice["from"]), float(voice.get("to", voice["from"]))
    decay, attack = float(voice.get("decay", 0.0)), max(1e-4, float(voice.get("attack", 0.005)))
    gain = float(voice.get("gain", 1.0))
    kind = voice.get("wave", "sine")
    span = max(1, end - start)
    phase = 0.0
    held = 0.0
    for i in range(start, end):
        t = (i - start) / RATE
        frequency = f0 + (f1 - f0) * (i - start) / span
        phase += frequency / RATE
        if kind == "noise":
            # Noise is held for one period of the voice's frequency, which colours it from hiss to rumble.
            if int(phase) != int(phase - frequency / RATE) or i == start:
                held = oscillator("noise", phase, rng)
            value = held
        else:
            value = oscillator(kind, phase, rng)
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        release = min(1.0, (end - i) / (0.004 * RATE))
        samples[i] += value * envelope * release * gain


def note_frequency(note):
    name, octave = note[0], int(note[-1])
    step = NOTE_STEPS[name] + (1 if "#" in note else 0) - (1 if note[1:2] == "b" else 0)
    return 440.0 * 2 ** ((step + 12 * (octave - 4)) / 12)


def track_voices(track, tempo):
    beat = 60.0 / tempo
    t = 0.0
    voices = []
    for token in track["notes"].split():
        note, _, beats = token.partition(":")
        length = float(beats or 1) * beat
        if note != "R":
            voices.append({"wave": track.get("wave", "triangle"), "from": note_frequency(note), "start": t,
                           "end": t + length * float(track.get("hold", 0.9)), "decay": track.get("decay", 2.0),
                           "attack": 0.01, "gain": track.get("gain", 1.0)})
        t += length
    return voices


def synthesise(recipe, seed):
    """WAV bytes of one recipe; seed names the recipe so its noise is the same on every build."""
    length = float(recipe["length"])
    samples = [0.0] * int(length * RATE)
    rng = random.Random(seed)
    voices = list(recipe.get("voices", []))
    for track in recipe.get("tracks", []):
        voices += track_voices(track, float(recipe.get("tempo", 120)))
    if not voices:
        raise ValueError("a recipe needs voices or tracks")
    for voice in voices:
        add_voice(samples, voice, rng)
    peak = max(1e-6, max(abs(s) for s in samples))
    volume = float(recipe.get("volume", 0.7)) / peak
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * volume)) * 32767)) for s in samples))
    return out.getvalue()
