// Text dropped on the view: a list of file URIs (or plain paths) of which
// the first names the file to load.
#include <gtest/gtest.h>

#include "platform.h"

namespace trelvix {
namespace {

TEST(viewer_app_drop, FirstFileOfTheDroppedText) {
  const struct {
    const char* text;
    const char* path;
  } cases[] = {
      {"file:///home/eng/case%201/wing.wvg\r\n", "/home/eng/case 1/wing.wvg"},
      {"file:///home/eng/wing.wvg", "/home/eng/wing.wvg"},
      {"file://localhost/tmp/wing.wvg\n", "/tmp/wing.wvg"},
      {"file:///a.wvg\r\nfile:///b.wvg\r\n", "/a.wvg"},
      {"# dropped by a file manager\r\nfile:///c.wvg\r\n", "/c.wvg"},
      {"\r\n\r\nfile:///d.wvg", "/d.wvg"},
      {"/tmp/plain path.wvg\n/tmp/other.wvg", "/tmp/plain path.wvg"},
      {"/tmp/kept%20as%20is.wvg", "/tmp/kept%20as%20is.wvg"},  // no URI: no decoding
      {"file:///x/%2Fy%2f", "/x//y/"},
      {"file:///%C3%A9t%C3%A9.wvg", "/\xC3\xA9t\xC3\xA9.wvg"},
      {"file:///odd%zzname%2", "/odd%zzname%2"},  // malformed escapes stay
      {"file:///cut%00here", "/cut%00here"},      // an escaped NUL stays
      {"file://hostonly\nfile:///e.wvg", "/e.wvg"},
      {"", ""},
      {"\r\n\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dropped_file_path(c.text), c.path) << "text: " << c.text;
}

}  // namespace
}  // namespace trelvix
