#!/usr/bin/env python3
"""make_inputs.py PANELS TE_PANELS CP_FILE: the inputs of the picture step.

From wingmesh's surface-panel file PANELS (panels, then its trailing-edge
pair list) this writes
  TE_PANELS  the same panels followed by the trailing-edge section that
             filamscene reads: the pair count, per pair the upper and lower
             panel numbers and the edge's two end points (the two corners
             the two panels share), then the free-stream vector;
  CP_FILE    a condensed pressure file of the same panels over three steps,
             with a pressure coefficient made up from each panel's facing:
             1 where the panel faces the free stream, suction where the
             flow runs along it, more of it on the upper side.
The wing's axes: x aft, y up, z to the right.
"""
import math
import sys

FREE_STREAM = (1.0, 0.08, 0.0)
STEPS = 3


def read_panels(path):
    lines = open(path).read().split("\n")
    pos = 0

    def next_fields():
        nonlocal pos
        fields = lines[pos].replace(",", " ").split()
        pos += 1
        return fields

    npnl = int(next_fields()[0])
    panels, texts = [], []
    for _ in range(npnl):
        count_line = lines[pos]
        n = int(next_fields()[0])
        corner_lines = lines[pos:pos + n]
        corners = [tuple(float(v) for v in next_fields()[:3]) for _ in range(n)]
        panels.append(corners)
        texts.append([count_line] + corner_lines)
    pairs = []
    rest = [l for l in lines[pos:] if l.strip()]
    if rest:
        nte = int(rest[0].split()[0])
        for line in rest[1:1 + nte]:
            upper, lower = (-int(v) for v in line.split()[:2])
            pairs.append((upper, lower))
    return panels, texts, pairs


def normal(c):
    a = [c[2][k] - c[0][k] for k in range(3)]
    b = [(c[3] if len(c) == 4 else c[2])[k] - c[1][k] for k in range(3)]
    n = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    length = math.sqrt(sum(v * v for v in n))
    return tuple(v / length for v in n) if length > 0 else (0.0, 0.0, 0.0)


def main(src, te_out, cp_out):
    panels, texts, pairs = read_panels(src)
    body = ["%8d" % len(panels)] + [l for t in texts for l in t]

    section = ["%8d" % len(pairs)]
    for upper, lower in pairs:
        lower_corners = set(texts[lower - 1][1:])
        shared = [l for l in texts[upper - 1][1:] if l in lower_corners]
        if len(shared) != 2:
            sys.exit("pair %d %d: the panels do not share one edge" % (upper, lower))
        section.append("%8d%8d" % (upper, lower))
        section.extend(shared)
    section.append("%15.7g%15.7g%15.7g" % FREE_STREAM)
    with open(te_out, "w") as f:
        f.write("\n".join(body + section) + "\n")

    speed = math.sqrt(sum(v * v for v in FREE_STREAM))
    flow = tuple(v / speed for v in FREE_STREAM)
    cp = []
    for c in panels:
        n = normal(c)
        facing = -sum(n[k] * flow[k] for k in range(3))
        value = 1.0 - 2.25 * (1.0 - facing * facing)
        if n[1] > 0.0:
            value -= 0.6 * n[1]
        cp.append(value)
    out = ["%8d%8d" % (len(panels), STEPS)] + [l for t in texts for l in t]
    for step in range(1, STEPS + 1):
        out.append("%8d" % step)
        scale = 1.0 + 0.05 * math.sin(step)
        for i, value in enumerate(cp, 1):
            out.append("%8d%12.5f%12.5f%15.7g%12.5f%12.5f" % (i, 0.0, 0.0, value * scale, 0.0, 0.0))
    with open(cp_out, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:4])
