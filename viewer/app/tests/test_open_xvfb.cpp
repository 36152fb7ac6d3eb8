// The File/Open chooser in this process, on a virtual X server of the
// test's own (the chooser needs a display for its icons).
#include <gtest/gtest.h>

#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app.h"
#include "testing/testing.h"
#include "xvfb_session.h"

// The chooser's icons load fonts through fontconfig, which keeps a cache
// that it never releases; in a sanitizer build that is not this program's
// leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trelvix {
namespace {

// The file browser inside a chooser's window.
Fl_File_Browser* browser_of(Fl_Group* g) {
  for (int i = 0; i < g->children(); ++i) {
    if (auto* b = dynamic_cast<Fl_File_Browser*>(g->child(i))) return b;
    if (auto* sub = g->child(i)->as_group())
      if (Fl_File_Browser* b = browser_of(sub)) return b;
  }
  return nullptr;
}

// File/Open lists every file of the folder, renamed models too; the
// filter list still offers the model files' patterns.
TEST(viewer_app_open, ChooserShowsEveryFile) {
  if (!xvfb_test::have_tool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  xvfb_test::Server server;
  std::string why;
  if (!server.start(&why)) GTEST_SKIP() << "no virtual X server: " << why;
  setenv("DISPLAY", server.display().c_str(), 1);
  suite_test::CaseDir home;  // the chooser keeps its preferences there
  setenv("HOME", home.path().c_str(), 1);
  suite_test::CaseDir dir;
  dir.put("wing.wvg", "");
  dir.put("wing.wvg.graphics", "");
  dir.put("wing-renamed", "");
  Fl_File_Chooser chooser(dir.path().c_str(), "*", Fl_File_Chooser::SINGLE, "Select vortex graphics file");
  set_open_filters(chooser);
  chooser.rescan();  // as showing it does
  Fl_File_Browser* list = browser_of(chooser.newButton->window());
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->filter(), "*");
  std::vector<std::string> shown;
  for (int i = 1; i <= list->size(); ++i) shown.push_back(list->text(i));
  for (const char* name : {"wing.wvg", "wing.wvg.graphics", "wing-renamed"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
  // The other entries stay on offer: the first is the model files'.
  chooser.filter_value(0);
  EXPECT_STREQ(list->filter(), "*.wvg");
}

}  // namespace
}  // namespace trelvix
