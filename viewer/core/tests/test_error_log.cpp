// The error log: where it is, and what one fault appends to it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <sstream>
#include <map>
#include <string>

#include "model_reader.h"
#include "testing/testing.h"

using namespace trelvix;
namespace fs = std::filesystem;

namespace {

struct Env {
  std::map<std::string, std::string> vars;
  EnvLookup lookup() const {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

}  // namespace

TEST(viewer_core_error_log, PathChoice) {
  suite_test::CaseDir dir;
  const std::string home = (dir / "home").string();
  fs::create_directories(home);
  Env env;
  // Nothing known: the working directory.
  EXPECT_EQ(error_log_path(env.lookup()), "trelvix errors.txt");
  // A home folder without a desktop folder.
  env.vars["HOME"] = home;
  EXPECT_EQ(error_log_path(env.lookup()), home + "/trelvix errors.txt");
  // Its Desktop folder, once it exists.
  fs::create_directories(home + "/Desktop");
  EXPECT_EQ(error_log_path(env.lookup()), home + "/Desktop/trelvix errors.txt");
  // The desktop folder configured for the user, when it exists.
  fs::create_directories(home + "/.config");
  suite_test::write_file(home + "/.config/user-dirs.dirs",
                         "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(error_log_path(env.lookup()), home + "/Desktop/trelvix errors.txt");
  fs::create_directories(home + "/Schreibtisch");
  EXPECT_EQ(error_log_path(env.lookup()), home + "/Schreibtisch/trelvix errors.txt");
  // A desktop set to the home folder itself means none.
  suite_test::write_file(home + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
  EXPECT_EQ(error_log_path(env.lookup()), home + "/Desktop/trelvix errors.txt");
  // XDG_CONFIG_HOME moves the configuration; XDG_DESKTOP_DIR names the folder.
  fs::create_directories(dir / "conf");
  fs::create_directories(dir / "desk");
  suite_test::write_file(dir / "conf" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + (dir / "desk").string() + "\"\n");
  env.vars["XDG_CONFIG_HOME"] = (dir / "conf").string();
  EXPECT_EQ(error_log_path(env.lookup()), (dir / "desk").string() + "/trelvix errors.txt");
  env.vars["XDG_DESKTOP_DIR"] = home + "/Schreibtisch";
  EXPECT_EQ(error_log_path(env.lookup()), home + "/Schreibtisch/trelvix errors.txt");
  // The environment variable wins; an empty one counts as unset.
  env.vars["TRELVIX_ERROR_LOG"] = "";
  EXPECT_EQ(error_log_path(env.lookup()), home + "/Schreibtisch/trelvix errors.txt");
  env.vars["TRELVIX_ERROR_LOG"] = "/some/where/log.txt";
  EXPECT_EQ(error_log_path(env.lookup()), "/some/where/log.txt");
  // No folder was created on the way.
  EXPECT_FALSE(fs::exists("/some/where"));
}

// Faults are appended, across files and runs, to what the log holds.
TEST(viewer_core_error_log, EntriesAreAppended) {
  suite_test::CaseDir dir;
  const std::string log = (dir / "trelvix errors.txt").string();
  dir.put("trelvix errors.txt", "Error on line 3 in model file:\nInvalid statement.\n");
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, log);
  reader.read_model_text(scene, "COLOR x\nframe\n");
  reader.read_model_text(scene, "\n\nMESSAGE\nframe 1\nframe one\n");
  EXPECT_EQ(dir.get("trelvix errors.txt"),
            "Error on line 3 in model file:\nInvalid statement.\n"
            "Error on line 1 in model file:\nCOLOR specified with invalid arguments.\n"
            "Error on line 2 in model file:\nFRAME/TIME without value.\n"
            "Error on line 5 in model file:\nInvalid frame/time value.\n");
  EXPECT_TRUE(log_model_error(log, 7, "Error allocating memory for scale label."));
  EXPECT_TRUE(dir.get("trelvix errors.txt")
                  .ends_with("Invalid frame/time value.\n"
                             "Error on line 7 in model file:\nError allocating memory for scale label..\n"));
}

// A log that cannot be opened is skipped and reading goes on as before.
TEST(viewer_core_error_log, UnopenableLogIsSkipped) {
  suite_test::CaseDir dir;
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "no-such-folder" / "log.txt").string());
  reader.read_model_text(scene, "COLOR 1 2\nobject\nfoo\nobject\n");
  EXPECT_EQ(out.str(), "\nReading model file ...\n");
  EXPECT_EQ(scene.counters.objects, 1);
  EXPECT_FALSE(log_model_error((dir / "no-such-folder" / "log.txt").string(), 1, "x"));
  EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

// A FIFO with no reader cannot be opened for writing at once: the log is
// skipped and the load goes on, instead of waiting for a reader for ever.
TEST(viewer_core_error_log, FifoWithoutReaderIsSkipped) {
  suite_test::CaseDir dir;
  const std::string fifo = (dir / "log.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  dir.put("wing.wvg", "COLOR x\nobject\nbad\n");
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, fifo);
  auto loading = std::async(std::launch::async, [&] { reader.load(scene, (dir / "wing.wvg").string()); });
  if (loading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // Let the waiting open go on, so that the test ends; then fail.
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    loading.wait();
    if (fd >= 0) close(fd);
    FAIL() << "the load waited for a reader of the log";
  }
  EXPECT_EQ(scene.counters.objects, 1);
  EXPECT_FALSE(log_model_error(fifo, 1, "x"));
  // With a reader the FIFO is a log like any other.
  const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(log_model_error(fifo, 4, "Invalid statement"));
  char buf[128] = {};
  EXPECT_EQ(read(fd, buf, sizeof buf), 50);
  EXPECT_STREQ(buf, "Error on line 4 in model file:\nInvalid statement.\n");
  close(fd);
}

// A log that names a file of the load, by its name or another (a link), is
// skipped: the faults of a file are never appended to a model file.
TEST(viewer_core_error_log, LogThatIsAModelFileIsSkipped) {
  const std::string model = "COLOR x\nobject\nbad\n";
  const std::string companion = "vortex 1\n1 2\n";
  for (const char* log : {"wing.wvg", "link.wvg", "wing.wvg.graphics"}) {
    SCOPED_TRACE(log);
    suite_test::CaseDir dir;
    dir.put("wing.wvg", model);
    dir.put("wing.wvg.graphics", companion);
    fs::create_hard_link(dir / "wing.wvg", dir / "link.wvg");
    std::ostringstream out;
    ModelScene scene;
    ModelReader reader(out, (dir / log).string());
    reader.load(scene, (dir / "wing.wvg").string());
    EXPECT_EQ(dir.get("wing.wvg"), model);
    EXPECT_EQ(dir.get("wing.wvg.graphics"), companion);
    EXPECT_EQ(scene.counters.objects, 1);
    // A file read on its own is not its own log either.
    std::FILE* f = std::fopen((dir / "wing.wvg").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    reader.read_model_file(scene, f);
    EXPECT_EQ(dir.get("wing.wvg"), model);
  }
  // Another file of the folder is a log as before.
  suite_test::CaseDir dir;
  dir.put("wing.wvg", model);
  std::ostringstream out;
  ModelScene scene;
  ModelReader reader(out, (dir / "errors.txt").string());
  reader.load(scene, (dir / "wing.wvg").string());
  EXPECT_EQ(dir.get("errors.txt"),
            "Error on line 1 in model file:\nCOLOR specified with invalid arguments.\n"
            "Error on line 3 in model file:\nInvalid statement.\n");
}
