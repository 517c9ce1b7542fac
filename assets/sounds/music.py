"""The three music tracks, written in numbered notation (jianpu) over a steady beat.

Melody tokens are DEGREE[OCTAVE][:LENGTH]: degree 1-7 of the major scale (0 is a rest),
' raises and , lowers an octave, the length is in sixteenth notes (2, an eighth, when
left out). A bar has 16 sixteenths and '|' marks bar lines. Every track is rendered into a
buffer exactly as long as its bars, and whatever rings past the end (drum tails, the last
notes) wraps round to the start: the track is a loop by construction.
"""

from synth import (RATE, Noise, concat, envelope, grid, highpass, lowpass, mix_into, pluck,
                   samples, shape, tone)

SEMITONES = {1: 0, 2: 2, 3: 4, 4: 5, 5: 7, 6: 9, 7: 11}

# Accompaniment per chord, as degrees: the bass plays the root on the first beat and the
# fifth on the third, an octave below the tune; the plucked strings run up and down the
# arpeggio. Only pentatonic tones, so nothing clashes with the melody.
CHORDS = {
    "1": ("1", "5", "1 3 5 1'"),
    "6": ("6,", "3", "6, 1 3 6"),
    "2": ("2", "6", "2 5 6 2'"),
    "5": ("5,", "2", "5, 2 3 5"),
}

TRACKS = {
    # Main menu: an easy walk home through the lantern-lit street.
    "uistartGameBtn.mp3": {
        "bpm": 100, "root": 293.66, "lead": "flute",
        "sections": {
            "A": "3:4 5:4 6:4 1':4 | 6 5 3:4 5:8 | 2:4 3:4 5:4 6 5 | 3:12 0:4",
            "A2": "3:4 5:4 6:4 1':4 | 2' 1' 6:4 5:8 | 3:4 5 6 5:4 3 2 | 1:12 0:4",
            "B": "6:4 1':4 2':6 3' | 2':4 1':4 6:8 | 5:4 6:4 1':4 6 5 | 3:8 5:4 6:4",
            "A3": "1':4 6:4 5:4 3:4 | 5 6 5 3 2:8 | 3:4 5:4 2 3 2 1 | 1:12 0:4",
        },
        "chords": {"A": "1 6 2 1", "A2": "1 1 5 1", "B": "6 2 1 6", "A3": "1 5 5 1"},
        "form": "A A2 B A3",
        "arp": 2,
        "drums": {
            "drum": ["x.......x.....x.", "x.......x...x.x."],
            "block": ["....x.......x...", "....x.......x..x"],
            "cymbal": ["x...............", "................"],
        },
    },
    # A run: brisk and bright, the road home at full speed.
    "backmainMenu.mp3": {
        "bpm": 126, "root": 392.0, "lead": "flute",
        "sections": {
            "A": "5 6 1' 6 5:4 3:4 | 5 3 2 1 2:8 | 3 5 6 5 3 2 1:4 | 2 3 5:4 3:8",
            "B": "6 6 1':4 6 5 3:4 | 5:4 6 5 3:8 | 2 3 5 6 1':4 6:4 | 5:12 0:4",
            "C": "1' 2' 3':4 2' 1' 6:4 | 1' 6 5:4 6:8 | 3 5 6 1' 2' 1' 6:4 | 5:4 3:4 2:4 1:4",
            "A2": "5 6 1' 6 5:4 3:4 | 5 3 2 1 2:8 | 3 5 6 5 3 2 1:4 | 2 3 2 1 1:4 0:4",
        },
        "chords": {"A": "1 5 6 1", "B": "6 1 2 5", "C": "1 6 2 1", "A2": "1 5 6 1"},
        "form": "A B A C B A2",
        "arp": 2,
        "drums": {
            "drum": ["x.....x.x...x...", "x.....x.x...x.x."],
            "block": ["..x...x...x...x.", "..x...x...x...x."],
            "clap": ["....x.......x...", "....x.......x..."],
            "cymbal": ["x...............", "................", "................",
                       "................"],
        },
    },
    # Sprint: the reed horn takes the tune and the drums double up.
    "roleFly.mp3": {
        "bpm": 150, "root": 440.0, "lead": "reed",
        "sections": {
            "A": "1':1 6:1 5 6 1' 2':4 1' 6 | 5 6 5 3 5:8 | 6 1' 6 5 3 5 6:4 | 1' 6 5 3 2:8",
            "B": "3 5 3 2 1:4 2:4 | 3 5 6 1' 6:8 | 5:1 6:1 5:1 3:1 2 3 5:4 6:4 | 5:12 0:4",
            "C": "6:4 1':4 2' 3' 2':4 | 1' 2' 1' 6 5:8 | 3 5 6 1' 6 5 3:4 | 2 3 2 1 1:8",
        },
        "chords": {"A": "1 1 6 5", "B": "1 6 2 5", "C": "6 1 6 1"},
        "form": "A B A C A B",
        "arp": 1,
        "drums": {
            "drum": ["x...x...x...x...", "x...x...x...x.x."],
            "block": ["..x...x...x...x.", "..x...x...x..xx."],
            "clap": ["....x.......x...", "....x.......x..."],
            "hat": ["x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x."],
            "cymbal": ["x...............", "................"],
        },
    },
}


def freq_of(token, root):
    """Frequency of a degree token such as 5, 1' or 6, (without its length)."""
    degree = int(token[0])
    octave = token.count("'") - token.count(",")
    semis = SEMITONES[degree] + 12 * octave
    return grid(root * 2.0 ** (semis / 12.0))


def parse_melody(text):
    """[(degree token or None for a rest, start, length)] in sixteenths; checks the bars."""
    notes = []
    pos = 0
    for bar_no, bar in enumerate(text.split("|")):
        bar_start = pos
        for tok in bar.split():
            deg, _, length = tok.partition(":")
            n = int(length) if length else 2
            notes.append((None if deg == "0" else deg, pos, n))
            pos += n
        if pos - bar_start != 16:
            raise ValueError("bar %d of %r has %d sixteenths" % (bar_no + 1, text, pos - bar_start))
    return notes


class Instruments:
    """Renders and caches each distinct note once; tracks reuse them many times."""

    def __init__(self, step):
        self.step = step
        self.cache = {}

    def get(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]

    def flute(self, f, steps):
        length = steps * self.step
        n = samples(length)

        def make():
            body = tone(f, length, ((1, 1.0), (2, 0.22), (3, 0.08)), vibrato=(5.5, 0.12))
            breath = lowpass(highpass(Noise(int(f)).white(n), 1500), 5000)
            mix_into(body, breath, g=0.04)
            return shape(body, envelope(n, 0.025, 0.0, max(0.25, length), 0.05))
        return self.get(("flute", f, steps), make)

    def reed(self, f, steps):
        length = steps * self.step
        n = samples(length)

        def make():
            harm = ((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.18), (6, 0.1))
            body = lowpass(tone(f, length, harm, vibrato=(6.0, 0.18)), 3500)
            return shape(body, envelope(n, 0.015, 0.0, max(0.3, length * 1.5), 0.04))
        return self.get(("reed", f, steps), make)

    def string(self, f):
        def make():
            s = pluck(f, 0.6, seed=int(f * 10), brightness=0.55, decay=0.995)
            return shape(s, envelope(len(s), 0.001, 0.0, 0.3, 0.1))
        return self.get(("string", f), make)

    def bass(self, f, steps):
        length = steps * self.step

        def make():
            n = samples(length)
            body = tone(f, length, ((1, 1.0), (2, 0.35), (3, 0.1)))
            return shape(body, envelope(n, 0.004, 0.02, 0.25, 0.04))
        return self.get(("bass", f, steps), make)

    def drum(self):
        def make():
            body = tone(150, 0.45, ((1, 1.0), (1.6, 0.2)), freq_end=55)
            hit = lowpass(Noise(7).white(samples(0.45)), 900)
            mix_into(body, hit, g=0.3)
            return shape(body, envelope(len(body), 0.001, 0.0, 0.12, 0.05))
        return self.get("drum", make)

    def block(self):
        def make():
            body = tone(1250, 0.08, ((1, 1.0), (2.7, 0.25)))
            return shape(body, envelope(len(body), 0.001, 0.0, 0.018, 0.01))
        return self.get("block", make)

    def clap(self):
        def make():
            n = samples(0.18)
            body = lowpass(highpass(Noise(9).white(n), 900), 6000)
            return shape(body, envelope(n, 0.002, 0.0, 0.04, 0.02))
        return self.get("clap", make)

    def hat(self):
        def make():
            n = samples(0.06)
            body = highpass(Noise(13).white(n), 6000)
            return shape(body, envelope(n, 0.001, 0.0, 0.012, 0.01))
        return self.get("hat", make)

    def cymbal(self):
        def make():
            n = samples(1.2)
            body = highpass(Noise(17).white(n), 3000)
            return shape(body, envelope(n, 0.002, 0.0, 0.3, 0.2))
        return self.get("cymbal", make)


# Balance and stereo position (pan -1 left .. 1 right) of each part.
PARTS = {
    "lead": (0.42, 0.0),
    "echo left": (0.1, -0.7),
    "echo right": (0.06, 0.7),
    "string": (0.22, -0.35),
    "bass": (0.36, 0.0),
    "drum": (0.55, 0.0),
    "block": (0.16, 0.4),
    "clap": (0.12, -0.15),
    "hat": (0.05, 0.3),
    "cymbal": (0.06, 0.25),
}


def place(left, right, buf, at, part):
    level, pan = PARTS[part]
    mix_into(left, buf, at, g=level * (1.0 - max(0.0, pan)), wrap=True)
    mix_into(right, buf, at, g=level * (1.0 + min(0.0, pan)), wrap=True)


def render(path):
    t = TRACKS[path]
    # A sixteenth note in samples, whole so that every bar lands on an exact sample.
    step_samples = RATE * 60 * 4 // (t["bpm"] * 16)
    if step_samples * t["bpm"] * 16 != RATE * 60 * 4:
        raise ValueError("%s: %d bpm does not give whole-sample sixteenths" % (path, t["bpm"]))
    inst = Instruments(step_samples / RATE)
    form = t["form"].split()
    melody = []
    for k, name in enumerate(form):
        melody += [(d, p + 64 * k, n) for d, p, n in parse_melody(t["sections"][name])]
    chords = concat(*[t["chords"][s].split() for s in form])
    bars = len(chords)
    if bars != 4 * len(form):
        raise ValueError("%s: every section needs four chords" % path)
    total = bars * 16 * step_samples
    left = [0.0] * total
    right = [0.0] * total
    root = t["root"]

    for deg, pos, n in melody:
        if deg is not None:
            f = freq_of(deg, root)
            buf = inst.flute(f, n) if t["lead"] == "flute" else inst.reed(f, n)
            place(left, right, buf, pos * step_samples, "lead")
            # A ping-pong echo three and six sixteenths later gives the tune some room.
            place(left, right, buf, (pos + 3) * step_samples, "echo left")
            place(left, right, buf, (pos + 6) * step_samples, "echo right")

    for bar, chord in enumerate(chords):
        bass_root, bass_fifth, arpeggio = CHORDS[chord]
        tones = [freq_of(tok, root / 2) for tok in arpeggio.split()]
        at = bar * 16 * step_samples
        place(left, right, inst.bass(freq_of(bass_root, root / 4), 6), at, "bass")
        place(left, right, inst.bass(freq_of(bass_fifth, root / 4), 6), at + 8 * step_samples,
              "bass")
        cycle = tones + tones[-2:0:-1]
        for k, i in enumerate(range(0, 16, t["arp"])):
            place(left, right, inst.string(cycle[k % len(cycle)] * 2), at + i * step_samples,
                  "string")

    for part, patterns in t["drums"].items():
        sound = getattr(inst, part)()
        for bar in range(bars):
            pattern = patterns[bar % len(patterns)]
            for i, c in enumerate(pattern):
                if c == "x":
                    place(left, right, sound, (bar * 16 + i) * step_samples, part)
    return [left, right]
