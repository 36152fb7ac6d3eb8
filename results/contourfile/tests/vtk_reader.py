#!/usr/bin/env python3
"""Loads contour point files written by noisepost, harmband and diskcontour
in a real reader of the plotting package's point format, VTK's
vtkTecplotReader.

  vtk_reader.py NOISEPOST HARMBAND DISKCONTOUR CASE_DIR

Runs noisepost on the case (3 x 2 observers), then harmband on the tables
it wrote, then diskcontour on the case's rotor-disk table (with and without
the closing station), and checks that each contour point file loads as one
structured zone of the right dimensions, point count, coordinates and
variable names.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

from vtkmodules.vtkIOGeometry import vtkTecplotReader


def load(path):
    reader = vtkTecplotReader()
    reader.SetFileName(path)
    reader.Update()
    out = reader.GetOutput()
    assert out.GetNumberOfBlocks() == 1, f'{path}: {out.GetNumberOfBlocks()} zones'
    grid = out.GetBlock(0)
    assert grid is not None, f'{path}: zone not read'
    data = grid.GetPointData()
    names = [data.GetArrayName(i) for i in range(data.GetNumberOfArrays())]
    return grid, names


def check(path, dims, names, points, last_values, digits=4):
    grid, got_names = load(path)
    assert grid.GetClassName() == 'vtkStructuredGrid', grid.GetClassName()
    assert tuple(grid.GetDimensions()) == dims, (path, grid.GetDimensions())
    assert grid.GetNumberOfPoints() == len(points), (path, grid.GetNumberOfPoints())
    assert got_names == names, (path, got_names)
    # The files hold `digits` significant digits.
    def near(a, b):
        return abs(a - b) <= 6 * 10 ** -digits * abs(b) + 1e-6

    for j, p in enumerate(points):
        got = grid.GetPoint(j)
        assert all(near(a, b) for a, b in zip(got, p)), (path, j, got, p)
    data = grid.GetPointData()
    last = [data.GetArray(name).GetValue(len(points) - 1) for name in names]
    assert all(near(a, b) for a, b in zip(last, last_values)), (path, last, last_values)
    print(f'{os.path.basename(path)}: {len(points)} points, dimensions {dims}, variables {names}')


def main():
    noisepost, harmband, diskcontour, case = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(case):
            shutil.copy(os.path.join(case, name), work)
        subprocess.run([noisepost], cwd=work, check=True, stdout=subprocess.DEVNULL)
        subprocess.run([harmband], cwd=work, check=True, input=b'2\n10.0\n3 2 1\n', stdout=subprocess.DEVNULL)

        # noisepost: four acoustic values, every point on two lines.
        xs, ys = [-6.0, 0.0, 6.0] * 2, [-4.0] * 3 + [4.0] * 3
        check(os.path.join(work, 'oaspldBtek.dat'), (3, 2, 1),
              ['Thickness', 'Loading', 'Broadband', 'Overall'],
              [(x, y, -3.0) for x, y in zip(xs, ys)], [72.5, 77.5, 82.5, 87.5])
        # harmband: positions over the radius of 10 ft (3.048 m).
        r = 3.048
        check(os.path.join(work, 'spltek.dat'), (3, 2, 1), ['Thickness', 'Loading', 'Overall'],
              [(x / r, y / r, -3.0 / r) for x, y in zip(xs, ys)], band_levels())

        # diskcontour: 4 stations by 7 azimuth rows, then a fifth station
        # at the tip with the closing answer; the variables past X, Y, Z
        # hold VAL only.
        stations, rows = disk_table(os.path.join(work, 'disk.dat'))
        for answer, tip in ((b'0\n', []), (b'1\n', [1.0])):
            subprocess.run([diskcontour, 'disk'], cwd=work, check=True, input=answer, stdout=subprocess.DEVNULL)
            rr = stations + tip
            points = [(s * math.cos(math.radians(p)), s * math.sin(math.radians(p)), 0.0)
                      for p, _ in rows for s in rr]
            last = rows[-1][1][-1] if not tip else 0.0
            path = os.path.join(work, 'disktek.dat')
            check(path, (len(rr), len(rows), 1), ['VAL'], points, [last], digits=6)
            # Every value, the radial station running fastest.
            values = [v for _, vals in rows for v in vals + [0.0] * len(tip)]
            got = load(path)[0].GetPointData().GetArray('VAL')
            assert [round(got.GetValue(j), 6) for j in range(len(values))] == values, path


def disk_table(path):
    """The stations and the rows (azimuth, values) of a rotor-disk table."""
    with open(path) as f:
        lines = f.read().split('\n')
    stations = [float(w) for w in lines[0].split()[1:]]
    rows = []
    for line in lines[1:]:
        words = line.split()
        if words:
            rows.append((float(words[0]), [float(w) for w in words[1:]]))
    return stations, rows


def band_levels():
    """The band levels of the last observer over all 8 harmonics, from the
    levels noisepost writes and harmband reads (first decimal kept)."""
    out = []
    for v in (1, 2, 3):  # Thickness_dB, Loading_dB, Total_dB
        s = 0.0
        for k in range(8):
            level = 95.0 - 4.0 * k - 2.0 * v + 0.75 * 5
            level = math.floor(level * 10 + 1e-9) / 10  # (F6.2) keeps one decimal of F12.2
            s += 10 ** ((level - 93.979) / 10)
        out.append(10 * math.log10(s) + 93.979)
    return out


if __name__ == '__main__':
    main()
