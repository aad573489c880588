#!/usr/bin/env python3
"""Makes the game's sound files, reproducibly: the same bytes on every run.

Writes assets/sound/se_00.ogg ... se_47.ogg (the host's effects 0..47; 31 is a landed hit, 32 a
button click), levelled to one loudness, and three music loops: bgm_song.ogg (normal stages and
every screen), bgm_boss.ogg (boss stages) and bgm_open.ogg (the opening screen). Each loop is a
short piece in sections over a chord progression, with a melody, a bass line, soft chords and
drums; notes that ring past the end are folded back onto the start, so the loop has no seam.
Needs sox with Ogg Vorbis (Debian: sox, libsox-fmt-base).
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
PEAK = 0.89  # -1 dBFS: nothing clips after the encoder
EFFECT_RMS = 0.16  # about -16 dBFS, the same for every effect
MUSIC_RMS = 0.12  # music sits under the effects


# --- waveforms ----------------------------------------------------------------------------------


def oscillator(shape, phase):
    if shape == "square":
        return 0.5 if math.sin(phase) >= 0 else -0.5
    if shape == "triangle":
        return 2 / math.pi * math.asin(math.sin(phase))
    if shape == "saw":
        return ((phase / math.pi) % 2.0) - 1.0
    return math.sin(phase)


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
        phase += 2 * math.pi * freq_at(i / RATE) / RATE
        s = (1 - noise) * oscillator(shape, phase) + noise * rng.uniform(-1, 1)
        out.append(volume * envelope(i, n, release=release) * s)
    return out


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def level(samples, target_rms):
    """Scaled to the target loudness, then down again if that would pass the peak."""
    gain = target_rms / max(rms(samples), 1e-9)
    peak = max(abs(s) for s in samples) * gain
    if peak > PEAK:
        gain *= PEAK / peak
    return [s * gain for s in samples]


# --- effects ------------------------------------------------------------------------------------


def effect(n):
    """Effect n: a short sound of its own, pitch and kind varying with the number."""
    if n == 31:  # a landed hit: a thump with a crack of noise
        return tone(lambda t: 160 * math.exp(-t * 18) + 60, 0.16, 0.8, noise=0.45, release=0.9,
                    seed=n)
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


# --- music --------------------------------------------------------------------------------------

# Chords as semitones above the key's tonic, by roman numeral.
MAJOR = {"I": (0, 4, 7), "ii": (2, 5, 9), "iii": (4, 7, 11), "IV": (5, 9, 12),
         "V": (7, 11, 14), "vi": (9, 12, 16)}
MINOR = {"i": (0, 3, 7), "iv": (5, 8, 12), "v": (7, 10, 14), "V": (7, 11, 14),
         "VI": (8, 12, 15), "VII": (10, 14, 17), "III": (3, 7, 10)}
MAJOR_SCALE = (0, 2, 4, 5, 7, 9, 11)
MINOR_SCALE = (0, 2, 3, 5, 7, 8, 10)


class Piece:
    """A loop of whole bars; every note is mixed in at its place, wrapping past the end."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.beats_per_bar = beats_per_bar
        self.length = int(round(RATE * self.beat * beats_per_bar * bars))
        self.samples = [0.0] * self.length

    def add(self, at_beat, samples):
        start = int(round(at_beat * self.beat * RATE))
        for k, s in enumerate(samples):
            self.samples[(start + k) % self.length] += s

    def note(self, at_beat, beats, midi, volume, shape="triangle", release=0.5, attack=0.02):
        freq = 440.0 * 2 ** ((midi - 69) / 12)
        n = int(RATE * self.beat * beats)
        step = 2 * math.pi * freq / RATE
        self.add(at_beat, [volume * envelope(i, n, attack, release) * oscillator(shape, i * step)
                           for i in range(n)])

    def kick(self, at_beat, volume=0.55):
        n = int(RATE * 0.18)
        phase, out = 0.0, []
        for i in range(n):
            t = i / RATE
            phase += 2 * math.pi * (50 + 110 * math.exp(-t * 30)) / RATE
            out.append(volume * math.exp(-t * 16) * math.sin(phase))
        self.add(at_beat, out)

    def hat(self, at_beat, rng, volume=0.12):
        n = int(RATE * 0.05)
        self.add(at_beat, [volume * math.exp(-i / n * 6) * rng.uniform(-1, 1) for i in range(n)])

    def snare(self, at_beat, rng, volume=0.22):
        n = int(RATE * 0.14)
        self.add(at_beat, [volume * math.exp(-i / n * 5) *
                           (0.7 * rng.uniform(-1, 1) + 0.3 * math.sin(i * 2 * math.pi * 190 / RATE))
                           for i in range(n)])


def melody_line(rng, chord, scale, tonic, previous, rhythm):
    """Notes of one bar: chord tones on the strong beats, steps of the scale between, each near
    the one before so the tune moves by small steps with the odd leap."""
    notes = []
    for k, length in enumerate(rhythm):
        on_beat = sum(rhythm[:k]) % 2 == 0
        pool = chord if on_beat else scale
        candidates = [tonic + 12 + p + octave for p in pool for octave in (-12, 0, 12)]
        candidates = [m for m in candidates if tonic + 7 <= m <= tonic + 31]
        candidates.sort(key=lambda m: abs(m - previous) + rng.random() * 3)
        previous = candidates[0] if rng.random() < 0.8 else candidates[min(2, len(candidates) - 1)]
        notes.append((length, previous))
    return notes, previous


def compose(song):
    """song: bpm, tonic (MIDI), chords table, scale, sections (each a list of chord names, one
    a bar), rhythms (one bar each, beat lengths), melody and bass shapes, drum pattern."""
    rng = random.Random(song["seed"])
    bars = sum(len(section) for section in song["sections"])
    piece = Piece(song["bpm"], bars)
    tonic, previous, bar = song["tonic"], song["tonic"] + 19, 0
    motifs = {}
    for s, section in enumerate(song["sections"]):
        label = song["labels"][s]
        for b, name in enumerate(section):
            chord = song["chords"][name]
            start = bar * piece.beats_per_bar
            # A section heard again repeats its tune; a new one makes its own.
            key = (label, b, name)
            if key not in motifs:
                rhythm = song["rhythms"][(s + b) % len(song["rhythms"])]
                motifs[key], previous = melody_line(rng, chord, song["scale"], tonic, previous,
                                                    rhythm)
            at = start
            for length, midi in motifs[key]:
                if midi is not None:
                    piece.note(at, length * 0.9, midi, song["lead_volume"], song["lead"], 0.4)
                at += length
            # Bass: the root, its fifth, the root an octave up, walking into the next bar.
            root = tonic - 24 + chord[0]
            for beat, step in enumerate(song["bass_steps"]):
                piece.note(start + beat, 0.9, root + step, song["bass_volume"], "triangle", 0.3)
            # Soft chords, held over the bar.
            for p in chord:
                piece.note(start, piece.beats_per_bar, tonic - 12 + p, song["pad_volume"], "sine",
                           0.3, attack=0.15)
            if song["drums"] and not (label == "B" and b == 0):
                for beat in range(piece.beats_per_bar):
                    if beat % 2 == 0:
                        piece.kick(start + beat)
                    else:
                        piece.snare(start + beat, rng)
                    for half in (0, 0.5):
                        piece.hat(start + beat + half, rng)
            bar += 1
    return piece.samples


SONGS = {
    # Normal stages: bright, C major, sections A A' B A with a turn to the relative minor.
    "bgm_song": dict(
        seed=11, bpm=112, tonic=60, chords=MAJOR, scale=MAJOR_SCALE, drums=True,
        labels=["A", "A", "B", "A", "C"],
        sections=[["I", "V", "vi", "IV"] * 2, ["I", "V", "vi", "IV", "I", "V", "IV", "V"],
                  ["vi", "iii", "IV", "I", "ii", "V", "iii", "V"], ["I", "V", "vi", "IV"] * 2,
                  ["IV", "V", "I", "I"]],
        rhythms=[[1, 1, 0.5, 0.5, 1], [0.5, 0.5, 1, 1, 1], [1.5, 0.5, 1, 1], [1, 0.5, 0.5, 2]],
        bass_steps=[0, 7, 12, 7], lead="triangle", lead_volume=0.30, bass_volume=0.32,
        pad_volume=0.06),
    # Boss stages: driving, A minor, faster, with a darker middle section.
    "bgm_boss": dict(
        seed=23, bpm=144, tonic=57, chords=MINOR, scale=MINOR_SCALE, drums=True,
        labels=["A", "A", "B", "C", "A"],
        sections=[["i", "VI", "VII", "i"] * 2, ["i", "VI", "VII", "i", "i", "VI", "VII", "V"],
                  ["iv", "v", "i", "i", "iv", "VI", "V", "V"],
                  ["VI", "VII", "III", "VI", "iv", "v", "V", "V"], ["i", "VI", "VII", "i"] * 2],
        rhythms=[[0.5, 0.5, 0.5, 0.5, 1, 1], [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1]],
        bass_steps=[0, 0, 12, 7], lead="square", lead_volume=0.20, bass_volume=0.36,
        pad_volume=0.05),
    # The opening screen: calm, F major, no drums, a slower second theme.
    "bgm_open": dict(
        seed=5, bpm=84, tonic=65, chords=MAJOR, scale=MAJOR_SCALE, drums=False,
        labels=["A", "B", "A", "C"],
        sections=[["I", "vi", "IV", "V"] * 2, ["IV", "I", "ii", "V", "IV", "I", "ii", "V"],
                  ["I", "vi", "IV", "V"] * 2, ["vi", "IV", "V", "I"]],
        rhythms=[[2, 1, 1], [1, 1, 2], [1.5, 0.5, 2], [3, 1]],
        bass_steps=[0, 7, 12, 7], lead="sine", lead_volume=0.34, bass_volume=0.28,
        pad_volume=0.08),
}


# --- files --------------------------------------------------------------------------------------


def write_ogg(samples, path):
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        wav_path = tmp.name
    try:
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            clipped = (max(-1.0, min(1.0, s)) for s in samples)
            w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in clipped))
        # -R: a fixed stream serial, so a second run writes the same bytes. Quality 1 keeps the
        # music clean at a few hundred kilobytes a track.
        quality = "1" if os.path.basename(path).startswith("bgm") else "-1"
        subprocess.run(["sox", "-R", wav_path, "-C", quality, path], check=True)
    finally:
        os.unlink(wav_path)


def main():
    os.makedirs(SOUND_DIR, exist_ok=True)
    try:
        subprocess.run(["sox", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        sys.exit("make_sounds: sox is needed (apt-get install sox libsox-fmt-base)")
    for n in range(48):
        write_ogg(level(effect(n), EFFECT_RMS), os.path.join(SOUND_DIR, "se_%02d.ogg" % n))
    for name, song in SONGS.items():
        samples = level(compose(song), MUSIC_RMS)
        write_ogg(samples, os.path.join(SOUND_DIR, name + ".ogg"))
        print(f"make_sounds: {name}.ogg, {len(samples) / RATE:.1f} s")
    print("make_sounds: wrote 48 effects and 3 music loops to", os.path.normpath(SOUND_DIR))


if __name__ == "__main__":
    main()
