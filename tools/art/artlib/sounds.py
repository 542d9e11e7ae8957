"""Sound effects and the background music, synthesized with sox.

Every effect is a few tones and noises shaped by fades and mixed, then
brought to one loudness: its RMS level moved to TARGET_RMS, unless that
would push its peak above PEAK_CEILING (then the peak decides). `levels()`
measures what came out, for the notes.
"""
import os
import re
import shutil
import subprocess
import tempfile

RATE = 22050
TARGET_RMS = -16.0  # dBFS
PEAK_CEILING = -1.0  # dBFS
MUSIC_RMS = -22.0  # the music sits under the effects

NOTE = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.00, "A4": 440.00, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.25, "F5": 698.46, "G5": 783.99, "A5": 880.00, "B5": 987.77,
        "C6": 1046.50, "D6": 1174.66, "E6": 1318.51, "G6": 1567.98, "A3": 220.00, "C3": 130.81, "G3": 196.00,
        "E3": 164.81, "F3": 174.61, "D3": 146.83, "A2": 110.00, "F2": 87.31, "G2": 98.00, "C2": 65.41}


def sox(*args):
    # Repeatable (fixed seeds for noise) and undithered: the same recipe gives the same file.
    subprocess.run(["sox", "-R", "-D", *map(str, args)], check=True, stderr=subprocess.PIPE)


class Synth:
    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def path(self):
        self.n += 1
        return os.path.join(self.tmp, "part%04d.wav" % self.n)

    def tone(self, freq, dur, wave="sine", attack=0.005, release=None, gain=0.0, delay=0.0):
        """One tone (freq may be "a-b" for a glide) with a quick attack and a fade to silence."""
        p = self.path()
        release = dur * 0.8 if release is None else release
        release = max(0.0, min(release, dur - attack - 0.001))  # the fades may not overlap
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, p, "synth", dur, wave, freq, "fade", "q", attack, dur, release,
            "gain", gain, "pad", delay, 0)
        return p

    def bell(self, freq, dur, gain=0.0, delay=0.0):
        """A struck chime: the tone with two quieter upper partials, all dying away."""
        parts = [self.tone(freq, dur, "sine", 0.002, dur * 0.95, gain, delay),
                 self.tone(freq * 2.0, dur * 0.7, "sine", 0.002, dur * 0.6, gain - 9, delay),
                 self.tone(freq * 3.01, dur * 0.45, "sine", 0.002, dur * 0.4, gain - 15, delay)]
        return self.mix(parts)

    def noise(self, dur, band, kind="pinknoise", gain=0.0, delay=0.0, attack=0.002, release=None):
        p = self.path()
        release = dur * 0.9 if release is None else release
        release = max(0.0, min(release, dur - attack - 0.001))
        sox("-n", "-r", RATE, "-c", 1, "-b", 16, p, "synth", dur, kind, "sinc", band, "fade", "q", attack, dur,
            release, "gain", gain, "pad", delay, 0)
        return p

    def mix(self, parts):
        if len(parts) == 1:
            return parts[0]
        p = self.path()
        sox("-m", *parts, p)
        return p

    def seq(self, parts):
        p = self.path()
        sox(*parts, p)
        return p


def effects(s):
    """The recipes, by file name below Sound/."""
    chord = lambda notes, dur, gap=0.0, gain=0.0: s.mix(
        [s.bell(NOTE[n], dur, gain, i * gap) for i, n in enumerate(notes)])
    merge_notes = {2: "C5", 3: "D5", 4: "E5", 5: "G5", 6: "A5", 7: "C6"}
    out = {
        "button.wav": lambda: s.mix([s.tone(1400, 0.05, "sine", 0.001, 0.045),
                                     s.noise(0.02, "2000-6000", gain=-8)]),
        "rotate.wav": lambda: s.mix([s.tone("420-880", 0.16, "sine", 0.01, 0.12),
                                     s.noise(0.16, "1500-5000", gain=-14, attack=0.04)]),
        "unputJewel.wav": lambda: s.tone("760-340", 0.16, "triangle", 0.004, 0.12),
        "putJewel.wav": lambda: s.mix([s.tone("200-90", 0.13, "sine", 0.001, 0.12),
                                       s.noise(0.03, "800-3000", gain=-10)]),
        "selectJewels.wav": lambda: s.tone("480-860", 0.09, "triangle", 0.003, 0.07),
        "getScore.wav": lambda: chord(["E6", "A5"], 0.35, 0.04, -3),
        "coins.wav": lambda: s.mix([s.bell(f, 0.14, -2, d) for f, d in
                                    ((2637, 0.0), (3136, 0.05), (2794, 0.1), (3520, 0.15), (3136, 0.21))]),
        "newRecord.wav": lambda: s.mix([s.bell(NOTE[n], 0.5 if i < 3 else 0.9, -1, i * 0.12) for i, n in
                                        enumerate(["C5", "E5", "G5", "C6"])] +
                                       [s.tone(NOTE["C4"], 1.2, "triangle", 0.01, 0.9, -10, 0.36)]),
        "levelUp.wav": lambda: s.mix([s.bell(NOTE[n], 0.4, -1, i * 0.07) for i, n in
                                      enumerate(["G4", "C5", "E5", "G5", "C6"])]),
        "combo1.wav": lambda: chord(["E5", "G5", "B5"], 0.45, 0.03),
        "combo2.wav": lambda: chord(["G5", "B5", "D6"], 0.5, 0.03),
        "combo3.wav": lambda: chord(["C6", "E6", "G6"], 0.6, 0.03),
        "taskRewards.wav": lambda: s.mix([s.bell(NOTE["G5"], 0.4, -1), s.bell(NOTE["C6"], 0.6, -1, 0.14)]),
        "hammers.wav": lambda: s.mix([s.noise(0.25, "200-2500", "brownnoise", 0, 0.0, 0.001, 0.22),
                                      s.tone("160-60", 0.3, "sine", 0.001, 0.28, -2),
                                      s.bell(1800, 0.2, -12, 0.01)]),
        "openGiftBox.wav": lambda: s.mix([s.tone("300-1500", 0.3, "triangle", 0.01, 0.1, -4),
                                          s.noise(0.08, "1000-5000", gain=-6, delay=0.28),
                                          chord(["C6", "E6", "G6"], 0.5, 0.05, -4)]),
        "recycled.wav": lambda: s.mix([s.noise(0.4, "400-3000", gain=-2, attack=0.05, release=0.3),
                                       s.tone("700-160", 0.4, "sine", 0.02, 0.3, -6)]),
    }
    for v, n in merge_notes.items():
        out["merge%d.wav" % v] = (lambda n=n: s.mix([s.bell(NOTE[n], 0.55), s.bell(NOTE[n] * 1.5, 0.4, -7, 0.03)]))
    # The largest jewels go off: a boom under a bright chord.
    out["merge8.wav"] = lambda: s.mix([s.noise(0.6, "60-900", "brownnoise", 0, 0.0, 0.002, 0.55),
                                       s.tone("110-40", 0.7, "sine", 0.002, 0.65, -1),
                                       chord(["C6", "E6", "G6"], 0.7, 0.02, -6)])
    return out


def stats(path):
    r = subprocess.run(["sox", path, "-n", "stats"], check=True, stderr=subprocess.PIPE, text=True).stderr
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", r).group(1))
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", r).group(1))
    length = float(re.search(r"Length s\s+([\d.]+)", r).group(1))
    return peak, rms, length


def level(src, dst, target_rms):
    peak, rms, _ = stats(src)
    gain = min(target_rms - rms, PEAK_CEILING - peak)
    sox(src, "-b", 16, dst, "gain", "%.2f" % gain)


def music(s, dst):
    """About half a minute that loops: a soft pad under a slow pentatonic arpeggio."""
    beat = 0.5
    bars = [("C3", ["C5", "E5", "G5", "A5", "G5", "E5", "D5", "E5"]),
            ("A2", ["A4", "C5", "E5", "G5", "E5", "C5", "D5", "E5"]),
            ("F2", ["A4", "C5", "F5", "A5", "G5", "F5", "D5", "C5"]),
            ("G2", ["G4", "B4", "D5", "G5", "D5", "B4", "D5", "G5"])]
    voices = []
    t = 0.0
    for rep in range(2):
        for root, notes in bars:
            length = beat * len(notes)
            voices.append(s.tone(NOTE[root], length, "sine", 0.3, 0.8, -6, t))
            voices.append(s.tone(NOTE[root] * 1.5, length, "triangle", 0.4, 0.9, -16, t))
            for i, n in enumerate(notes):
                if rep == 1 and i % 4 == 3:
                    n = notes[(i + 2) % len(notes)]
                voices.append(s.bell(NOTE[n], beat * 1.6, -8, t + i * beat))
            t += length
    mixed = s.mix(voices)
    trimmed = s.path()
    sox(mixed, trimmed, "trim", 0, t, "fade", "q", 0.05, t, 0.6)
    leveled = s.path()
    level(trimmed, leveled, MUSIC_RMS)
    sox(leveled, "-C", "96", dst)


def write_all(out_dir):
    if not shutil.which("sox"):
        raise SystemExit("sox is missing: install it (scripts/setup.sh --art)")
    os.makedirs(os.path.join(out_dir, "Sound"), exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="brillamond-sound-")
    try:
        s = Synth(tmp)
        written = []
        for name, recipe in sorted(effects(s).items()):
            raw = recipe()
            level(raw, os.path.join(out_dir, "Sound", name), TARGET_RMS)
            written.append("Sound/" + name)
        music(s, os.path.join(out_dir, "Sound", "background.mp3"))
        written.append("Sound/background.mp3")
        return written
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def levels(out_dir, names):
    rows = []
    for n in names:
        peak, rms, length = stats(os.path.join(out_dir, n))
        rows.append((n, peak, rms, length))
    return rows
