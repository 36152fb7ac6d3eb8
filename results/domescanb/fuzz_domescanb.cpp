// domescanb on fuzzed answers.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "domescanb.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Answers may ask for grids of billions of points: files are held to
  // 1 MiB, so that such a run ends at once with the layer's "file cannot be
  // written" rather than filling the disk. Set on the first run, after the
  // fuzzer has put its own handler of the signal in place.
  static const bool limited = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, 1 << 20};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }();
  (void)limited;
  suite_fuzz::run_program(domescanb, data, size, {});
  return 0;
}
