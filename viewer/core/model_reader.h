// The model reader: reads graphics model files into a scene, logs every
// fault to the error log and reports progress and totals on an output
// stream. A file is never refused as a whole: a fault is logged and either
// passed over or ends the reading of that file; what was read stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene.h"

namespace trelvix {

// --- error log --------------------------------------------------------------

// The error log's path: the environment variable TRELVIX_ERROR_LOG when set
// (and not empty); else "trelvix errors.txt" in the user's desktop folder:
// the XDG desktop directory when one is configured and exists, else
// $HOME/Desktop when it exists, else $HOME, else the working directory. No
// folder is created, and nothing is waited for: the user-dirs file that
// configures the desktop is read only when it is a regular file (its first
// 64 KiB). `getenv` looks up an environment variable (nullptr when unset).
using EnvLookup = std::function<const char*(const char*)>;
std::string error_log_path(const EnvLookup& getenv);
std::string default_error_log_path();  // the same with the process environment

// A file's identity: its device and inode numbers.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at `path`, or of an open file; nullopt when it
// cannot be had.
std::optional<FileIdentity> file_identity(const std::string& path);
std::optional<FileIdentity> file_identity(std::FILE* file);

// Appends one fault to the log at `path` as the two lines
// "Error on line %d in model file:" and the message followed by a full stop.
// The log is opened, written and closed for each fault, and never waited
// for: a log that cannot be opened or written at once (a FIFO without a
// reader, a full pipe) is skipped, and so is a log that is one of the
// files `reading` (the model files being read: a log naming one of them
// would be appended to the model). An empty `path` names no log. Returns
// whether the entry was written.
bool log_model_error(const std::string& path, long long line_number, std::string_view message,
                     std::span<const FileIdentity> reading = {});

// --- reader -----------------------------------------------------------------

// How a file's lines are read: ahead, on helper threads, in chunks of
// whole lines (the default), or by the line reader alone. Either way the
// scene is built on the calling thread and the result is the same.
struct ReadingSettings {
  bool read_ahead = true;
  int threads = -1;  // helper threads; -1: one fewer than the processors, at most 7
  std::size_t chunk_bytes = std::size_t(1) << 19;
  // The line reader's buffer for a file that is not read ahead (a pipe, a
  // stream in memory, or read_ahead off).
  std::size_t line_buffer_bytes = std::size_t(1) << 20;
  // The blocks in which the read-ahead makes node records.
  std::size_t node_block_bytes = ModelScene::kNodeBlock;
  // A stream named by a path (a FIFO) is read only when its first bytes
  // come within `stream_first_ms`; then, as long as no wait for more bytes
  // lasts `stream_stall_ms`, for at most `stream_total_ms` and
  // `stream_max_bytes` (see ModelReader::read_model_path).
  int stream_first_ms = 500;
  int stream_stall_ms = 2000;
  int stream_total_ms = 30000;
  std::uint64_t stream_max_bytes = std::uint64_t(1) << 30;
};

class ModelReader {
 public:
  // `out` takes the progress and totals lines (the viewer passes std::cout);
  // faults go to the error log at `error_log`.
  explicit ModelReader(std::ostream& out, std::string error_log = default_error_log_path());

  // Reads one open file from its start into `scene`, to its end or to a
  // fault that ends reading, and closes it. Faults are not logged into the
  // file itself.
  void read_model_file(ModelScene& scene, std::FILE* file);
  // The same for a file's bytes held in memory.
  void read_model_text(ModelScene& scene, std::string_view bytes);

  // Opens `path` and reads it; when it cannot be opened prints
  // "Error: Could not open input model file '<path>'." and a line end on the
  // output stream and returns false. Opening never waits, and reading ends
  // in bounded time:
  // - a regular file is read whole;
  // - a stream (a FIFO, a pipe as /dev/stdin or /proc/self/fd/N) is read
  //   when its first bytes come within the settings' stream_first_ms: a
  //   FIFO that has no writer, or whose writer sends nothing at once or
  //   closes without a byte, cannot be opened. Once read, a stream that
  //   sends nothing for stream_stall_ms, or goes on past stream_total_ms or
  //   stream_max_bytes, ends at the read fault "Error reading model file."
  //   (logged as any read error; what was read stays);
  // - anything else cannot be opened: a folder, a device (/dev/zero and
  //   /dev/urandom are endless, a terminal waits for its user; /dev/null
  //   too, for one rule), a socket, a missing file.
  bool read_model_path(ModelScene& scene, const std::string& path);

  // The reading half of a load: the file at `path`, then its companion file
  // `path` + ".graphics", each whatever became of the other; then the
  // scene's compute_bounds and colour_nodes_by_value. The faults of
  // either file are logged into neither.
  void load(ModelScene& scene, const std::string& path);

  void set_reading(const ReadingSettings& settings) { settings_ = settings; }

  // The colour given to new vertices; white at start, kept between files.
  Colour current_colour() const { return colour_; }
  const std::string& error_log() const { return log_path_; }

 private:
  template <class Input>
  void read_input(ModelScene& scene, Input input);
  // read_model_file for a file whose identity is known (or not: nullopt).
  void read_open_file(ModelScene& scene, std::FILE* file, std::optional<FileIdentity> id);

  std::ostream& out_;
  std::string log_path_;
  // The files of the load under way (and the file being read), which the
  // log must not be.
  std::vector<FileIdentity> reading_;
  Colour colour_ = kWhite;
  ReadingSettings settings_;
};

}  // namespace trelvix
