#include "line_pipeline.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

namespace trelvix {

namespace {

// A chunk's text: the byte before the chunk, the chunk, then enough of what
// follows for a last line that runs on past the chunk's end (its 255
// characters, its line end and the byte after that), then room to read on
// through a longer line, and bytes that scans may read behind the text.
constexpr std::size_t kBefore = 1;
constexpr std::size_t kAfter = kLineMax + 2;
constexpr std::size_t kReadOn = 4096;
constexpr std::size_t kChunkPad = 16;
static_assert(kChunkPad >= kLinePad + 1);

// Chunks in flight: with helpers, several for each, so that a helper held
// up on one chunk (fresh memory for its records, a turn lost to another
// program) does not stop the others while the scene's thread waits for it.
unsigned chunks_for(const LinePipeline::Settings& s) { return s.threads ? 6 * s.threads : 1; }

// No more chunks than the input fills (the ring of chunks serves however
// many there are, should a file grow while it is read).
unsigned chunks_for(const LinePipeline::Settings& s, std::uint64_t input_bytes, std::size_t chunk_bytes) {
  const std::uint64_t filled = input_bytes / chunk_bytes + 1;
  return unsigned(std::min<std::uint64_t>(chunks_for(s), filled));
}

}  // namespace

const NodeFields LinePipeline::kNoNode{};
const char LinePipeline::kNoLine[kLinePad + 1] = {};

unsigned LinePipeline::default_threads() {
  // One thread builds the scene; the others, up to seven, read ahead. The
  // processors are counted once (the count is read from a file each time).
  static const unsigned n = std::thread::hardware_concurrency();
  return n <= 1 ? 0 : std::min(n - 1, 7u);
}

LinePipeline::LinePipeline(int fd, std::uint64_t base, std::string_view bytes, const Settings& settings,
                           ModelScene* scene)
    : fd_(fd),
      base_(base),
      bytes_(bytes),
      scene_(scene),
      threads_(settings.threads),
      cap_(std::clamp<std::size_t>(settings.chunk_bytes, 16, std::size_t(1) << 30)),
      node_block_bytes_(std::clamp<std::size_t>(settings.node_block_bytes, sizeof(FilamentNode), ModelScene::kNodeBlock)) {}

std::unique_ptr<LinePipeline> LinePipeline::over_file(std::FILE* file, const Settings& settings, ModelScene* scene) {
  const int fd = fileno(file);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const off_t at = ftello(file);
  if (at < 0) return nullptr;
  std::unique_ptr<LinePipeline> p(new (std::nothrow) LinePipeline(fd, std::uint64_t(at), {}, settings, scene));
  const std::uint64_t size = st.st_size > at ? std::uint64_t(st.st_size - at) : 0;
  if (!p || !p->allocate(chunks_for(settings, size, p->cap_))) return nullptr;
  return p;
}

std::unique_ptr<LinePipeline> LinePipeline::over_bytes(std::string_view bytes, const Settings& settings,
                                                       ModelScene* scene) {
  std::unique_ptr<LinePipeline> p(new (std::nothrow) LinePipeline(-1, 0, bytes, settings, scene));
  if (!p || !p->allocate(chunks_for(settings, bytes.size(), p->cap_))) return nullptr;
  return p;
}

std::size_t LinePipeline::text_bytes() const { return kBefore + cap_ + kAfter + kReadOn + kChunkPad; }

// The chunks' buffers. Fewer chunks than asked for serve too; without one
// there is no pipeline.
bool LinePipeline::allocate(unsigned chunks) {
  try {
    chunks_.reserve(chunks);
    for (unsigned i = 0; i < chunks; ++i) {
      std::unique_ptr<char[]> text(new (std::nothrow) char[text_bytes()]);
      if (!text) break;
      chunks_.emplace_back().text = std::move(text);
    }
  } catch (const std::bad_alloc&) {
  }
  return !chunks_.empty();
}

LinePipeline::~LinePipeline() {
  {
    std::lock_guard lock(state_mutex_);
    stop_ = true;
  }
  freed_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

// Up to n bytes of the input from `at` on; fewer only where the input ends
// or cannot be read (`error` is then set).
std::size_t LinePipeline::read_at(char* to, std::size_t n, std::uint64_t at, bool& error) const {
  if (fd_ < 0) {
    if (at >= bytes_.size()) return 0;
    const std::size_t got = std::min<std::size_t>(n, bytes_.size() - at);
    std::memcpy(to, bytes_.data() + at, got);
    return got;
  }
  std::size_t got = 0;
  while (got < n) {
    const std::uint64_t pos = base_ + at + got;
    if (pos > std::uint64_t(LLONG_MAX)) break;  // beyond any file
    const ssize_t r = pread(fd_, to + got, n - got, off_t(pos));
    if (r > 0) {
      got += std::size_t(r);
    } else if (r == 0) {
      break;
    } else if (errno != EINTR) {
      error = true;
      break;
    }
  }
  return got;
}

FilamentNode* LinePipeline::NodeMaker::make(const NodeFields& f) noexcept {
  if (!block || used + sizeof(FilamentNode) > block_bytes) {
    if (out) return nullptr;
    block = scene->node_block(block_bytes);
    used = 0;
    if (!block) {
      out = true;  // the scene's thread makes the remaining nodes itself
      return nullptr;
    }
  }
  FilamentNode* n = ::new (block + used) FilamentNode(node_record(f));
  used += sizeof(FilamentNode);
  return n;
}

// Reads chunk c.index and splits it into the lines that begin in it, as
// the line reader does, scanning each as a node line. With `nodes`, each
// complete line with all seven node fields gets its node record, linked to
// that of the line before when it has one. In the text, t[k]
// holds the input's byte lo - 1 + k, where lo is where the chunk begins;
// the input's start counts as following a line end. A long line's
// significant part is ended by a NUL written over its 256th character, a
// last line without line end by one behind it.
void LinePipeline::load(Chunk& c, NodeMaker* nodes) const noexcept {
  c.count = 0;
  c.last = false;
  c.failed = false;
  c.oom = false;
  char* const t = c.text.get();
  const std::uint64_t lo = c.index * cap_;
  const std::size_t want = kBefore + cap_ + kAfter;
  bool error = false;
  std::size_t n;
  if (lo == 0) {
    t[0] = '\n';
    n = 1 + read_at(t + 1, want - 1, 0, error);
  } else {
    n = read_at(t, want, lo - 1, error);
  }
  const bool ends = n < want;  // the input ends (or cannot be read) within what was asked for
  t[n] = '\0';                 // a scan stops here at the latest
  const std::size_t own_end = kBefore + cap_;  // places k < own_end are the chunk's

  // The chunk's line table, kept here while it is filled: the chunk
  // itself is shared with the other threads' chunks' cache lines.
  LineEntry* lines = c.lines.data();
  NodeFields* fields = c.fields.data();
  std::size_t count = 0, fields_count = 0;
  std::size_t room_for = c.lines.size(), fields_room_for = c.fields.size();
  // The tables' first size: 1024 lines, fewer for small chunks.
  const std::size_t first_lines = std::min<std::size_t>(1024, cap_ / 8 + 8);

  // A line of the chunk at p, scanned as a node line before its end is
  // known (a scan never passes a line end); a line that proves longer than
  // 255 characters is scanned again with its significant part ended (a
  // number running across column 255 may read differently, also where the
  // scan stopped before it). Returns where its line end is.
  auto add = [&](std::size_t p) __attribute__((always_inline)) {
    if (count == room_for) {
      room_for = std::max<std::size_t>(first_lines, 2 * room_for);
      c.lines.resize(room_for);
      lines = c.lines.data();
    }
    LineEntry& l = lines[count++];
    NodeFields f;
    const char* s = scan_node_fields(t + p, f);
    const std::size_t q = std::size_t(find_line_end(s, t + n) - t);
    std::size_t size = q - p;
    if (size > kLineMax) {
      size = kLineMax;
      t[p + kLineMax] = '\0';
      scan_node_fields(t + p, f);
    }
    l.offset = std::uint32_t(p);
    l.size = std::uint16_t(size);
    l.complete = q < n;
    l.record = nullptr;
    if (nodes && l.complete && f.count == 7) {
      l.record = nodes->make(f);
      if (l.record && count > 1 && lines[count - 2].record) lines[count - 2].record->next = l.record;
    }
    if (!l.record) {
      if (fields_count == fields_room_for) {
        fields_room_for = std::max<std::size_t>(first_lines / 4, 2 * fields_room_for);
        c.fields.resize(fields_room_for);
        fields = c.fields.data();
      }
      l.fields_at = std::uint32_t(fields_count);
      fields[fields_count++] = f;
    }
    return q;
  };
  auto end_input = [&] {
    c.last = true;
    c.failed = error;
  };
  struct Done {  // the lines found go to the chunk however the load ends
    Chunk& c;
    const std::size_t& count;
    ~Done() { c.count = count; }
  } done{c, count};

  try {
    // The first line that begins in the chunk.
    std::size_t p = kBefore;
    while (p < n && p < own_end && !begins_line(t[p - 1], t[p])) ++p;
    while (p < n && p < own_end) {
      const std::size_t q = add(p);
      if (q < n) {
        p = q + 1;
        if (p < n && continues_line_end(t[q], t[p])) ++p;
        continue;
      }
      if (ends) {
        end_input();  // the input ends in this line, without a line end
        return;
      }
      // A line that runs on past what was read (more than 255
      // characters): read on to its end.
      lines[count - 1].complete = true;
      char* const room = t + p + kLineMax + 1;
      const std::size_t room_size = text_bytes() - kChunkPad - (p + kLineMax + 1);
      std::uint64_t at = lo - 1 + n;
      for (;;) {
        const std::size_t got = read_at(room, room_size, at, error);
        at += got;
        if (find_line_end(room, room + got) != room + got) break;
        if (got < room_size) {  // the input ends in this line
          lines[count - 1].complete = false;
          end_input();
          break;
        }
      }
      return;  // the next line begins past this chunk
    }
    if (ends && n <= own_end) end_input();  // the input ends within the chunk, after a line end
  } catch (const std::bad_alloc&) {
    c.oom = true;
    c.last = true;  // nothing after it is read
  }
}

// Counts, for each line of the chunk, the lines in a row from it whose
// node records are made.
void LinePipeline::count_runs(Chunk& c) noexcept {
  std::uint32_t run = 0;
  for (std::size_t i = c.count; i-- > 0;) {
    LineEntry& l = c.lines[i];
    run = l.record ? run + 1 : 0;
    l.run = run;
  }
}

void LinePipeline::start_helpers() {
  for (unsigned i = 0; i < threads_; ++i) {
    try {
      helpers_.emplace_back(&LinePipeline::help, this);
    } catch (...) {
      break;  // fewer helpers serve too; with none the calling thread does it all
    }
  }
}

// A helper: takes the next chunk in order once its buffer is free, and
// loads it; stops past the chunk that ends the input.
void LinePipeline::help() noexcept {
  NodeMaker maker{scene_, node_block_bytes_};
  for (;;) {
    Chunk* c;
    {
      std::unique_lock lock(state_mutex_);
      for (;;) {
        if (stop_ || next_index_ > last_index_) return;
        Chunk& x = chunks_[next_index_ % chunks_.size()];
        if (x.state == State::kFree) {
          x.state = State::kBusy;
          x.index = next_index_++;
          c = &x;
          break;
        }
        freed_.wait(lock);
      }
    }
    load(*c, scene_ ? &maker : nullptr);
    count_runs(*c);
    {
      std::lock_guard lock(state_mutex_);
      c->state = State::kReady;
      if (c->last) last_index_ = std::min(last_index_, c->index);
    }
    readied_.notify_all();
  }
}

// Gives back the chunk in hand and takes the next one in order.
void LinePipeline::next_chunk() {
  const bool was_last = chunk_ && chunk_->last;
  if (chunk_) {
    {
      std::lock_guard lock(state_mutex_);
      chunk_->state = State::kFree;
    }
    freed_.notify_all();
    chunk_ = nullptr;
    cur_ = nullptr;
  }
  if (was_last) {
    done_ = true;
    return;
  }
  Chunk& c = chunks_[take_index_ % chunks_.size()];
  if (take_index_ == 0) {
    // The first chunk is loaded here; helpers start only when there is more.
    c.state = State::kBusy;
    c.index = 0;
    load(c, nullptr);
    count_runs(c);
    {
      std::lock_guard lock(state_mutex_);
      next_index_ = 1;
      if (c.last) last_index_ = 0;
    }
    if (!c.last) start_helpers();
  } else if (helpers_.empty()) {
    c.state = State::kBusy;
    c.index = take_index_;
    load(c, nullptr);
    count_runs(c);
  } else {
    // While the chunk is not ready, this thread loads the next one free to
    // be taken rather than wait idle.
    std::unique_lock lock(state_mutex_);
    while (!(c.state == State::kReady && c.index == take_index_)) {
      Chunk& x = chunks_[next_index_ % chunks_.size()];
      if (next_index_ > last_index_ || x.state != State::kFree) {
        readied_.wait(lock);
        continue;
      }
      x.state = State::kBusy;
      x.index = next_index_++;
      lock.unlock();
      load(x, scene_ ? &own_nodes_ : nullptr);
      count_runs(x);
      lock.lock();
      x.state = State::kReady;
      if (x.last) last_index_ = std::min(last_index_, x.index);
    }
  }
  ++take_index_;
  chunk_ = &c;
  if (c.last) failed_ = c.failed;
  if (c.oom) throw std::bad_alloc();
  at_ = c.lines.data();
  end_ = at_ + c.count;
}

bool LinePipeline::read_line_slow(std::string_view& line) {
  while (at_ == end_) {
    if (!done_) next_chunk();
    if (done_) {
      line = std::string_view(kNoLine, 0);
      cur_ = nullptr;
      return false;
    }
  }
  return read_line(line);
}

}  // namespace trelvix
