"""Small synthesis kit for the game's sounds: oscillators, noise, envelopes, filters,
loudness measurement and WAV writing. Standard library only.

Everything is deterministic: noise comes from our own 48-bit generator seeded by each
recipe, and the tables built with libm are rounded to a coarse grid so that a last-bit
difference between maths libraries cannot change a sample.
"""

import array
import math
import struct
import sys

RATE = 44100
TABLE_BITS = 12
TABLE_SIZE = 1 << TABLE_BITS


def grid(x):
    return round(x * (1 << 40)) / (1 << 40)


# One period of a sine plus a guard entry for interpolation.
SINE = [grid(math.sin(2.0 * math.pi * i / TABLE_SIZE)) for i in range(TABLE_SIZE + 1)]


def samples(seconds):
    return int(round(seconds * RATE))


def db(gain_db):
    return grid(10.0 ** (gain_db / 20.0))


def silence(seconds):
    return [0.0] * samples(seconds)


class Noise:
    """lrand48-style generator: the same seed gives the same noise everywhere."""

    def __init__(self, seed):
        self.state = ((seed << 16) | 0x330E) & ((1 << 48) - 1)

    def next(self):
        self.state = (self.state * 0x5DEECE66D + 0xB) & ((1 << 48) - 1)
        return (self.state >> 17) / float(1 << 30) - 1.0

    def white(self, n):
        return [self.next() for _ in range(n)]


def tone(freq, seconds, harmonics=((1, 1.0),), freq_end=None, vibrato=(0.0, 0.0), phase=0.0):
    """Sum of sine partials. freq_end glides exponentially; vibrato is (rate Hz, depth in
    semitones)."""
    n = samples(seconds)
    out = [0.0] * n
    glide = 1.0 if freq_end is None else grid((freq_end / freq) ** (1.0 / max(1, n)))
    vib_rate, vib_depth = vibrato
    vib_ratio = grid(2.0 ** (vib_depth / 12.0)) - 1.0
    vib_step = vib_rate / RATE * TABLE_SIZE
    for mult, amp in harmonics:
        f = freq * mult
        ph = phase * TABLE_SIZE
        vph = 0.0
        for i in range(n):
            step = f / RATE * TABLE_SIZE
            if vib_depth:
                vi = int(vph)
                vph += vib_step
                if vph >= TABLE_SIZE:
                    vph -= TABLE_SIZE
                step *= 1.0 + vib_ratio * SINE[vi]
            k = int(ph)
            frac = ph - k
            out[i] += amp * (SINE[k] + (SINE[k + 1] - SINE[k]) * frac)
            ph += step
            while ph >= TABLE_SIZE:
                ph -= TABLE_SIZE
            f *= glide
    return out


def pluck(freq, seconds, seed, brightness=0.5, decay=0.996):
    """Karplus-Strong string: a burst of noise through a tuned, damped delay line."""
    n = samples(seconds)
    period = RATE / freq
    length = max(2, int(period))
    frac = period - length
    rng = Noise(seed)
    line = [rng.next() for _ in range(length)]
    # Soften the excitation so the string starts mellow, like a plucked silk string.
    for _ in range(int((1.0 - brightness) * 4)):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(length)]
    out = [0.0] * n
    idx = 0
    prev = 0.0
    for i in range(n):
        cur = line[idx]
        nxt = line[idx + 1 if idx + 1 < length else 0]
        # Fractional delay by blending neighbours keeps the tuning close.
        v = cur + (nxt - cur) * frac
        avg = (v + prev) * 0.5 * decay
        prev = v
        line[idx] = avg
        out[i] = v
        idx += 1
        if idx == length:
            idx = 0
    return out


def envelope(n, attack, hold, decay_tau, release=0.005, sustain_end=None):
    """Attack (linear, s), hold (s), then exponential decay with time constant decay_tau (s)
    until sustain_end (s, default the end), and a linear release to zero at the end."""
    out = [0.0] * n
    a = samples(attack)
    h = samples(hold)
    r = max(1, samples(release))
    factor = grid(math.exp(-1.0 / (decay_tau * RATE))) if decay_tau > 0 else 1.0
    g = 1.0
    for i in range(n):
        if i < a:
            v = (i + 1) / (a + 1)
        elif i < a + h:
            v = 1.0
        else:
            v = g
            g *= factor
        if i >= n - r:
            v *= (n - i) / r
        out[i] = v
    return out


def shape(buf, env):
    return [x * e for x, e in zip(buf, env)]


def gain(buf, g):
    return [x * g for x in buf]


def mix_into(dst, src, offset=0, g=1.0, wrap=False):
    """Adds src into dst at offset. With wrap, what runs past the end comes round to the
    start, which keeps a looping track seamless."""
    n = len(dst)
    for i, x in enumerate(src):
        j = offset + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += x * g
    return dst


def concat(*bufs):
    out = []
    for b in bufs:
        out.extend(b)
    return out


def fade(buf, fade_in=0.004, fade_out=0.01):
    """Raised-cosine ramps at both ends so no sound starts or stops with a click."""
    n = len(buf)
    a = min(n // 2, samples(fade_in))
    b = min(n // 2, samples(fade_out))
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * SINE[(TABLE_SIZE // 4 + (i * TABLE_SIZE // 2) // a) % TABLE_SIZE]
    for i in range(b):
        k = n - 1 - i
        buf[k] *= 0.5 - 0.5 * SINE[(TABLE_SIZE // 4 + (i * TABLE_SIZE // 2) // b) % TABLE_SIZE]
    return buf


class Biquad:
    """RBJ cookbook filter, direct form I."""

    def __init__(self, kind, freq, q=0.707, gain_db=0.0):
        w = 2.0 * math.pi * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        A = 10.0 ** (gain_db / 40.0)
        if kind == "lowpass":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif kind == "highpass":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif kind == "bandpass":
            b = [alpha, 0.0, -alpha]
            a = [1 + alpha, -2 * cw, 1 - alpha]
        elif kind == "highshelf":
            sa = 2.0 * math.sqrt(A) * alpha
            b = [A * ((A + 1) + (A - 1) * cw + sa), -2 * A * ((A - 1) + (A + 1) * cw),
                 A * ((A + 1) + (A - 1) * cw - sa)]
            a = [(A + 1) - (A - 1) * cw + sa, 2 * ((A - 1) - (A + 1) * cw),
                 (A + 1) - (A - 1) * cw - sa]
        else:
            raise ValueError(kind)
        self.b = [grid(x / a[0]) for x in b]
        self.a = [grid(x / a[0]) for x in a]

    def run(self, buf):
        b0, b1, b2 = self.b
        _, a1, a2 = self.a
        x1 = x2 = y1 = y2 = 0.0
        out = [0.0] * len(buf)
        for i, x in enumerate(buf):
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out[i] = y
        return out


def lowpass(buf, freq, q=0.707):
    return Biquad("lowpass", freq, q).run(buf)


def highpass(buf, freq, q=0.707):
    return Biquad("highpass", freq, q).run(buf)


def bandpass(buf, freq, q=1.0):
    return Biquad("bandpass", freq, q).run(buf)


def peak(bufs):
    return max(max((abs(x) for x in b), default=0.0) for b in bufs)


def _k_weighted(buf):
    # BS.1770 pre-filter: a high shelf of about +4 dB above 1.5 kHz, then a 38 Hz high-pass.
    shelf = Biquad("highshelf", 1681.97, q=0.7072, gain_db=3.99984)
    hp = Biquad("highpass", 38.135, q=0.5003)
    return hp.run(shelf.run(buf))


def _block_powers(bufs, block, step):
    weighted = [_k_weighted(b) for b in bufs]
    n = len(weighted[0])
    squares = []
    for w in weighted:
        acc = [0.0] * (n + 1)
        s = 0.0
        for i, x in enumerate(w):
            s += x * x
            acc[i + 1] = s
        squares.append(acc)
    block = min(block, n)
    powers = []
    start = 0
    while start + block <= n:
        p = 0.0
        for acc in squares:
            p += (acc[start + block] - acc[start]) / block
        powers.append(p)
        start += step
    return powers


def _lufs(power):
    return -0.691 + 10.0 * math.log10(power) if power > 0 else -200.0


def integrated_loudness(bufs):
    """Gated integrated loudness in LUFS (400 ms blocks, 75 % overlap, -70 LUFS absolute
    and -10 LU relative gates)."""
    powers = _block_powers(bufs, samples(0.4), samples(0.1))
    gated = [p for p in powers if _lufs(p) > -70.0]
    if not gated:
        return -200.0
    rel = _lufs(sum(gated) / len(gated)) - 10.0
    gated = [p for p in gated if _lufs(p) > rel]
    return _lufs(sum(gated) / len(gated))


def momentary_max(bufs):
    """Loudest 400 ms window (or the whole sound when shorter) in LUFS; used for effects,
    which are too short for the gated measure."""
    return _lufs(max(_block_powers(bufs, samples(0.4), samples(0.01))))


def limit(bufs, ceiling, lookahead=0.005, release=0.08):
    """Peak limiter: gain drops ahead of any sample that would pass the ceiling and comes
    back slowly. The gain curve wraps round the ends, so a loop stays a loop."""
    n = len(bufs[0])
    need = [1.0] * n
    for b in bufs:
        for i, x in enumerate(b):
            ax = abs(x)
            if ax > ceiling:
                g = ceiling / ax
                if g < need[i]:
                    need[i] = g
    if min(need) >= 1.0:
        return bufs
    la = samples(lookahead)
    rel = grid(math.exp(-1.0 / (release * RATE)))
    # Minimum over the look-ahead window, then a release that only rises slowly; two passes
    # round the loop settle the state at the join.
    window = [1.0] * n
    for i in range(n):
        g = need[i]
        if g < 1.0:
            for j in range(i - la, i + 1):
                if window[j % n] > g:
                    window[j % n] = g
    cur = 1.0
    curve = [1.0] * n
    for _ in range(2):
        for i in range(n):
            w = window[i]
            if w < cur:
                cur = w
            else:
                cur = w - (w - cur) * rel
            curve[i] = cur
    return [[x * g for x, g in zip(b, curve)] for b in bufs]


def write_wav(path, bufs):
    """16-bit PCM WAV, one list per channel."""
    n = len(bufs[0])
    ch = len(bufs)
    pcm = array.array("h", [0]) * (n * ch)
    for c, b in enumerate(bufs):
        for i, x in enumerate(b):
            v = int(round(x * 32767.0))
            pcm[i * ch + c] = 32767 if v > 32767 else (-32768 if v < -32768 else v)
    if sys.byteorder == "big":
        pcm.byteswap()
    frames = pcm.tobytes()
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, ch, RATE, RATE * ch * 2, ch * 2, 16))
        f.write(b"data" + struct.pack("<I", len(frames)))
        f.write(frames)


def read_wav(path):
    """Mono 16-bit WAV (what espeak-ng writes) as floats and its sample rate."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(path + ": not a WAV file")
    pos = 12
    rate = None
    while pos + 8 <= len(data):
        tag = data[pos:pos + 4]
        size = struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt, ch, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if fmt != 1 or ch != 1 or bits != 16:
                raise ValueError(path + ": expected mono 16-bit PCM")
        elif tag == b"data":
            # espeak-ng streams and may leave the size field at its maximum.
            body = data[pos + 8:]
            body = body[:len(body) // 2 * 2]
            return [v / 32768.0 for (v,) in struct.iter_unpack("<h", body)], rate
        pos += 8 + size + (size & 1)
    raise ValueError(path + ": no data chunk")


def upsample2(buf):
    """Doubles the sample rate with a short windowed-sinc half-band filter."""
    taps = [-0.0054, 0.0, 0.0310, 0.0, -0.1095, 0.0, 0.5839, 1.0, 0.5839, 0.0, -0.1095, 0.0,
            0.0310, 0.0, -0.0054]
    # Interleave with zeros, then filter: even outputs keep the input, odd ones interpolate.
    z = []
    for x in buf:
        z.append(x)
        z.append(0.0)
    half = len(taps) // 2
    out = [0.0] * len(z)
    for i in range(len(z)):
        s = 0.0
        for k, t in enumerate(taps):
            if t:
                j = i + k - half
                if 0 <= j < len(z):
                    s += t * z[j]
        out[i] = s
    return out
