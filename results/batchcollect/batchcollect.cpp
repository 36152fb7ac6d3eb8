#include "batchcollect.h"

#include <string>

#include "fieldfit.h"
#include "tio.h"

namespace {

constexpr int kResultUnit = 2;     // case result file
constexpr int kParameterUnit = 3;  // case parameter file
constexpr int kCollectUnit = 4;    // the collect file
constexpr std::string_view kCollectFile = "collect";

// The collected part of a result line.
constexpr std::size_t kLineField = 154;
constexpr tio::Layout kCollectLine = "(A,F7.1)";

}  // namespace

int batchcollect(tio::Io& io) {
  io.open_default(kResultUnit);
  io.open_default(kParameterUnit);
  // Runs of a batch may finish at the same moment: the collect file is held
  // locked from here to the end of the run, so that each line is appended
  // whole after every line already there.
  io.open(kCollectUnit, kCollectFile, tio::Status::Unknown, true, true);

  std::string cmnt;
  io.read_fmt(kResultUnit, kCollectLine, tio::fixed(cmnt, kLineField));
  if (!io.read_fmt_end(kResultUnit, kCollectLine, tio::fixed(cmnt, kLineField))) {
    io.print(6, "One case did not run to completion");
    return 0;
  }
  float caseval = 0.0f;
  io.read(kParameterUnit, caseval);
  // The collect file is a table that other programs read: a value its
  // F7.1 field cannot hold is refused, the collect file left as it was.
  if (!fieldfit::fits(caseval, fieldfit::F(7, 1)))
    fieldfit::refuse_free(io, "CASEVAL", fieldfit::shown(caseval), " (from " + io.file_name(kParameterUnit) + ")", 7,
                          "CASEVAL", kCollectFile);
  io.write(kCollectUnit, kCollectLine, cmnt, caseval);
  return 0;
}
