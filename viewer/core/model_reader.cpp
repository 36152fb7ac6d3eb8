#include "model_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <type_traits>

#include "line_pipeline.h"
#include "model_syntax.h"
#include "node_line.h"
#include "normals.h"
#include "number_scan.h"

namespace trelvix {

namespace {

void count_up(int& counter) {
  if (counter < INT_MAX) ++counter;
}

bool zero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// A line from the line reader as text to scan: a line end character
// follows it, and bytes that may be read.
scan::Line line_text(std::string_view) { return {}; }

// The line reader on its own, with the node fields of a line scanned when
// they are asked for.
class SequentialLines {
 public:
  explicit SequentialLines(std::string_view bytes, const ReadingSettings&) : lines_(bytes) {}
  explicit SequentialLines(std::FILE* file, const ReadingSettings& s) : lines_(file, s.line_buffer_bytes) {}
  bool read_line(std::string_view& line) {
    const bool complete = lines_.read_line(line);
    line_ = line.data();
    return complete;
  }
  bool failed() const { return lines_.failed(); }
  const NodeFields& node_fields() {
    scan_node_fields(line_, node_);
    return node_;
  }
  std::size_t take_node_run(std::size_t, FilamentNode*&, FilamentNode*&) { return 0; }  // none made ahead

 private:
  LineReader lines_;
  const char* line_ = nullptr;
  NodeFields node_;
};

// One file being read into a scene: the reading state of the file. Lines
// come from a SequentialLines or a LinePipeline, which give the same lines.
template <class Lines>
class FileReading {
 public:
  FileReading(ModelScene& scene, Lines& lines, std::ostream& out, const std::string& log,
              std::span<const FileIdentity> reading, Colour& colour)
      : scene_(scene), lines_(lines), out_(out), log_(log), reading_(reading), colour_(colour) {}

  void run() {
    out_ << "\nReading model file ...\n";
    cur_ = scene_.start_file(colour_);
    bool complete = true;
    try {
      while (complete) {
        ++line_no_;
        std::string_view line;
        complete = lines_.read_line(line);
        if (!complete && lines_.failed()) {
          fault("Error reading model file.");
          colour_ = cur_.colour;
          return;
        }
        if (!statement(line)) {
          colour_ = cur_.colour;
          return;
        }
      }
    } catch (const std::bad_alloc&) {
      colour_ = cur_.colour;
      fault("Error allocating memory for model data.");
      return;
    }
    colour_ = cur_.colour;
    totals();
  }

 private:
  // Faults that end reading are passed up as `false` (not thrown: a file
  // that ends at a fault is common, and an exception under the address
  // sanitizer costs a system call and a clearing of the stack's shadow).
  void fault(std::string_view message) { log_model_error(log_, line_no_, message, reading_); }
  // Logs a fault that ends reading; false.
  bool fatal(std::string_view message) {
    fault(message);
    return false;
  }

  // The next data line; a missing one (the end of the file) is the fault
  // `missing`, which ends reading (false).
  bool data_line(std::string_view missing, std::string_view& line) {
    ++line_no_;
    return lines_.read_line(line) || fatal(missing);
  }

  // Carries out one statement line; false when a fault ended reading.
  bool statement(std::string_view line) {
    std::size_t pos = 0;
    Token key;
    if (next_token(line, pos, key) == 0) return true;
    for (std::size_t i = 0; i < key.size; ++i)
      if (key.text[i] >= 'a' && key.text[i] <= 'z') key.text[i] = char(key.text[i] - 'a' + 'A');
    std::string_view k = key.view();
    if (k.substr(0, 2) == "/*") return true;
    if (k == "OBJECT") {
      scene_.begin_object(cur_);
      count_up(scene_.counters.objects);
    } else if (k == "END_OBJECT") {
    } else if (k == "VORTEX") {
      return vortex(line, pos);
    } else if (k == "LINE") {
      return line_strip(line, pos);
    } else if (k == "POLYGON" || k == "POLY3DN" || k == "POLY3D") {
      return polygon(line, pos);
    } else if (k == "COLOR") {
      colour(line, pos);
    } else if (k == "NUM_FRAMES" || k == "NUM_TIMES") {
      Token t;
      int v;
      if (next_token(line, pos, t) == 0)
        fault("NUM_FRAMES/NUM_TIMES without value");
      else if (!token_int(t, v))
        fault("Invalid frame/time value");
    } else if (k == "FRAME" || k == "TIME") {
      frame(line, pos);
    } else if (k == "MESSAGE" || k == "MESSAGE2" || k == "SCALELABEL") {
      text(k, line);
    } else {
      return fatal("Invalid statement");
    }
    return true;
  }

  // The count operand `n` of a counting statement; false when it is missing
  // or invalid.
  bool count(std::string_view line, std::size_t& pos, std::string_view none, std::string_view invalid, int& n) {
    Token t;
    n = 0;
    if (next_token(line, pos, t) == 0) return fatal(none);
    return token_int(t, n) || fatal(invalid);
  }

  bool vortex(std::string_view line, std::size_t pos) {
    Filament& f = scene_.begin_vortex(cur_);
    int n;
    if (!count(line, pos, "VORTEX specified with no node count", "VORTEX has missing or invalid node count", n))
      return false;
    f.node_count = n;
    for (int i = 0; i < n;) {
      // Node lines whose records were made ahead join the filament as a whole.
      FilamentNode *first, *last;
      if (const std::size_t k = lines_.take_node_run(std::size_t(n - i), first, last)) {
        line_no_ += (long long)k;
        i += int(k);
        scene_.append_vortex_nodes(cur_, first, last, k);
        carried_ = lines_.node_fields();  // all seven fields
        continue;
      }
      ++i;
      std::string_view d;
      if (!data_line("Invalid vortex node", d)) return false;
      const NodeFields& f = lines_.node_fields();
      if (f.count < 3) return fatal("Invalid vortex node");
      carry_node_fields(carried_, f);
      scene_.add_vortex_node(cur_, node_record(carried_));
    }
    count_up(scene_.counters.filaments);
    return true;
  }

  bool line_strip(std::string_view line, std::size_t pos) {
    scene_.begin_primitive(cur_, kLineStrip);
    int n;
    if (!count(line, pos, "LINE specified with no vertex count", "LINE has missing or invalid vertex count", n))
      return false;
    for (int i = 0; i < n; ++i) {
      std::string_view d;
      if (!data_line("Invalid line vertex", d)) return false;
      const NodeFields& f = lines_.node_fields();  // x y z are its first three fields
      if (f.count < 3) return fatal("Invalid line vertex");
      scene_.add_vertex(cur_, f.position, Vec3{}, cur_.colour);
    }
    count_up(scene_.counters.line_strips);
    return true;
  }

  bool polygon(std::string_view line, std::size_t pos) {
    scene_.begin_primitive(cur_, kPolygon);
    int n;
    if (!count(line, pos, "POLYGON specified with no vertex count", "POLYGON has missing or invalid vertex count", n))
      return false;
    {
      const char* p = line.data() + pos;
      const scan::Line e = line_text(line);
      Vec3 pn;
      if (scan::next_real(p, e, pn.x) && scan::next_real(p, e, pn.y) && scan::next_real(p, e, pn.z))
        cur_.polygon_normal = pn;
    }
    for (int i = 0; i < n; ++i) {
      std::string_view d;
      if (!data_line("Invalid polygon vertex", d)) return false;
      Vec3 position, normal;
      if (!polygon_vertex(d, position, normal)) return false;
      if (zero(normal)) normal = cur_.polygon_normal;
      scene_.add_vertex(cur_, position, normal, cur_.colour);
    }
    if (!fill_polygon_normals(*cur_.primitive, cur_.polygon_normal)) fault("Polygon has illegal number of points");
    count_up(scene_.counters.polygons);
    return true;
  }

  // x y z [nx ny nz], by token; false when a field's fault ended reading.
  bool polygon_vertex(std::string_view d, Vec3& position, Vec3& normal) {
    struct Field {
      float* target;
      const char* missing;  // nullptr: a missing field ends the line without fault
      const char* invalid;
    };
    const Field fields[6] = {
        {&position.x, "Invalid polygon vertex", "Invalid polygon vertex X value"},
        {&position.y, "Missing polygon vertex Y value", "Invalid polygon vertex Y value"},
        {&position.z, "Missing polygon vertex Z value", "Invalid polygon vertex Z value"},
        {&normal.x, nullptr, "Invalid polygon vertex normal X value"},
        {&normal.y, "Invalid polygon vertex normal Y value", "Invalid polygon vertex normal Y value"},
        {&normal.z, "Invalid polygon vertex normal Z value", "Invalid polygon vertex normal Z value"},
    };
    std::size_t pos = 0;
    Token t;
    for (const Field& f : fields) {
      if (next_token(d, pos, t) == 0) {
        if (!f.missing) break;
        return fatal(f.missing);
      }
      if (!token_real(t, *f.target)) return fatal(f.invalid);
    }
    return true;
  }

  void colour(std::string_view line, std::size_t pos) {
    const char* p = line.data() + pos;
    const scan::Line e = line_text(line);
    int r, g, b;
    if (scan::next_int(p, e, r) && scan::next_int(p, e, g) && scan::next_int(p, e, b)) {
      cur_.colour = Colour{float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f};
    } else {
      fault("COLOR specified with invalid arguments");
      cur_.colour = kWhite;
    }
  }

  void frame(std::string_view line, std::size_t pos) {
    Token t;
    int v;
    if (next_token(line, pos, t) == 0)
      fault("FRAME/TIME without value");
    else if (!token_int(t, v))
      fault("Invalid frame/time value");
    scene_.next_frame(cur_);
    cur_.frame->number = frame_counter_;
    count_up(frame_counter_);
    if (scene_.counters.frames > scene_.last_reported_frame) {
      out_ << "Loaded frame #" << scene_.counters.frames << ".\n";
      scene_.last_reported_frame = scene_.counters.frames;
    }
  }

  void text(std::string_view k, std::string_view line) {
    std::string_view t = text_operand(line);
    ModelFrame& f = *cur_.frame;
    std::optional<std::string>& field = k == "MESSAGE" ? f.message : k == "MESSAGE2" ? f.message2 : f.scale_label;
    try {
      std::string copy(t);
      field = std::move(copy);
    } catch (const std::bad_alloc&) {
      fault(k == "SCALELABEL" ? "Error allocating memory for scale label."
                              : "Error allocating memory for frame message.");
    }
  }

  void totals() {
    const SceneCounters& c = scene_.counters;
    out_ << "\nModel file read. Totals: ";
    if (c.frames) out_ << c.frames << " frames. ";
    if (c.objects) out_ << c.objects << " objects. ";
    if (c.polygons) out_ << c.polygons << " polygons. ";
    if (c.line_strips) out_ << c.line_strips << " lines. ";
    if (c.filaments) out_ << c.filaments << " vortices. ";
    out_ << "\n";
  }

  ModelScene& scene_;
  Lines& lines_;
  std::ostream& out_;
  const std::string& log_;
  std::span<const FileIdentity> reading_;
  Colour& colour_;
  BuildCursor cur_;
  long long line_no_ = 0;
  int frame_counter_ = 0;
  // The node fields carried from one node line to the next.
  NodeFields carried_;
};

}  // namespace

ModelReader::ModelReader(std::ostream& out, std::string error_log) : out_(out), log_path_(std::move(error_log)) {
  reading_.reserve(3);  // a load's file and companion, and the file being read
}

namespace {

LinePipeline::Settings pipeline_settings(const ReadingSettings& s) {
  LinePipeline::Settings p;
  if (s.threads >= 0) p.threads = unsigned(s.threads);
  p.chunk_bytes = s.chunk_bytes;
  p.node_block_bytes = s.node_block_bytes;
  return p;
}

}  // namespace

// Lines are read ahead on helper threads when the pipeline's buffers can be
// had; else by the line reader alone.
template <class Input>
void ModelReader::read_input(ModelScene& scene, Input input) {
  if (settings_.read_ahead) {
    std::unique_ptr<LinePipeline> lines;
    if constexpr (std::is_same_v<Input, std::FILE*>)
      lines = LinePipeline::over_file(input, pipeline_settings(settings_), &scene);
    else
      lines = LinePipeline::over_bytes(input, pipeline_settings(settings_), &scene);
    if (lines) {
      FileReading(scene, *lines, out_, log_path_, reading_, colour_).run();
      return;
    }
  }
  SequentialLines lines(input, settings_);
  FileReading(scene, lines, out_, log_path_, reading_, colour_).run();
}

void ModelReader::read_model_file(ModelScene& scene, std::FILE* file) {
  read_open_file(scene, file, file_identity(file));
}

void ModelReader::read_open_file(ModelScene& scene, std::FILE* file, std::optional<FileIdentity> id) {
  const std::size_t files_of_load = reading_.size();
  if (id) reading_.push_back(*id);  // within the room reserved: no allocation
  read_input(scene, file);  // its helper threads have ended here
  reading_.resize(files_of_load);
  std::fclose(file);
}

void ModelReader::read_model_text(ModelScene& scene, std::string_view bytes) { read_input(scene, bytes); }

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from now to `end`: 0 when it is past, at most INT_MAX.
int ms_until(Clock::time_point end) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
  return int(std::clamp<long long>(ms, 0, INT_MAX));
}

Clock::time_point after_ms(int ms) { return Clock::now() + std::chrono::milliseconds(std::max(ms, 0)); }

// Whether the stream `fd` (non-blocking) has bytes to read within `wait_ms`:
// false when it has none by then, or ends (its writer closes) without one.
bool first_bytes_come(int fd, int wait_ms) {
  const Clock::time_point end = after_ms(wait_ms);
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, ms_until(end));
    if (r < 0 && errno == EINTR) continue;  // poll is given what is left
    if (r <= 0) return false;
    int ready = 0;
    if (::ioctl(fd, FIONREAD, &ready) != 0) return (p.revents & POLLIN) != 0;
    return ready > 0;  // none: only the end (a hang-up) is there
  }
}

// A stream being read (non-blocking) through stdio, with the bounds of
// ReadingSettings: a read that gets nothing waits at most the stall time
// for bytes, and never past the end time; past the end time or the byte
// bound the read fails (and every later one): a read error to the reader.
struct StreamSource {
  int fd;
  std::uint64_t left;  // bytes that may still be read
  int stall_ms;
  Clock::time_point end;
  bool failed = false;

  // Up to `size` bytes into `to` (size > 0): their count, 0 at the
  // stream's end, -1 when it fails or a bound is reached.
  ssize_t read_some(char* to, std::size_t size) {
    for (;;) {
      if (failed || Clock::now() >= end) break;
      const ssize_t n = ::read(fd, to, size);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) break;
      pollfd p{fd, POLLIN, 0};
      const int r = ::poll(&p, 1, std::min(stall_ms, ms_until(end)));
      if (r == 0 || (r < 0 && errno != EINTR)) break;  // nothing came in time, or poll failed
    }
    failed = true;
    return -1;
  }

  static ssize_t read(void* cookie, char* to, std::size_t size) {
    StreamSource& s = *static_cast<StreamSource*>(cookie);
    if (size == 0) return 0;
    if (s.left == 0) {
      // At the byte bound: the stream must end here.
      char extra;
      const ssize_t n = s.read_some(&extra, 1);
      if (n > 0) s.failed = true;
      return n > 0 ? -1 : n;
    }
    const ssize_t n = s.read_some(to, std::size_t(std::min<std::uint64_t>(size, s.left)));
    if (n > 0) s.left -= std::uint64_t(n);
    return n;
  }
  static int close(void* cookie) {
    StreamSource* s = static_cast<StreamSource*>(cookie);
    const int r = ::close(s->fd);
    delete s;
    return r;
  }
};

// An open regular file, as fopen would give it; nullptr when it cannot be
// had.
std::FILE* regular_file(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return nullptr;
  return ::fdopen(fd, "rb");
}

// A FIFO that sends its first bytes at once, as a stream read within the
// settings' bounds; nullptr when it sends none at once or cannot be had.
std::FILE* stream_file(int fd, const ReadingSettings& s) {
  if (!first_bytes_come(fd, s.stream_first_ms)) return nullptr;
  auto* source = new (std::nothrow) StreamSource{fd, s.stream_max_bytes, std::max(s.stream_stall_ms, 0),
                                                 after_ms(s.stream_total_ms)};
  if (!source) return nullptr;
  std::FILE* f = ::fopencookie(source, "rb", {&StreamSource::read, nullptr, nullptr, &StreamSource::close});
  if (!f) delete source;
  return f;
}

// Opens the model file at `path` for reading, without waiting for anything:
// a regular file, or a FIFO that sends bytes at once (see read_model_path);
// nullptr for anything else. `id` takes the file's identity.
std::FILE* open_model_file(const std::string& path, const ReadingSettings& s, std::optional<FileIdentity>& id) {
  // O_NONBLOCK: opening a FIFO for reading waits for a writer otherwise.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  std::FILE* f = nullptr;
  if (::fstat(fd, &st) == 0) {
    id = FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
    if (S_ISREG(st.st_mode))
      f = regular_file(fd);
    else if (S_ISFIFO(st.st_mode))
      f = stream_file(fd, s);
  }
  if (!f) ::close(fd);
  return f;
}

}  // namespace

bool ModelReader::read_model_path(ModelScene& scene, const std::string& path) {
  std::optional<FileIdentity> id;
  std::FILE* f = open_model_file(path, settings_, id);
  if (!f) {
    out_ << "Error: Could not open input model file '" << path << "'.\n";
    return false;
  }
  read_open_file(scene, f, id);
  return true;
}

void ModelReader::load(ModelScene& scene, const std::string& path) {
  const std::string companion = path + ".graphics";
  reading_.clear();
  for (const std::string* p : {&path, &companion})
    if (const auto id = file_identity(*p)) reading_.push_back(*id);
  read_model_path(scene, path);
  read_model_path(scene, companion);
  reading_.clear();
  scene.compute_bounds();
  scene.colour_nodes_by_value();
}

}  // namespace trelvix
