// Lines of a model file read ahead on helper threads.
//
// The file is cut into chunks of equal size. Helper threads each read
// chunks of their own by position, split them into lines and scan every
// line as a node line, while the calling thread takes the lines in file
// order, exactly as the line reader gives them (LF, CR, CR LF and NUL end
// a line; 255 characters count; a last line without a line end is not
// complete). Only the calling thread ever sees the lines: the scene is
// built on it alone.
//
// A chunk holds the lines that begin within it. Where a line begins is
// seen from the two bytes around the place: it follows a line end
// character, except an LF directly after a CR. So each chunk is read and
// split on its own: it reads one byte before its start, and its last line
// on past its end, to that line's end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "model_syntax.h"
#include "node_line.h"
#include "scene.h"

namespace trelvix {

class LinePipeline {
 public:
  struct Settings {
    // Helper threads; 0 reads and splits on the calling thread.
    unsigned threads = default_threads();
    // Bytes of a chunk (16 bytes to 1 GiB; chunks of less than a line
    // serve tests and fuzzing, which then see lines across chunks).
    std::size_t chunk_bytes = std::size_t(1) << 19;
    // Bytes of the scene's blocks in which the helpers make node records
    // (at least one record's; small blocks serve tests and fuzzing).
    std::size_t node_block_bytes = ModelScene::kNodeBlock;
  };
  static unsigned default_threads();

  // A pipeline over an open regular file from its current position (the
  // file is not closed here) or over bytes in memory; nullptr when the
  // file cannot be read by position (a pipe, a terminal, a stream in
  // memory) or the buffers cannot be had. With a scene, the helpers make
  // node records in it ahead (see take_node_run).
  static std::unique_ptr<LinePipeline> over_file(std::FILE* file, const Settings& settings,
                                                 ModelScene* scene = nullptr);
  static std::unique_ptr<LinePipeline> over_bytes(std::string_view bytes, const Settings& settings,
                                                  ModelScene* scene = nullptr);

  // Stops the helper threads (they finish the chunk in hand) and waits for
  // them.
  ~LinePipeline();
  LinePipeline(const LinePipeline&) = delete;
  LinePipeline& operator=(const LinePipeline&) = delete;

  // As LineReader::read_line: the next line, valid until the next call and
  // followed by a line end character with kLinePad readable bytes behind
  // it; false at the end of the input with what was left of a last line
  // without line end (possibly nothing). Throws std::bad_alloc when a
  // chunk's lines could not be held.
  bool read_line(std::string_view& line) {
    if (at_ == end_) return read_line_slow(line);
    cur_ = at_++;
    line = std::string_view(chunk_->text.get() + cur_->offset, cur_->size);
    return cur_->complete;
  }
  // True when the file could not be read (a read error, not its end);
  // known once read_line has returned false.
  bool failed() const { return failed_; }
  // The line last returned, scanned as a node line.
  const NodeFields& node_fields() {
    if (!cur_) return kNoNode;
    if (const FilamentNode* r = cur_->record) {
      from_record_ = NodeFields{r->position, r->node_number, r->filament_number, r->zone, r->value, 7};
      return from_record_;
    }
    return chunk_->fields[cur_->fields_at];
  }

  // Takes the next lines, at most `most`, when a helper has made their
  // node records: lines in a row, each complete and with all seven node
  // fields, whose records are linked in order from `first` to `last`.
  // Returns how many lines were taken (0: none, the next line is to be
  // read as usual); node_fields() then gives the last one's fields.
  std::size_t take_node_run(std::size_t most, FilamentNode*& first, FilamentNode*& last) {
    if (at_ == end_) {
      if (done_) return 0;
      next_chunk();
      if (at_ == end_) return 0;
    }
    const std::size_t k = std::min<std::size_t>(at_->run, most);
    if (k == 0) return 0;
    first = at_->record;
    at_ += k;
    cur_ = at_ - 1;
    last = cur_->record;
    return k;
  }

 private:
  // A line of a chunk. Its node fields are in its record when it has one,
  // else in the chunk's `fields` at `fields_at`.
  struct LineEntry {
    std::uint32_t offset;  // in the chunk's text
    std::uint16_t size;
    bool complete;
    std::uint32_t run;        // lines in a row from this one whose node records are made and linked
    std::uint32_t fields_at;  // without a record
    FilamentNode* record;     // this line's node record, made ahead, or nullptr
  };
  // A helper's node records: made in blocks of the scene's store.
  struct NodeMaker {
    ModelScene* scene;
    std::size_t block_bytes;
    char* block = nullptr;
    std::size_t used = 0;
    bool out = false;  // no more blocks to be had
    FilamentNode* make(const NodeFields& f) noexcept;
  };
  enum class State { kFree, kBusy, kReady };
  // Each on cache lines of its own: different threads fill neighbouring
  // chunks.
  struct alignas(64) Chunk {
    std::unique_ptr<char[]> text;
    std::vector<LineEntry> lines;  // the first `count` are this chunk's; grown, never shrunk
    std::vector<NodeFields> fields;  // of the lines without a record; grown, never shrunk
    std::size_t count = 0;
    std::uint64_t index = 0;
    State state = State::kFree;
    bool last = false;    // the input ends in this chunk
    bool failed = false;  // ... because it could not be read
    bool oom = false;     // its lines could not be held
  };

  LinePipeline(int fd, std::uint64_t base, std::string_view bytes, const Settings& settings, ModelScene* scene);
  bool allocate(unsigned chunks);
  std::size_t text_bytes() const;
  std::size_t read_at(char* to, std::size_t n, std::uint64_t at, bool& error) const;
  void load(Chunk& c, NodeMaker* nodes) const noexcept;
  static void count_runs(Chunk& c) noexcept;
  bool read_line_slow(std::string_view& line);
  void next_chunk();
  void start_helpers();
  void help() noexcept;

  // The input: a file read by position from `base_`, or bytes.
  const int fd_;
  const std::uint64_t base_;
  const std::string_view bytes_;
  ModelScene* const scene_;

  const unsigned threads_;
  const std::size_t cap_;
  std::vector<Chunk> chunks_;

  // Chunk i is loaded into chunks_[i % size]; next_index_ is the next to
  // be taken by a helper, last_index_ the first chunk known to end the
  // input. All under state_mutex_, with the chunks' states and stop_.
  std::mutex state_mutex_;
  std::condition_variable freed_, readied_;
  std::uint64_t next_index_ = 0;
  std::uint64_t last_index_ = UINT64_MAX;
  bool stop_ = false;
  std::vector<std::thread> helpers_;

  // The calling thread's place, on cache lines of its own: it changes at
  // every line.
  alignas(64) std::uint64_t take_index_ = 0;
  Chunk* chunk_ = nullptr;
  const LineEntry* at_ = nullptr;
  const LineEntry* end_ = nullptr;
  const LineEntry* cur_ = nullptr;  // the line last given
  bool done_ = false;
  bool failed_ = false;
  NodeFields from_record_;
  const std::size_t node_block_bytes_;
  NodeMaker own_nodes_{scene_, node_block_bytes_};  // for the chunks this thread loads while it waits
  static const NodeFields kNoNode;
  static const char kNoLine[kLinePad + 1];  // the empty line given at the end of the input
};

}  // namespace trelvix
