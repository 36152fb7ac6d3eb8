// Writes a performance history file fort.2 for the thrustmean benchmark
// into the working directory: NSTEPS steps of NROTOR rotors, one line of ten
// values per rotor and step as the simulation writes them, thrust and
// torque coefficients near a converging trim.
//
//   thrustmean_bench_gen [NSTEPS NROTOR]     (default 5000 9)
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::uint64_t state = 0x9e3779b97f4a7c15ULL;
// A uniform value in [lo, hi), deterministic from run to run.
double uniform(double lo, double hi) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
}

// A control value as written with four decimals, never "-0.0000": the
// suite writes an exact negative zero without its sign and gfortran with
// it, and the two programs' files are compared.
double control(double lo, double hi) {
  const double v = uniform(lo, hi);
  return (v > -0.00005 && v < 0.00005) ? 0.0 : v;
}

}  // namespace

int main(int argc, char** argv) {
  const int nsteps = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int nrotor = argc > 2 ? std::atoi(argv[2]) : 9;
  FILE* f = std::fopen("fort.2", "w");
  if (!f) {
    std::perror("fort.2");
    return 1;
  }
  static char buffer[1 << 20];
  std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
  for (int n = 1; n <= nsteps; ++n) {
    const double settle = 1.0 + 0.5 / n;
    for (int k = 1; k <= nrotor; ++k) {
      const double ct = (0.004 + 0.0005 * k) * settle * uniform(0.97, 1.03);
      const double cqi = ct * 0.06 * uniform(0.98, 1.02);
      const double cqp = 0.00011 * uniform(0.95, 1.05);
      std::fprintf(f, "%12.5E %12.5E %12.5E %12.5E %9.4f %9.4f %9.4f %9.4f %9.4f %9.4f\n", ct, cqi, cqp, cqi + cqp,
                   8.0 + k * 0.3 + uniform(-0.2, 0.2), 2.5 + uniform(-0.1, 0.1), control(-1, 1), control(-1, 1),
                   control(-2.0, 2.0), control(-3.0, 3.0));
    }
  }
  return std::fclose(f) == 0 ? 0 : 1;
}
