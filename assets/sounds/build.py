#!/usr/bin/env python3
"""Builds every sound of the game: renders each recipe, levels it, and encodes it to MP3
with lame under OUT/sounds/.

    build.py OUT [NAME...]     NAME is a path under sounds/, such as uiclick.mp3 or 2/01007.mp3

The output depends only on these scripts and the versions of espeak-ng and lame."""

import math
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile

import effects
import music
import synth
import voices

# Loudness targets. Music is measured gated and integrated; effects and voice lines by their
# loudest 400 ms, which is how they are heard over the music.
MUSIC_LUFS = -16.0
EFFECT_LUFS = -16.0
# Pre-encoding ceiling: the MP3 encoder can overshoot by a few tenths of a dB, and the
# decoded peak must stay under -1 dBFS.
CEILING = synth.db(-2.0)

# Fixed encoder settings; no tags beyond lame's own header, which carries the encoder delay
# and padding so that decoders trim them and the music loops without a gap.
LAME_EFFECT = ["lame", "--quiet", "--noreplaygain", "-q", "2", "-m", "m", "-b", "96"]
LAME_MUSIC = ["lame", "--quiet", "--noreplaygain", "-q", "2", "-m", "j", "-b", "160"]


def catalogue():
    """path -> (kind, render function, loudness target)"""
    sounds = {}
    for path, (recipe, trim) in effects.EFFECTS.items():
        sounds[path] = ("sound", lambda r=recipe: [effects.fade_all(r())], EFFECT_LUFS + trim)
    for path in voices.LINES:
        sounds[path] = ("sound", lambda p=path: [voices.render(p)], EFFECT_LUFS)
    for path in music.TRACKS:
        sounds[path] = ("music", lambda p=path: music.render(p), MUSIC_LUFS)
    return sounds


def measure(kind, bufs):
    if kind == "music":
        return synth.integrated_loudness(bufs)
    # A mono effect plays on both speakers, so it is measured as two channels, like music.
    return synth.momentary_max(bufs * 2 if len(bufs) == 1 else bufs)


def build_one(job):
    out_root, path = job
    kind, render, target = catalogue()[path]
    bufs = render()
    loudness = measure(kind, bufs)
    g = synth.db(target - loudness)
    bufs = [synth.gain(b, g) for b in bufs]
    # Effects may lose a few dB of their sharpest peaks here; voices, peaky by nature, most.
    bufs = synth.limit(bufs, CEILING)
    final = measure(kind, bufs)
    dest = os.path.join(out_root, "sounds", path)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        synth.write_wav(wav, bufs)
        cmd = (LAME_MUSIC if kind == "music" else LAME_EFFECT) + [wav, dest]
        subprocess.run(cmd, check=True)
    seconds = len(bufs[0]) / synth.RATE
    peak_db = 20.0 * math.log10(max(synth.peak(bufs), 1e-9))
    return "%-24s %-5s %6.2f s  %6.1f LUFS  peak %5.1f dBFS" % (path, kind, seconds, final,
                                                                 peak_db)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out_root = argv[1]
    known = catalogue()
    names = argv[2:] or sorted(known)
    unknown = [n for n in names if n not in known]
    if unknown:
        print("build.py: no recipe for " + ", ".join(unknown), file=sys.stderr)
        return 2
    for tool, package in (("lame", "lame"), ("espeak-ng", "espeak-ng")):
        if shutil.which(tool) is None:
            print("build.py: %s not found (Debian package %s)" % (tool, package), file=sys.stderr)
            return 1
    # The longest renders go first so that the pool finishes together.
    names.sort(key=lambda n: (known[n][0] != "music", n))
    jobs = [(out_root, n) for n in names]
    with multiprocessing.get_context("fork").Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
        for line in pool.imap(build_one, jobs):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
