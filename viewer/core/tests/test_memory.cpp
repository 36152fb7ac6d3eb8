// Running out of memory while reading: every allocation of a read is made
// to fail in turn. The reading of the file then ends with one log entry
// (or, for a frame text, logs it and goes on), and what was read stays
// whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <streambuf>
#include <string>

#include "model_reader.h"
#include "support.h"

namespace {

// The allocation (counted from 0 after arming) that fails; -1: none.
long long g_fail_at = -1;
long long g_count = 0;
bool g_failed = false;

}  // namespace

namespace {

// Every form of allocation is counted, and every form of release matches
// it (the nothrow, array and aligned forms too).
void* counted(std::size_t n, std::size_t align) {
  if (g_fail_at >= 0 && g_count++ == g_fail_at) {
    g_failed = true;
    throw std::bad_alloc();
  }
  n = n ? n : 1;
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                               : std::malloc(n);
  if (!p) throw std::bad_alloc();
  return p;
}
void* counted_nothrow(std::size_t n, std::size_t align) noexcept {
  try {
    return counted(n, align);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t n) { return counted(n, 0); }
void* operator new[](std::size_t n) { return counted(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return counted(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted(n, std::size_t(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted_nothrow(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted_nothrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted_nothrow(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counted_nothrow(n, std::size_t(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// An output stream into a fixed buffer, so that capturing the output
// allocates nothing.
struct FixedBuf : std::streambuf {
  char data[1 << 14];
  FixedBuf() { setp(data, data + sizeof data); }
  std::string text() const { return std::string(pbase(), pptr()); }
};

}  // namespace

using namespace trelvix;

// The reading modes: the line reader alone, and lines read ahead in small
// chunks on the calling thread (helper threads would make the order of
// allocations vary from run to run).
ReadingSettings mode(bool read_ahead) {
  ReadingSettings s;
  s.read_ahead = read_ahead;
  s.threads = 0;
  s.chunk_bytes = 1024;
  return s;
}

void every_allocation_may_fail(bool read_ahead) {
  std::string big(4000, 'x');
  std::string model = "object\npoly3d 3\n0 0 0\n1 0 0\n0 1 0\n";
  for (int i = 0; i < 300; ++i) model += "vortex 2\n1 2 3 4 5 6 7\n2 3 4\nLINE 1\n1 1 1\n";
  for (int f = 0; f < 40; ++f)
    model += "FRAME 1\nMESSAGE a message long enough to be allocated\nMESSAGE another message long enough\n"
             "SCALELABEL a scale label long enough to be allocated\nvortex 1\n0 0 0\n";
  model += "MESSAGE " + big + "\nobject\n";

  suite_test::CaseDir dir;
  const std::string log = (dir / "log.txt").string();
  std::string whole;  // the scene read without a failure
  {
    ModelScene scene;
    FixedBuf buf;
    std::ostream out(&buf);
    ModelReader reader(out, log);
    reader.set_reading(mode(read_ahead));
    reader.read_model_text(scene, model);
    whole = vtest::dump(scene);
    ASSERT_FALSE(dir.has("log.txt"));
  }
  int ended = 0, messages = 0, labels = 0, unnoticed = 0;
  for (long long k = 0;; ++k) {
    std::filesystem::remove(log);
    FixedBuf buf;
    std::ostream out(&buf);
    ModelScene scene;
    ModelReader reader(out, log);
    reader.set_reading(mode(read_ahead));
    g_count = 0;
    g_failed = false;
    g_fail_at = k;
    reader.read_model_text(scene, model);
    g_fail_at = -1;
    if (!g_failed) {
      EXPECT_FALSE(dir.has("log.txt"));
      EXPECT_GT(k, 40);
      break;
    }
    std::string entry = dir.has("log.txt") ? dir.get("log.txt") : "";
    bool totals = buf.text().find("Totals") != std::string::npos;
    if (entry.ends_with("\nError allocating memory for model data..\n")) {
      ++ended;
      EXPECT_FALSE(totals);
    } else if (entry.ends_with("\nError allocating memory for frame message..\n")) {
      ++messages;
      EXPECT_TRUE(totals);
    } else if (entry.ends_with("\nError allocating memory for scale label..\n")) {
      ++labels;
      EXPECT_TRUE(totals);
    } else if (entry.empty() && read_ahead) {
      // The read-ahead buffers could not be had: the line reader alone
      // reads the whole file.
      ++unnoticed;
      EXPECT_TRUE(totals);
      EXPECT_EQ(vtest::dump(scene), whole) << k;
    } else {
      ADD_FAILURE() << k << ": " << entry;
    }
    EXPECT_EQ(entry.find("Error on line"), entry.rfind("Error on line")) << entry;
    // What was read is whole: every list can be walked and measured.
    std::string d = vtest::dump(scene);
    scene.compute_bounds();
    scene.colour_nodes_by_value();
    EXPECT_TRUE(d.starts_with("base frame 0\n"));
  }
  EXPECT_GT(ended, 0);
  EXPECT_GT(messages, 0);
  EXPECT_GT(labels, 0);
  EXPECT_EQ(unnoticed > 0, read_ahead);
}

TEST(viewer_core_memory, EveryAllocationMayFailWithTheLineReader) { every_allocation_may_fail(false); }
TEST(viewer_core_memory, EveryAllocationMayFailReadingAhead) { every_allocation_may_fail(true); }

// A frame text that cannot be copied leaves the text that was there.
TEST(viewer_core_memory, FailedMessageKeepsTheEarlierText) {
  const std::string model = "MESSAGE the first text, long enough\nMESSAGE the second text, long enough\n";
  suite_test::CaseDir dir;
  for (long long k = 0; k < 4; ++k) {
    FixedBuf buf;
    std::ostream out(&buf);
    ModelScene scene;
    ModelReader reader(out, (dir / "log.txt").string());
    reader.set_reading(mode(false));
    g_count = 0;
    g_failed = false;
    g_fail_at = k;
    reader.read_model_text(scene, model);
    g_fail_at = -1;
    if (k == 1) {
      ASSERT_TRUE(g_failed);
      EXPECT_EQ(scene.base_frame().message, "the first text, long enough");
    }
  }
  EXPECT_EQ(dir.get("log.txt"),
            "Error on line 1 in model file:\nError allocating memory for frame message..\n"
            "Error on line 2 in model file:\nError allocating memory for frame message..\n");
}
