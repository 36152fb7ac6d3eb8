// Text-layer benchmark: writes N lines of three reals under (3G15.7) to a
// file and reads them back in free format, timing each direction.
//
//   textlayer_bench N DIR
//
// The values come from a fixed-seed generator and are also written raw to
// DIR/values.bin, so that the gfortran twin writes exactly the same values.
// Prints: "write <seconds> read <seconds> sum <sum of the values read>".
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tio.h"

namespace {

// Engineering-looking values: mostly moderate magnitudes (F form under
// G15.7), some small and large ones (E form), both signs, a few zeros.
std::vector<float> make_values(std::size_t n) {
  std::vector<float> v(n);
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  std::uniform_int_distribution<int> expo(-4, 7);
  std::uniform_int_distribution<int> coin(0, 99);
  for (auto& x : v) {
    const int c = coin(rng);
    if (c == 0) {
      x = 0.0f;
      continue;
    }
    x = static_cast<float>(mant(rng) * std::pow(10.0, expo(rng)));
    if (c % 2) x = -x;
  }
  return v;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: textlayer_bench LINES DIR\n");
    return 1;
  }
  const long lines = std::atol(argv[1]);
  if (lines < 1 || lines > 100000000) {
    std::fprintf(stderr, "textlayer_bench: LINES must be between 1 and 100000000\n");
    return 1;
  }
  const std::filesystem::path dir = argv[2];
  const std::size_t n = static_cast<std::size_t>(lines);
  const auto values = make_values(3 * n);
  {
    std::ofstream raw(dir / "values.bin", std::ios::binary);
    raw.write(reinterpret_cast<const char*>(values.data()),
              static_cast<std::streamsize>(values.size() * sizeof(float)));
  }

  double write_s = 0, read_s = 0, sum = 0;
  const int status = [&] {
    try {
      tio::Io io(std::cin, std::cout, std::cerr, {}, dir);
      auto t0 = std::chrono::steady_clock::now();
      io.open(10, "bench_cpp.txt");
      for (std::size_t i = 0; i < n; ++i) io.write(10, "(3G15.7)", values[3 * i], values[3 * i + 1], values[3 * i + 2]);
      io.close(10);
      write_s = seconds_since(t0);

      t0 = std::chrono::steady_clock::now();
      io.open(10, "bench_cpp.txt", tio::Status::Old);
      float x = 0, y = 0, z = 0;
      for (std::size_t i = 0; i < n; ++i) {
        io.read(10, x, y, z);
        sum += static_cast<double>(x) + static_cast<double>(y) + static_cast<double>(z);
      }
      io.close(10);
      read_s = seconds_since(t0);
      return 0;
    } catch (const tio::RunEnd& e) {
      return e.status;
    }
  }();
  if (status != 0) return status;
  std::printf("write %.3f read %.3f sum %.9e\n", write_s, read_s, sum);
  return 0;
}
