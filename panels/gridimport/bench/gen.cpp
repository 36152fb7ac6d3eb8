// Writes the benchmark's grid: a PLOT3D whole-grid text file of NBLK
// blocks of NI x NJ x 1 points, in the layout of the geometry tool's export
// (one line of dimensions per block, then the x, y and z values of each
// block, one grid row to a line, lower-case exponents). Each block is a
// patch of a body of revolution; the first block closes onto the axis, as
// at a nose, and the second has two coincident rows, so that the clean-up
// has triangles and collapsed cells to deal with.
//
//   gridimport_bench_gen NBLK NI NJ > input.grd
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gridimport_bench_gen NBLK NI NJ\n");
    return 1;
  }
  const int nblk = std::atoi(argv[1]), ni = std::atoi(argv[2]), nj = std::atoi(argv[3]);
  if (nblk < 1 || ni < 2 || nj < 2) return 1;
  std::printf("%d\n", nblk);
  for (int b = 0; b < nblk; ++b) std::printf("%d %d 1\n", ni, nj);
  std::vector<double> v(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj) * 3);
  const double pi = 3.14159265358979;
  for (int b = 0; b < nblk; ++b) {
    const double x0 = 10.0 * b;
    for (int j = 0; j < nj; ++j) {
      for (int i = 0; i < ni; ++i) {
        const double s = static_cast<double>(i) / (ni - 1);      // along the body
        const int jj = (b == 1 && j == 1) ? 0 : j;                 // a doubled row
        const double t = 2.0 * pi * jj / (nj - 1);                // around it
        const double r = (b == 0) ? 1.5 * std::sin(0.5 * pi * s) : 1.5;  // the nose closes on the axis
        const std::size_t q = static_cast<std::size_t>(j) * ni + i;
        const std::size_t n = static_cast<std::size_t>(ni) * nj;
        v[q] = x0 + 10.0 * s;
        v[n + q] = r * std::cos(t);
        v[2 * n + q] = r * std::sin(t);
      }
    }
    for (std::size_t q = 0; q < v.size(); ++q)
      std::printf(q % static_cast<std::size_t>(ni) + 1 == static_cast<std::size_t>(ni) ? "%.8e\n" : "%.8e ", v[q]);
  }
  return 0;
}
