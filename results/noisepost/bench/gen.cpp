// Writes a large acoustic case for the noisepost benchmark into the
// working directory: torvaobs.inp for NX x NY observers on a plane below
// the rotor, and the acoustic function files OASPLdB.fn (one step, five
// variables), pressure.fn (NKP time steps, five variables) and
// spl_spectrum.fn (NKS harmonics, seven variables), one value per line as
// the acoustic code writes them.
//
//   noisepost_bench_gen [NX NY NKP NKS]     (default 50 40 1024 512)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint64_t state = 0x9e3779b97f4a7c15ULL;
// A uniform value in [lo, hi), deterministic from run to run.
double uniform(double lo, double hi) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
}

FILE* create(const char* name) {
  FILE* f = std::fopen(name, "w");
  if (!f) {
    std::perror(name);
    std::exit(1);
  }
  static char buffer[1 << 20];
  std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
  return f;
}

void value(FILE* f, double v) { std::fprintf(f, "%15.7E\n", v); }

}  // namespace

int main(int argc, char** argv) {
  int nx = 50, ny = 40, nkp = 1024, nks = 512;
  if (argc == 5) {
    nx = std::atoi(argv[1]);
    ny = std::atoi(argv[2]);
    nkp = std::atoi(argv[3]);
    nks = std::atoi(argv[4]);
  }
  const int n = nx * ny;

  FILE* f = create("torvaobs.inp");
  std::fprintf(f, "%d %d %d\n", nx, ny, 1);
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < n; ++i) {
      const double x = -30.0 + 60.0 * (i % nx) / (nx - 1);
      const double y = -30.0 + 60.0 * (i / nx) / (ny - 1);
      std::fprintf(f, "%14.6f%s", c == 0 ? x : c == 1 ? y : -12.5, (i % 5 == 4 || i == n - 1) ? "\n" : "");
    }
  }
  std::fclose(f);

  f = create("OASPLdB.fn");
  std::fprintf(f, "%d %d %d %d\n", nx, ny, 1, 5);
  for (int v = 0; v < 5; ++v)
    for (int i = 0; i < n; ++i) value(f, v == 0 ? uniform(0.0, 0.2) : uniform(40.0, 110.0));
  std::fclose(f);

  f = create("pressure.fn");
  std::fprintf(f, "%d %d %d %d\n", nx, ny, nkp, 5);
  for (int v = 0; v < 5; ++v)
    for (int k = 0; k < nkp; ++k)
      for (int i = 0; i < n; ++i) value(f, v == 0 ? 0.05 + 0.0004 * k + 1e-6 * i : uniform(-3.0, 3.0));
  std::fclose(f);

  f = create("spl_spectrum.fn");
  std::fprintf(f, "%d %d %d %d\n", nx, ny, nks, 7);
  for (int v = 0; v < 7; ++v)
    for (int k = 0; k < nks; ++k)
      for (int i = 0; i < n; ++i) value(f, v == 0 ? 21.25 * (k + 1) : uniform(-5.0, 105.0));
  std::fclose(f);
  return 0;
}
