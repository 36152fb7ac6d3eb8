// What a path names, and how it is opened: the reader never waits to open
// a model file, and every read ends in bounded time and memory. A regular
// file is read as always; a FIFO when it sends bytes at once; a folder, a
// device, a FIFO without a writer cannot be opened. The watchdogs here only
// guard against a hang (so that a failing test ends); no time is measured.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "model_reader.h"
#include "support.h"

using namespace trelvix;
namespace fs = std::filesystem;

namespace {

const std::string kStart = "\nReading model file ...\n";
const std::string kModel =
    "object\npoly3dn 4\n0 0 0\n1 0 0\n1 2 0\n0 2 0\nend_object\n"
    "FRAME 1\nvortex 2\n0 0 0 1 2 3 4\n1 1 1\nFRAME 2\nvortex 1\n2 2 2 1 2 3 9\n";

std::string cannot_open(const std::string& path) { return "Error: Could not open input model file '" + path + "'.\n"; }

std::string entry(long long line, const std::string& message) {
  return "Error on line " + std::to_string(line) + " in model file:\n" + message + ".\n";
}

// Runs `work` on a thread of its own; when it has not ended after a minute
// (a hang: it waits for something), calls `release`, which must let it end,
// and fails the test.
void ends_without_hanging(const std::function<void()>& work, const std::function<void()>& release) {
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    release();
    done.wait();
    FAIL() << "the read waited";
  }
  done.get();
}

// Ends a wait in open() on the FIFO at `path`, for either side: a reader's
// (for a writer) and a writer's (for a reader) that come and go at once.
void release_fifo(const std::string& path) {
  const int r = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  const int w = open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (w >= 0) close(w);
  if (r >= 0) close(r);
}

// A writer of a FIFO on a thread of its own: it opens the FIFO (which waits
// for a reader), then does its part with the descriptor and closes it.
class FifoWriter {
 public:
  FifoWriter(std::string path, std::function<void(int)> part) : path_(std::move(path)) {
    thread_ = std::thread([this, part = std::move(part)] {
      const int fd = open(path_.c_str(), O_WRONLY);
      opened_ = true;
      if (fd < 0) return;
      part(fd);
      close(fd);
    });
  }
  ~FifoWriter() {
    // A writer still waiting for a reader (none came) is let go.
    while (!opened_) {
      const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (fd >= 0) close(fd);
    }
    thread_.join();
  }

 private:
  std::string path_;
  std::atomic<bool> opened_{false};
  std::thread thread_;
};

void write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // the reader has gone
    done += std::size_t(n);
  }
}

// The output of a load of `model` up to the message for its missing
// companion.
std::string read_part(const std::string& out, const fs::path& model) {
  const std::string missing = cannot_open(model.string() + ".graphics");
  return out.ends_with(missing) ? out.substr(0, out.size() - missing.size()) : "(no message for " + missing + ")";
}

struct Loaded {
  std::string out, log, scene;
  SceneCounters counters;
};

// `path` loaded (with its companion) by a reader of its own, with `s`.
Loaded load(const suite_test::CaseDir& dir, const std::string& path, const ReadingSettings& s = {}) {
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "errors.txt").string());
  reader.set_reading(s);
  reader.load(scene, path);
  Loaded l{out.str(), dir.has("errors.txt") ? dir.get("errors.txt") : "", vtest::dump(scene), scene.counters};
  std::filesystem::remove(dir / "errors.txt");
  return l;
}

class SigpipeIgnored : public ::testing::Test {
 protected:
  // A writer whose reader has gone gets EPIPE rather than the signal.
  void SetUp() override { old_ = signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { signal(SIGPIPE, old_); }

 private:
  void (*old_)(int) = nullptr;
};

using viewer_core_open = SigpipeIgnored;

}  // namespace

// A FIFO that nobody writes cannot be opened: the load prints the message
// for it (and its companion), logs nothing and completes its steps.
TEST_F(viewer_core_open, FifoWithoutWriterCannotBeOpened) {
  suite_test::CaseDir dir;
  const std::string fifo = (dir / "pipe.wvg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Loaded l;
  ends_without_hanging([&] { l = load(dir, fifo); }, [&] { release_fifo(fifo); });
  EXPECT_EQ(l.out, cannot_open(fifo) + cannot_open(fifo + ".graphics"));
  EXPECT_EQ(l.log, "");
  EXPECT_EQ(l.scene, "base frame 0\n");
  // The companion too: a model file beside a companion FIFO without writer.
  dir.put("wing.wvg", "object\n");
  ASSERT_EQ(mkfifo((dir / "wing.wvg.graphics").c_str(), 0600), 0);
  ends_without_hanging([&] { l = load(dir, (dir / "wing.wvg").string()); },
                       [&] { release_fifo((dir / "wing.wvg.graphics").string()); });
  EXPECT_EQ(l.out, kStart + "\nModel file read. Totals: 1 objects. \n" +
                       cannot_open((dir / "wing.wvg.graphics").string()));
  // And by read_model_path alone, each way of reading.
  for (bool ahead : {true, false}) {
    std::ostringstream out;
    ModelScene scene;
    ModelReader reader(out, (dir / "errors.txt").string());
    ReadingSettings s;
    s.read_ahead = ahead;
    reader.set_reading(s);
    bool read = true;
    ends_without_hanging([&] { read = reader.read_model_path(scene, fifo); }, [&] { release_fifo(fifo); });
    EXPECT_FALSE(read);
    EXPECT_EQ(out.str(), cannot_open(fifo));
  }
}

// A writer that opens the FIFO and closes it without a byte is no model
// either: nothing came at once.
TEST_F(viewer_core_open, FifoWhoseWriterSendsNothingCannotBeOpened) {
  suite_test::CaseDir dir;
  const std::string fifo = (dir / "pipe.wvg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Loaded l;
  {
    FifoWriter writer(fifo, [](int) {});
    ends_without_hanging([&] { l = load(dir, fifo); }, [&] { release_fifo(fifo); });
  }
  EXPECT_EQ(l.out, cannot_open(fifo) + cannot_open(fifo + ".graphics"));
  EXPECT_EQ(l.log, "");
}

// A FIFO whose writer writes a model and closes is read as the same bytes
// in a regular file are: the same output, log and scene, each way of
// reading, also when the model is larger than the pipe's buffer and than
// the read-ahead's chunks (a stream is read by the line reader).
TEST_F(viewer_core_open, FifoWithWriterIsReadAsARegularFile) {
  std::string large = kModel;
  for (int i = 0; i < 40000; ++i) large += "vortex 2\n1 2 3 4 5 6 7\n2 3 4\nLINE 1\n1 1 1\n";
  large += "bad\n";
  for (const std::string* model : {&kModel, const_cast<const std::string*>(&large)}) {
    for (bool ahead : {true, false}) {
      SCOPED_TRACE(std::to_string(model->size()) + (ahead ? " ahead" : " line reader"));
      ReadingSettings s;
      s.read_ahead = ahead;
      s.chunk_bytes = 4096;
      suite_test::CaseDir dir;
      dir.put("file.wvg", *model);
      const Loaded expected = load(dir, (dir / "file.wvg").string(), s);
      const std::string fifo = (dir / "pipe.wvg").string();
      ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
      Loaded l;
      {
        FifoWriter writer(fifo, [&](int fd) { write_all(fd, *model); });
        ends_without_hanging([&] { l = load(dir, fifo, s); }, [&] { release_fifo(fifo); });
      }
      EXPECT_EQ(l.out, read_part(expected.out, dir / "file.wvg") + cannot_open(fifo + ".graphics"));
      EXPECT_EQ(l.log, expected.log);
      EXPECT_EQ(l.scene, expected.scene);
      EXPECT_EQ(l.counters, expected.counters);
    }
  }
}

// A pipe named by a path (as /dev/stdin names one) is a stream too.
TEST_F(viewer_core_open, PipeNamedByPathIsRead) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  write_all(fds[1], kModel);
  close(fds[1]);
  suite_test::CaseDir dir;
  dir.put("file.wvg", kModel);
  const Loaded expected = load(dir, (dir / "file.wvg").string());
  const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
  if (!fs::exists(path)) {
    close(fds[0]);
    GTEST_SKIP() << "no /proc";
  }
  const Loaded l = load(dir, path);
  close(fds[0]);
  EXPECT_EQ(l.out, read_part(expected.out, dir / "file.wvg") + cannot_open(path + ".graphics"));
  EXPECT_EQ(l.scene, expected.scene);
}

// A writer that stops sending without closing: the read ends at the read
// fault once nothing came for the stall time, on the line being read, and
// what was read stays; the load goes on to the companion.
TEST_F(viewer_core_open, StalledWriterEndsTheReadAtAReadFault) {
  suite_test::CaseDir dir;
  const std::string fifo = (dir / "pipe.wvg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  dir.put("pipe.wvg.graphics", "object\n");
  std::promise<void> go;
  std::shared_future<void> gone = go.get_future().share();
  bool released = false;
  ReadingSettings s;
  s.stream_stall_ms = 100;
  Loaded l;
  {
    FifoWriter writer(fifo, [&](int fd) {
      write_all(fd, "object\nobject\n");
      gone.wait();  // the FIFO stays open, silent, until the read has ended
    });
    ends_without_hanging([&] { l = load(dir, fifo, s); },
                         [&] {
                           go.set_value();
                           released = true;
                         });
    if (!released) go.set_value();
  }
  EXPECT_EQ(l.out, kStart + kStart + "\nModel file read. Totals: 3 objects. \n");
  EXPECT_EQ(l.log, entry(3, "Error reading model file."));
  EXPECT_EQ(l.counters.objects, 3);
}

// A writer that never ends is read no further than the byte bound (here
// as /dev/zero would be through a FIFO: blank lines as fast as they can be
// read), or than the time bound (a line now and then, never a stall): the
// read ends at the read fault.
TEST_F(viewer_core_open, EndlessWriterEndsTheReadAtABound) {
  for (bool by_bytes : {true, false}) {
    SCOPED_TRACE(by_bytes ? "bytes" : "time");
    suite_test::CaseDir dir;
    const std::string fifo = (dir / "pipe.wvg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ReadingSettings s;
    if (by_bytes)
      s.stream_max_bytes = 1 << 20;
    else
      s.stream_total_ms = 300;
    Loaded l;
    {
      FifoWriter writer(fifo, [&](int fd) {
        const std::string blank(by_bytes ? 4096 : 1, '\n');
        // Until the reader has gone (EPIPE), or at most 4 GiB or 10 minutes.
        for (long long sent = 0; sent < (4LL << 30); sent += (long long)blank.size()) {
          if (write(fd, blank.data(), blank.size()) <= 0) break;
          if (!by_bytes) {
            if (sent > 30000) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }
      });
      ends_without_hanging([&] { l = load(dir, fifo, s); }, [&] { release_fifo(fifo); });
    }
    EXPECT_EQ(l.out, kStart + cannot_open(fifo + ".graphics"));
    EXPECT_TRUE(l.log.starts_with("Error on line ")) << l.log;
    EXPECT_TRUE(l.log.ends_with(" in model file:\nError reading model file..\n")) << l.log;
    if (by_bytes) {
      EXPECT_EQ(l.log, entry((1 << 20) + 1, "Error reading model file."));
    }
  }
}

// Devices cannot be opened: /dev/zero and /dev/urandom are endless,
// /dev/null is refused by the same rule; so are a folder and a missing
// file. Each way of reading.
TEST_F(viewer_core_open, DevicesAndFoldersCannotBeOpened) {
  // A read of an endless device has nothing to release it: the test ends.
  const auto endless = [] {
    std::fputs("the read of a device did not end\n", stderr);
    std::_Exit(1);
  };
  suite_test::CaseDir dir;
  fs::create_directory(dir / "folder");
  for (bool ahead : {true, false}) {
    ReadingSettings s;
    s.read_ahead = ahead;
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), std::string("/dev/null"),
                                   (dir / "folder").string(), (dir / "none.wvg").string()}) {
      if (!fs::exists(path) && path.starts_with("/dev/")) continue;
      SCOPED_TRACE(path + (ahead ? " ahead" : ""));
      std::ostringstream out;
      ModelScene scene;
      ModelReader reader(out, (dir / "errors.txt").string());
      reader.set_reading(s);
      bool read = true;
      // Nothing to release: a read of an endless device only ends here.
      ends_without_hanging([&] { read = reader.read_model_path(scene, path); }, endless);
      EXPECT_FALSE(read);
      EXPECT_EQ(out.str(), cannot_open(path));
      EXPECT_FALSE(dir.has("errors.txt"));
    }
  }
  // A model file whose companion is /dev/zero (through a link).
  dir.put("wing.wvg", "object\n");
  fs::create_symlink("/dev/zero", dir / "wing.wvg.graphics");
  Loaded l;
  ends_without_hanging([&] { l = load(dir, (dir / "wing.wvg").string()); }, endless);
  EXPECT_EQ(l.out, kStart + "\nModel file read. Totals: 1 objects. \n" +
                       cannot_open((dir / "wing.wvg.graphics").string()));
}

// The error log's place is found without waiting, whatever the desktop's
// configuration file is: a FIFO without writer, or /dev/zero (endless).
TEST_F(viewer_core_open, ConfigurationThatIsNoRegularFileIsPassedOver) {
  suite_test::CaseDir dir;
  const std::string home = (dir / "home").string();
  fs::create_directories(home + "/.config");
  fs::create_directories(home + "/Desktop");
  fs::create_directories(home + "/Schreibtisch");
  const std::string conf = home + "/.config/user-dirs.dirs";
  auto lookup = [&](const char* name) -> const char* { return std::string(name) == "HOME" ? home.c_str() : nullptr; };
  for (int kind = 0; kind < 3; ++kind) {
    fs::remove(conf);
    if (kind == 0) {
      ASSERT_EQ(mkfifo(conf.c_str(), 0600), 0);
    }
    if (kind == 1) fs::create_symlink("/dev/zero", conf);
    if (kind == 2) suite_test::write_file(conf, "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    std::string path;
    ends_without_hanging([&] { path = error_log_path(lookup); }, [&] { release_fifo(conf); });
    EXPECT_EQ(path, home + (kind == 2 ? "/Schreibtisch" : "/Desktop") + "/trelvix errors.txt") << kind;
  }
  // A configuration beyond 64 KiB: its lines within the bound count.
  std::string big = "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
  while (big.size() < 70000) big += "# a comment to fill the file\n";
  suite_test::write_file(conf, big);
  EXPECT_EQ(error_log_path(lookup), home + "/Schreibtisch/trelvix errors.txt");
}
