#include "diskcontour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "contourfile.h"
#include "edit.h"
#include "tio.h"

namespace {

constexpr int kTableUnit = 10;    // the rotor-disk data file
constexpr int kContourUnit = 11;  // the contour point file
constexpr float kDegToRad = 0.017453292f;
// The width of the name fields of the first console lines.
constexpr std::size_t kNameField = 72;
// The most stations or rows the contour file's dimension line holds (I6).
constexpr int kMaxCount = 999999;

// The blank-separated words of a line (a TAB or a comma is part of a word).
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

}  // namespace

int diskcontour(tio::Io& io) {
  // A blank argument counts as a missing one.
  std::string fname(tio::trim_right(io.arg(1)));
  if (fname.empty())
    io.refuse_lines("usage: diskcontour [name].dat   creates  [name]tek.dat", "       enter [name] or [name].dat");

  // name and name.dat both read name.dat; the output replaces the last
  // four characters (".dat", or "Xdat" of a name ending in dat without a
  // full stop) by "tek.dat". Names shorter than four characters lose what
  // they have.
  if (!fname.ends_with("dat")) fname += ".dat";
  const std::string outname = fname.substr(0, fname.size() - std::min<std::size_t>(4, fname.size())) + "tek.dat";

  io.write(6, "(' Creating a Tekplot contour plot datafile: ',A,/,'             from a TORVA format datafile: ',A,/)",
           tio::pad(outname, std::max(kNameField, outname.size())), tio::pad(fname, std::max(kNameField, fname.size())));

  io.open(kTableUnit, fname, tio::Status::Old);
  io.open(kContourUnit, outname);

  // The first line: a label word, then the radial stations, all separated
  // by blanks. The stations are the words that were counted.
  std::string first;
  io.read_line(kTableUnit, first);
  const std::vector<std::string_view> words = words_of(first);
  if (words.size() < 2)
    io.refuse_lines("??? The first line of " + fname + " holds no radial station ???",
                    "??? It must hold a label word, then the stations r/R separated by blanks ???");
  std::vector<float> rbar(words.size() - 1);
  for (std::size_t m = 0; m < rbar.size(); ++m)
    if (!tio::edit::get_real_free(words[m + 1], rbar[m])) io.diagnose(tio::Fault::BadReal, kTableUnit);
  const std::size_t nr = rbar.size();
  if (nr > static_cast<std::size_t>(kMaxCount))
    io.refuse_lines("??? A contour point file holds at most 999999 radial stations ???");

  // One row per azimuth: the azimuth in degrees, then a value per station,
  // over as many lines as it takes. A row cut short by the end of the file
  // is not counted.
  std::vector<float> psi;
  std::vector<float> data;  // row after row, nr values each
  std::vector<float> row(nr);
  for (;;) {
    float azimuth = 0.0f;
    std::fill(row.begin(), row.end(), 0.0f);
    if (!io.read_end(kTableUnit, azimuth, row)) break;
    // A row beyond the dimension line's reach ends the reading at once.
    if (psi.size() == static_cast<std::size_t>(kMaxCount))
      io.refuse_lines("??? A contour point file holds at most 999999 azimuth rows ???");
    psi.push_back(azimuth);
    data.insert(data.end(), row.begin(), row.end());
  }
  const int rows = static_cast<int>(psi.size());
  if (rows == 0) io.refuse_lines("??? " + fname + " holds no azimuth row ???");

  int answer = 0;
  io.write(6, "(/,' Would you like to set values at r/R = 0.0',' (0=no, 1=yes)? ',$)");
  io.read(5, answer);
  // The closing station lies at the blade tip, r/R = 1.0, with value 0.0.
  const bool closing = answer == 1;
  if (closing) rbar.push_back(1.0f);
  if (rbar.size() > static_cast<std::size_t>(kMaxCount))
    io.refuse_lines("??? A contour point file holds at most 999999 radial stations ???");
  const int stations = static_cast<int>(rbar.size());

  contourfile::write_header(io, kContourUnit, contourfile::Form::Diskcontour, stations, rows);
  for (std::size_t k = 0; k < psi.size(); ++k) {
    const float angle = psi[k] * kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    for (std::size_t m = 0; m < rbar.size(); ++m) {
      const float value = m < nr ? data[k * nr + m] : 0.0f;
      const std::array<float, 4> point{rbar[m] * c, rbar[m] * s, 0.0f, value};
      contourfile::write_point(io, kContourUnit, contourfile::Form::Diskcontour, point);
    }
  }

  io.write(6,
           "(' A tekplot contour datafile has been successfully',' created.',/,'   The file was created from ',I4,"
           "' equally spaced',' azimuth locations',/,'   and the following ',I3,' radial (r/R) locations',/,"
           "10(6G12.4,/))",
           rows - 1, stations, rbar);
  return 0;
}
