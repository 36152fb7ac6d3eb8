#!/usr/bin/env python3
"""Writes the acoustic output of a hovering-to-forward-flight case of a
four-bladed rotor (radius 20 ft) as the acoustic prediction code leaves it
for noisepost: the simulation's observer listing torvaobs.inp (a 7 x 5
plane of observers 30 m below the hub) and the acoustic function files of
five result types, one value per line.

  make_case.py FOLDER
"""
import math
import os
import sys

NX, NY = 7, 5
NBLADE = 4
RADIUS = 20 * 0.3048
NTIME = 32
NHARM = 40          # rotor harmonics, 10 blade-passage harmonics
REV_HZ = 4.5        # rotor frequency


def observers():
    for j in range(NY):
        for i in range(NX):
            yield (-30.0 + 10.0 * i, -20.0 + 10.0 * j, -30.0)


def a_weight(f):
    f2 = f * f
    ra = 12194.0 ** 2 * f2 * f2 / ((f2 + 20.6 ** 2) * math.sqrt((f2 + 107.7 ** 2) * (f2 + 737.9 ** 2))
                                   * (f2 + 12194.0 ** 2))
    return 20 * math.log10(ra) + 2.0


def add_db(*levels):
    return 10 * math.log10(sum(10 ** (l / 10) for l in levels))


def main(folder):
    obs = list(observers())
    n = len(obs)
    with open(os.path.join(folder, 'torvaobs.inp'), 'w') as f:
        f.write(f'{NX} {NY} 1\n')
        for c in range(3):
            values = ['%12.4f' % p[c] for p in obs]
            for k in range(0, n, 6):
                f.write(''.join(values[k:k + 6]) + '\n')

    def distance(p):
        return math.sqrt(p[0] ** 2 + p[1] ** 2 + p[2] ** 2)

    def source(p):
        # Louder under the advancing side (y > 0) and towards the front.
        d = distance(p)
        thick = 88.0 - 20 * math.log10(d / 30.0) + 3.0 * p[0] / 30.0
        load = 92.0 - 20 * math.log10(d / 30.0) + 4.0 * p[1] / 20.0
        broad = 70.0 - 20 * math.log10(d / 30.0)
        return thick, load, broad

    def function_file(name, nk, nv, value):
        with open(os.path.join(folder, name), 'w') as f:
            f.write(f'{NX} {NY} {nk} {nv}\n')
            for v in range(nv):
                for k in range(nk):
                    for i, p in enumerate(obs):
                        f.write('%15.7E\n' % value(i, p, k, v))

    def oaspl(weight):
        def value(i, p, k, v):
            t, l, b = (x - weight for x in source(p))
            return [distance(p) / 340.0, t, l, b, add_db(t, l, b)][v]
        return value

    function_file('OASPLdB.fn', 1, 5, oaspl(0.0))
    function_file('OASPLdBA.fn', 1, 5, oaspl(6.5))

    def pressure(i, p, k, v):
        t = distance(p) / 340.0 + k / (NTIME * REV_HZ)
        phase = 2 * math.pi * NBLADE * REV_HZ * t
        amp_t, amp_l, _ = (10 ** ((x - 93.979) / 20) for x in source(p))
        thick = -amp_t * math.cos(phase) ** 8
        load = amp_l * math.sin(phase + p[1] / 20.0)
        broad = 0.02 * math.sin(37.0 * k + i)
        return [t, thick, load, broad, thick + load + broad][v]

    function_file('pressure.fn', NTIME, 5, pressure)

    def spectrum(i, p, k, v):
        harmonic = k + 1
        f = harmonic * REV_HZ
        t0, l0, _ = source(p)
        bpf = harmonic % NBLADE == 0
        m = harmonic / NBLADE
        thick = (t0 - 6.0 * m) if bpf else (t0 - 45.0 - 0.5 * harmonic)
        load = (l0 - 4.0 * m) if bpf else (l0 - 40.0 - 0.5 * harmonic)
        total = add_db(thick, load)
        a = a_weight(f)
        return [f, thick, load, total, thick + a, load + a, total + a][v]

    function_file('spl_spectrum.fn', NHARM, 7, spectrum)

    def metric(offset):
        def value(i, p, k, v):
            t, l, b = (x + offset for x in source(p))
            return [t, l, b, add_db(t, l, b)][v]
        return value

    function_file('spl_SELdBA.fn', 1, 4, metric(-2.0))
    function_file('spl_EPNLdB.fn', 1, 4, metric(4.0))


if __name__ == '__main__':
    main(sys.argv[1])
