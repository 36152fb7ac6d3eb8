// Where the help page is found.
#include <gtest/gtest.h>


#include <filesystem>
#include <string>
#include <vector>

#include "app.h"
#include "testing/testing.h"

namespace trelvix {
namespace {

namespace fs = std::filesystem;

// The places come in a fixed order: the working folder's docs first, then docs beside the program,
// then share/trelvix under the folder above the program's folder.
TEST(viewer_app_help, PlacesStartWithTheWorkingFolder) {
  EXPECT_EQ(help_document_places("/opt/rotor/bin/trelvix"),
            (std::vector<std::string>{"./docs/tl_doc.htm", "/opt/rotor/bin/docs/tl_doc.htm",
                                      "/opt/rotor/share/trelvix/tl_doc.htm"}));
  // An empty program path leaves only the working folder's place.
  EXPECT_EQ(help_document_places(""), std::vector<std::string>{"./docs/tl_doc.htm"});
}

TEST(viewer_app_help, FirstRegularFileWins) {
  suite_test::CaseDir dir;
  const std::string built = (dir / "build" / "docs" / "tl_doc.htm").string();
  const std::string installed = (dir / "share" / "trelvix" / "tl_doc.htm").string();
  fs::create_directories(dir / "build" / "docs");
  fs::create_directories(dir / "share" / "trelvix");
  suite_test::write_file(installed, "<html></html>\n");
  // The first place is never created, so the search has to pass over a missing file to reach the
  // others.
  const std::vector<std::string> places{(dir / "docs" / "tl_doc.htm").string(), built, installed};
  EXPECT_EQ(find_help_document(places), installed);
  // The built place now exists as a folder, and the search still passes it over for the installed
  // page.
  fs::create_directories(built);  // a folder of that name is no page
  EXPECT_EQ(find_help_document(places), installed);
  fs::remove(built);
  // Once the folder is replaced by a regular file, the earlier place wins over the installed one.
  suite_test::write_file(built, "<html></html>\n");
  EXPECT_EQ(find_help_document(places), built);
  // With no file at any place, the result is the empty string.
  EXPECT_EQ(find_help_document({(dir / "none.htm").string()}), "");
}

// The build puts the page beside the program, and the program finds it from
// any working folder.
TEST(viewer_app_help, BuiltProgramHasItsPage) {
  const fs::path exe = fs::path(SUITE_BIN_DIR) / "viewer" / "app" / "trelvix";
  const std::string page = find_help_document(help_document_places(exe));
  EXPECT_EQ(page, (exe.parent_path() / "docs" / "tl_doc.htm").string());
  // The page beside the program has the same contents as the docs source file.
  EXPECT_EQ(suite_test::read_file(page), suite_test::read_file(fs::path(SUITE_TEST_DIR) / "../../../docs/tl_doc.htm"));
}

}  // namespace
}  // namespace trelvix
