"""Short voice lines: espeak-ng's Mandarin voice over a plucked stinger, so that the line
reads as a musical cue even where the synthetic voice is plain. One entry per file."""

import os
import subprocess
import tempfile

from synth import (RATE, envelope, fade, highpass, lowpass, mix_into, pluck, read_wav, samples,
                   shape, silence, upsample2)

# path under sounds/ -> (text, espeak-ng voice, pitch 0-99, words per minute, stinger notes Hz)
LINES = {
    "2/01001.mp3": ("我来啦", "cmn", 42, 210, (392.0, 523.3, 659.3)),
    "2/01003.mp3": ("出发啦", "cmn+f2", 62, 215, (523.3, 659.3, 784.0)),
    "2/01002.mp3": ("回家过年", "cmn", 30, 230, (293.7, 392.0, 493.9)),
    "2/01005.mp3": ("再来一次", "cmn", 48, 230, (523.3, 659.3, 784.0, 1046.5)),
    "2/01006.mp3": ("全都带上", "cmn", 50, 230, (392.0, 493.9, 587.3, 784.0)),
    "2/01007.mp3": ("加油", "cmn", 55, 200, (587.3, 784.0)),
    "2/01008.mp3": ("太棒了", "cmn", 58, 220, (659.3, 784.0, 987.8)),
    "2/01009.mp3": ("了不起", "cmn", 52, 220, (523.3, 659.3, 880.0)),
}


def speak(text, voice, pitch, speed):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "line.wav")
        # Variants such as f2 add breath noise from the C library's unseeded rand(), so
        # nothing else in the process may draw from it first: espeak-ng opens the sound
        # server even when it only writes a file, and the sound client draws from rand()
        # to name its folders in a fresh home. A home and runtime folder of its own and no
        # sound server keep every line the same on every machine.
        env = {"PATH": "/usr/bin:/bin", "HOME": tmp, "XDG_RUNTIME_DIR": tmp,
               "PULSE_SERVER": "none"}
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", path,
                        "--", text], check=True, env=env)
        buf, rate = read_wav(path)
    if rate * 2 == RATE:
        buf = upsample2(buf)
    elif rate != RATE:
        raise ValueError("espeak-ng wrote %d Hz, expected %d" % (rate, RATE // 2))
    return trim(buf)


def trim(buf, threshold=0.01):
    loud = [i for i, x in enumerate(buf) if abs(x) > threshold]
    if not loud:
        raise ValueError("espeak-ng produced silence")
    pad = samples(0.01)
    return buf[max(0, loud[0] - pad):loud[-1] + pad]


def render(path):
    text, voice, pitch, speed, chord = LINES[path]
    # Take out the rumble and the hiss of the formant synthesiser.
    spoken = lowpass(highpass(speak(text, voice, pitch, speed), 140), 7000)
    lead_in = samples(0.06)
    out = silence(lead_in / RATE + len(spoken) / RATE + 0.12)
    for i, f in enumerate(chord):
        string = pluck(f, 0.5, seed=200 + i, brightness=0.6)
        mix_into(out, shape(string, envelope(len(string), 0.002, 0.0, 0.18, 0.1)),
                 samples(0.035 * i), g=0.22)
    mix_into(out, spoken, lead_in, g=1.0)
    return fade(out, 0.003, 0.02)
