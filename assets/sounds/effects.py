"""Sound effects: one recipe per file. Each returns a mono buffer at synth.RATE; build.py
levels it to its loudness and encodes it. Times are seconds, frequencies Hz."""

from synth import (Noise, bandpass, concat, envelope, fade, gain, highpass, lowpass, mix_into,
                   pluck, samples, shape, silence, tone)

BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
REED = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1))


def note(freq, length, attack=0.002, tau=0.1, harmonics=((1, 1.0),), **kw):
    n = samples(length)
    return shape(tone(freq, length, harmonics, **kw), envelope(n, attack, 0.0, tau, 0.01))


def noise_burst(length, seed, tau, lo=None, hi=None, attack=0.001):
    n = samples(length)
    buf = Noise(seed).white(n)
    if hi:
        buf = lowpass(buf, hi)
    if lo:
        buf = highpass(buf, lo)
    return shape(buf, envelope(n, attack, 0.0, tau, 0.01))


def uiclick():
    # A dry bamboo tick: played on every touch phase, so short and soft.
    body = note(1750, 0.045, attack=0.001, tau=0.008, harmonics=((1, 1.0), (2.3, 0.3)))
    return mix_into(body, noise_burst(0.02, 11, 0.003, lo=2500, hi=8000), g=0.3)


def rolegetHongBao():
    # Two bright chimes a fourth apart, the sound of a red packet landing in the pocket.
    out = silence(0.36)
    mix_into(out, note(1318.5, 0.08, tau=0.04, harmonics=BELL), 0)
    mix_into(out, note(1760.0, 0.30, tau=0.09, harmonics=BELL), samples(0.06))
    return out


def rolegetDaoJu():
    # A quick run up the pentatonic scale.
    out = silence(0.46)
    for i, f in enumerate((784.0, 880.0, 1046.5, 1174.7, 1318.5)):
        mix_into(out, note(f, 0.2, tau=0.06, harmonics=((1, 1.0), (3, 0.2))), samples(0.045 * i),
                 g=0.7 + 0.06 * i)
    return out


def rolebullet():
    zap = note(1500, 0.14, attack=0.001, tau=0.05, freq_end=380, harmonics=((1, 1.0), (2, 0.3)))
    return mix_into(zap, noise_burst(0.05, 21, 0.012, lo=1500, hi=7000), g=0.25)


def roleDaoDan():
    # Firecracker: a deep thump, then a short string of crackles.
    out = note(110, 0.55, attack=0.001, tau=0.09, freq_end=38)
    mix_into(out, noise_burst(0.3, 31, 0.06, hi=2500), g=0.9)
    rng = Noise(32)
    t = 0.05
    for k in range(9):
        pop = noise_burst(0.03, 40 + k, 0.006, lo=1200, hi=9000)
        mix_into(out, pop, samples(t), g=0.55 - 0.04 * k)
        t += 0.035 + 0.02 * (rng.next() + 1.0)
    return out


def roleJump():
    return note(320, 0.2, attack=0.004, tau=0.07, freq_end=760,
                harmonics=((1, 1.0), (2, 0.25), (3, 0.08)))


def _fall(start, end, length, seed):
    # A falling, wobbling reed tone: the comic "oh no" of a fall.
    n = samples(length)
    body = tone(start, length, REED, freq_end=end, vibrato=(7.0, 0.6))
    body = lowpass(body, 2400)
    body = shape(body, envelope(n, 0.01, 0.15, 0.25, 0.05))
    return mix_into(body, noise_burst(0.08, seed, 0.02, hi=1500), g=0.4)


def maleDie():
    return _fall(330, 110, 0.8, 51)


def femaleDie():
    return _fall(700, 260, 0.8, 52)


def enemyByAttack():
    out = note(240, 0.24, attack=0.001, tau=0.05, freq_end=90, harmonics=((1, 1.0), (1.5, 0.4)))
    return mix_into(out, noise_burst(0.12, 61, 0.025, lo=600, hi=4000), g=0.7)


def enemyBomb():
    out = note(85, 0.6, attack=0.001, tau=0.14, freq_end=30)
    mix_into(out, noise_burst(0.6, 71, 0.12, hi=1400), g=1.1)
    mix_into(out, noise_burst(0.08, 72, 0.02, lo=800, hi=6000), g=0.3)
    return out


def enemyDaoDanFire():
    # Launch whoosh: the noise moves from a low band to a high one as the missile leaves.
    n = samples(0.42)
    raw = Noise(81).white(n)
    low = bandpass(raw, 600, q=1.5)
    high = bandpass(raw, 2800, q=1.5)
    out = [lo * (1.0 - i / n) + hi * (i / n) for i, (lo, hi) in enumerate(zip(low, high))]
    out = shape(out, envelope(n, 0.03, 0.08, 0.12, 0.05))
    return mix_into(out, note(60, 0.3, tau=0.08, freq_end=40), g=0.5)


def daodanHint():
    # Missile alarm: two-tone beeps, steady until the missile hits and stops it.
    out = silence(2.0)
    beep = ((1, 1.0), (3, 0.2), (5, 0.06))
    for i in range(8):
        f = 988.0 if i % 2 == 0 else 740.0
        mix_into(out, note(f, 0.2, attack=0.005, tau=0.0, harmonics=beep), samples(0.25 * i))
    return out


def skill_8_1():
    # Incoming whistle that falls as it closes in, over a growing rumble.
    n = samples(2.0)
    whistle = tone(2100, 2.0, ((1, 1.0), (2, 0.1)), freq_end=700, vibrato=(9.0, 0.15))
    whistle = shape(whistle, envelope(n, 0.15, 1.6, 0.2, 0.1))
    rumble = lowpass(Noise(91).white(n), 180)
    rumble = shape(rumble, [0.3 + 1.2 * i / n for i in range(n)])
    return mix_into(gain(whistle, 0.6), rumble, g=1.4)


def skill_8_2():
    # A slow siren, rising and falling twice, for the heavy missile.
    out = []
    for _ in range(2):
        out = concat(out, tone(420, 0.55, REED, freq_end=660), tone(660, 0.55, REED, freq_end=420))
    out = lowpass(out, 2000)
    n = len(out)
    return shape(out, envelope(n, 0.08, 2.0, 0.0, 0.1))


def uiyanhua():
    # Fireworks: a rising whistle, the bang, then glittering crackle.
    out = silence(1.25)
    whistle = note(900, 0.35, attack=0.05, tau=0.0, freq_end=2200, harmonics=((1, 1.0),))
    mix_into(out, gain(whistle, 0.35))
    bang_at = samples(0.34)
    mix_into(out, noise_burst(0.6, 101, 0.1, hi=3000), bang_at, g=1.0)
    mix_into(out, note(70, 0.5, tau=0.1, freq_end=35), bang_at, g=0.8)
    rng = Noise(102)
    for k in range(22):
        t = 0.42 + 0.75 * (k / 22) + 0.03 * rng.next()
        spark = noise_burst(0.02, 110 + k, 0.004, lo=3000, hi=10000)
        mix_into(out, spark, samples(t), g=0.45 * (1.0 - k / 26))
    return out


def uiscoreCalculate():
    # Score count-up: ticks climbing the scale, closed by a bright ding.
    out = silence(1.1)
    scale = (523.3, 587.3, 659.3, 784.0, 880.0)
    for i in range(16):
        f = scale[i % 5] * (2 if i >= 10 else 1)
        mix_into(out, note(f, 0.05, tau=0.015, harmonics=((1, 1.0), (2, 0.2))), samples(0.045 * i),
                 g=0.6)
    mix_into(out, note(1568.0, 0.38, tau=0.12, harmonics=BELL), samples(0.72))
    return out


def gong_stinger():
    # Small gong under a bright major-pentatonic chord: good news.
    out = silence(0.95)
    gong = tone(196, 0.95, ((1, 1.0), (1.48, 0.5), (2.03, 0.35), (2.9, 0.2)), freq_end=188)
    mix_into(out, shape(gong, envelope(len(gong), 0.003, 0.0, 0.35, 0.2)), g=0.7)
    for i, f in enumerate((784.0, 987.8, 1174.7, 1568.0)):
        string = pluck(f, 0.8, seed=120 + i, brightness=0.7)
        mix_into(out, shape(string, envelope(len(string), 0.002, 0.0, 0.3, 0.15)),
                 samples(0.04 * i), g=0.5)
    return out


def fade_all(buf):
    return fade(buf, 0.003, 0.012)


# path under sounds/ -> (recipe, loudness trim in LU relative to the effects' target)
EFFECTS = {
    "uiclick.mp3": (uiclick, -8.0),
    "rolegetHongBao.mp3": (rolegetHongBao, -2.0),
    "rolegetDaoJu.mp3": (rolegetDaoJu, -2.0),
    "rolebullet.mp3": (rolebullet, -6.0),
    "roleDaoDan.mp3": (roleDaoDan, 0.0),
    "roleJump.mp3": (roleJump, -5.0),
    "maleDie.mp3": (maleDie, 0.0),
    "femaleDie.mp3": (femaleDie, 0.0),
    "enemyByAttack.mp3": (enemyByAttack, -3.0),
    "enemyBomb.mp3": (enemyBomb, 0.0),
    "enemyDaoDanFire.mp3": (enemyDaoDanFire, -2.0),
    "daodanHint.mp3": (daodanHint, -1.0),
    "skill_8_1.mp3": (skill_8_1, -1.0),
    "skill_8_2.mp3": (skill_8_2, -1.0),
    "uiyanhua.mp3": (uiyanhua, 0.0),
    "uiscoreCalculate.mp3": (uiscoreCalculate, -2.0),
    "2/01004.mp3": (gong_stinger, 0.0),
}
