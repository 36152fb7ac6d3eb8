// polyextract: the polygons of a graphics model file as a surface-panel
// file.
//
// Every polygon statement ("polygon", "poly3d" or "poly3dn" with its vertex
// count, in lower case, at the start of a line or after one blank) and its
// vertex lines become one panel, in file order, its vertices in the order
// read; every other line is passed over. It is the way back from a picture
// written by the suite's panel programs to panel geometry.
#include "polyextract.h"

#include <string>
#include <string_view>
#include <vector>

#include "panelfile.h"

namespace {

using panelfile::Panel;

constexpr int kIn = 10;
constexpr int kOut = 11;
// The panel count stands in an eight-column field.
constexpr std::size_t kMaxPanels = 99999999;

// The vertex count of a statement: the first integer in the count field,
// characters `from` to 17 of the key (1-based), so that a statement that
// also carries a normal ("polygon 4 0 0 1") has its count. An all-blank
// field is 0; a field whose first word is no integer ends the run with the
// layer's diagnostic, naming the model file and the statement's line.
int vertex_count(tio::Io& io, const std::string& key, std::size_t from) {
  std::string field = key.substr(from - 1, 17 - (from - 1));
  const std::size_t b = field.find_first_not_of(' ');
  if (b != std::string::npos) {
    const std::size_t e = field.find(' ', b);
    if (e != std::string::npos) field.replace(e, std::string::npos, field.size() - e, ' ');
  }
  int n = 0;
  io.read_text_fmt_of(kIn, field, "(I11)", n);
  return n;
}

}  // namespace

int polyextract(tio::Io& io) {
  // A blank argument counts as a missing one.
  const std::string ifile = io.arg(1);
  const std::string ofile = io.arg(2);
  if (io.arg_count() < 2 || tio::trim_right(ifile).empty() || tio::trim_right(ofile).empty())
    io.refuse_lines("usage: polyextract infile outfile");

  io.print(6, "Reading input file...");
  io.open(kIn, ifile, tio::Status::Old);
  std::vector<Panel> polys;
  std::string key;
  // The number of the line being examined: statement lines and one line a
  // vertex, as model files write their vertices.
  int line = 0;
  while (io.read_line_end(kIn, tio::fixed(key, 18))) {
    ++line;
    // One leading blank is dropped; the last character stays doubled.
    if (key[0] == ' ') key = key.substr(1) + key[17];
    if (key.compare(0, 4, "poly") != 0) continue;
    int n = 0;
    if (key.compare(0, 7, "poly3dn") == 0 || key.compare(0, 7, "polygon") == 0) {
      n = vertex_count(io, key, 8);
    } else if (key.compare(0, 6, "poly3d") == 0) {
      n = vertex_count(io, key, 7);
    } else {
      io.refuse_lines("poly key word format error", "12345678", key.substr(0, 8));
    }
    if (n < 0) io.refuse("(' Vertex count ',I0,' below 0 on line ',I0)", n, line);
    if (n > panelfile::kMaxCorners)
      io.refuse("(' Polygon on line ',I0,' has ',I0,' vertices; a panel has at most 4')", line, n);
    if (polys.size() == kMaxPanels)
      io.refuse("(' More than ',I0,' polygons, the most the panel count field holds')",
                static_cast<int>(kMaxPanels));
    Panel p;
    p.corners = n;
    for (int k = 0; k < n; ++k) {
      auto& v = p.x[static_cast<std::size_t>(k)];
      io.read(kIn, v[0], v[1], v[2]);
      ++line;
    }
    polys.push_back(p);
  }
  io.print(6, "polygons found:", static_cast<int>(polys.size()));
  io.close(kIn);

  io.print(6, "Writing output file...");
  io.open(kOut, ofile);
  panelfile::write_file(io, kOut, polys, nullptr);
  io.close(kOut);
  return 0;
}
