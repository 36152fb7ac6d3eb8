#!/usr/bin/env python3
"""Loads contour point files written by noisepost and harmband in a real
reader of the plotting package's point format, VTK's vtkTecplotReader.

  vtk_reader.py NOISEPOST HARMBAND CASE_DIR

Runs noisepost on the case (3 x 2 observers), then harmband on the tables
it wrote, and checks that each contour point file loads as one structured
zone of the right dimensions, point count, coordinates and variable names.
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


def check(path, dims, names, points, last_values):
    grid, got_names = load(path)
    assert grid.GetClassName() == 'vtkStructuredGrid', grid.GetClassName()
    assert tuple(grid.GetDimensions()) == dims, (path, grid.GetDimensions())
    assert grid.GetNumberOfPoints() == len(points), (path, grid.GetNumberOfPoints())
    assert got_names == names, (path, got_names)
    # The files hold four significant digits.
    def near(a, b):
        return abs(a - b) <= 6e-4 * abs(b) + 1e-6

    for j, p in enumerate(points):
        got = grid.GetPoint(j)
        assert all(near(a, b) for a, b in zip(got, p)), (path, j, got, p)
    data = grid.GetPointData()
    last = [data.GetArray(name).GetValue(len(points) - 1) for name in names]
    assert all(near(a, b) for a, b in zip(last, last_values)), (path, last, last_values)
    print(f'{os.path.basename(path)}: {len(points)} points, dimensions {dims}, variables {names}')


def main():
    noisepost, harmband, case = sys.argv[1:4]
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
