#!/usr/bin/env python3
"""Makes the game's sound files: simple generated tones until the real sounds arrive.

Writes assets/sound/se_00.ogg ... se_47.ogg (the host's effects 0..47; 31 is a landed hit, 32 a
button click) and the music loops bgm_song.ogg (normal stages and every screen), bgm_boss.ogg
(boss stages) and bgm_open.ogg. Needs sox with Ogg Vorbis (Debian: sox, libsox-fmt-base).
Run it from anywhere:  python3 tools/make_sounds.py
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
SOUND_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sound")


def envelope(i, n, attack=0.01, release=0.5):
    """Rises over `attack` of the sound, falls over the last `release` of it."""
    t = i / n
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = min(1.0, (1.0 - t) / release) if release > 0 else 1.0
    return rise * fall


def tone(freq_at, seconds, volume=0.5, shape="sine", release=0.6, noise=0.0, seed=0):
    """Samples of a tone whose frequency follows freq_at(t), with an optional noise share."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * freq_at(t) / RATE
        if shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase)
        s = (1 - noise) * s + noise * rng.uniform(-1, 1)
        out.append(volume * envelope(i, n, release=release) * s)
    return out


def effect(n):
    """Effect n: a short sound of its own, pitch and kind varying with the number."""
    if n == 31:  # a landed hit: a thump with a crack of noise
        return tone(lambda t: 160 * math.exp(-t * 18) + 60, 0.16, 0.8, noise=0.45, release=0.9, seed=n)
    if n == 32:  # a button click: a short high blip
        return tone(lambda t: 1800, 0.05, 0.45, release=0.8)
    base = 330 * 2 ** ((n % 12) / 12) * (1 + n // 12 * 0.5)
    kind = n % 4
    if kind == 0:  # blip
        return tone(lambda t: base, 0.12, 0.45)
    if kind == 1:  # rising chirp
        return tone(lambda t: base * (1 + 3 * t), 0.2, 0.4, shape="triangle")
    if kind == 2:  # falling chirp
        return tone(lambda t: base * (1.5 - 2 * t), 0.2, 0.4, shape="square")
    return tone(lambda t: base if t < 0.08 else base * 1.5, 0.16, 0.4)  # two notes


def note_freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def melody(notes, beat, shape, volume, bass=None):
    """A loop of notes (semitones from A4, None for a rest), each one beat long, over a bass."""
    out = []
    for k, note in enumerate(notes):
        if note is None:
            out.extend([0.0] * int(RATE * beat))
            continue
        part = tone(lambda t, f=note_freq(note): f, beat, volume, shape=shape, release=0.4)
        if bass:
            low = bass[k % len(bass)]
            under = tone(lambda t, f=note_freq(low): f, beat, volume * 0.6, release=0.3)
            part = [a + b for a, b in zip(part, under)]
        out.extend(part)
    return out


def music(name):
    if name == "bgm_song":  # cheerful, C major, a walk up and down
        notes = [3, 7, 10, 15, 10, 7, 5, 8, 12, 17, 12, 8, 3, 7, 10, 7]
        return melody(notes, 0.25, "triangle", 0.3, bass=[-21, -21, -16, -16])
    if name == "bgm_boss":  # tense, A minor, faster, pulsing bass
        notes = [0, 3, 7, 3, 0, 3, 8, 3, -2, 2, 7, 2, -1, 3, 6, 3] * 2
        return melody(notes, 0.15, "square", 0.22, bass=[-24, -24, -24, -26])
    if name == "bgm_open":  # calm, slow
        notes = [3, None, 10, None, 8, None, 7, None, 5, None, 7, None, 3, None, None, None]
        return melody(notes, 0.3, "sine", 0.35, bass=[-21, -21, -23, -23])
    raise ValueError(name)


def write_ogg(samples, path):
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        wav_path = tmp.name
    try:
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            clipped = (max(-1.0, min(1.0, s)) for s in samples)
            w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in clipped))
        # Quality -1: the smallest Vorbis files, plenty for placeholder tones.
        subprocess.run(["sox", wav_path, "-C", "-1", path], check=True)
    finally:
        os.unlink(wav_path)


def main():
    os.makedirs(SOUND_DIR, exist_ok=True)
    try:
        subprocess.run(["sox", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        sys.exit("make_sounds: sox is needed (apt-get install sox libsox-fmt-base)")
    for n in range(48):
        write_ogg(effect(n), os.path.join(SOUND_DIR, "se_%02d.ogg" % n))
    for name in ("bgm_song", "bgm_boss", "bgm_open"):
        write_ogg(music(name), os.path.join(SOUND_DIR, name + ".ogg"))
    print("make_sounds: wrote 48 effects and 3 music loops to", os.path.normpath(SOUND_DIR))


if __name__ == "__main__":
    main()
