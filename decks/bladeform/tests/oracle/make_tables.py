#!/usr/bin/env python3
"""Writes the long station tables of tests/tables/ (the short ones are
written by hand): limited-format tables of N stations, and one with a blank
line among its data lines."""
import os

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "tables")


def limited(n, blank_after=None):
    lines = ["   r       rbar     chord     twist"]
    for i in range(1, n + 1):
        lines.append("%8.3f %9.6f %9.5f %9.4f" % (i * 0.25, i / n, 1.0 - 0.3 * i / n, 8.0 - 16.0 * i / n))
        if blank_after == i:
            lines.append("")
    return "\n".join(lines) + "\n"


for n in (52, 103, 207):
    with open(os.path.join(out, "long%d.tab" % n), "w") as f:
        f.write(limited(n))
with open(os.path.join(out, "blank53.tab"), "w") as f:
    f.write(limited(52, blank_after=9))
