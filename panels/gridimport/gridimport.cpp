// gridimport: a multi-block structured surface grid as a surface-panel
// file.
//
// The grid comes from an outside geometry tool in the PLOT3D whole-grid
// text layout, input.grd: the block count, each block's dimensions, then
// block by block all x, all y and all z coordinates, i running fastest,
// then j, then k. Every cell of each block's first k plane becomes a
// quadrilateral, its corners scaled by the user's conversion factor and
// turned half about the y axis (x and z negated) into the simulation's
// axes. The cells go to outputpanel.inp; that file is then read back and
// cleaned in double precision into a scratch file (tiny coordinates made
// 0, coincident neighbouring corners merged, cells left with two corners
// or fewer removed), and the scratch file is copied back under the final
// panel count.
//
// The grid is converted block by block: only one block's coordinates are
// held, so a large export needs little memory.
#include "gridimport.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "panelfile.h"

namespace {

using panelfile::PointD;

constexpr std::string_view kGridName = "input.grd";
constexpr std::string_view kPanelName = "outputpanel.inp";

// The clean-up threshold, 1.0E-6 taken at single precision.
constexpr double kThreshold = static_cast<double>(1.0E-6f);

// The panel count stands in an (I8) field.
constexpr std::int64_t kMaxPanels = 99999999;

struct Dims {
  int i = 0, j = 0, k = 0;
};

// The size of the grid file in bytes, or -1 when it is not a plain file
// (a pipe holds as much as it is given).
std::int64_t grid_bytes(const tio::Io& io) {
  std::error_code ec;
  const std::filesystem::path p = io.path(kGridName);
  if (!std::filesystem::is_regular_file(p, ec)) return -1;
  const auto n = std::filesystem::file_size(p, ec);
  if (ec) return -1;
  return static_cast<std::int64_t>(n);
}

// Reads the block dimensions and checks them before anything is written:
// every dimension 1 or more, the grid's values no more than the file could
// hold (a value takes a character and its separator, so a file of n bytes
// holds at most n values) and the panel count within its field. Returns
// the panel count.
int check_grid(tio::Io& io, const std::vector<Dims>& dims) {
  const std::int64_t bytes = grid_bytes(io);
  double values = 0.0;
  std::int64_t panels = 0;
  for (std::size_t b = 0; b < dims.size(); ++b) {
    const Dims& d = dims[b];
    const int nb = static_cast<int>(b + 1);
    if (d.i < 1 || d.j < 1 || d.k < 1)
      io.refuse("(' Block ',I0,': IDM, JDM, KDM =',3I8,'; each must be 1 or more')", nb, d.i, d.j, d.k);
    panels += static_cast<std::int64_t>(d.i - 1) * static_cast<std::int64_t>(d.j - 1);
    if (panels > kMaxPanels)
      io.refuse("(' The grid gives more than ',I0,' panels, the most the panel count field holds')",
                static_cast<int>(kMaxPanels));
    values += 3.0 * static_cast<double>(d.i) * static_cast<double>(d.j) * static_cast<double>(d.k);
    if (bytes >= 0 && values > static_cast<double>(bytes))
      io.refuse("(' Block ',I0,': IDM, JDM, KDM =',3I8,'; input.grd is too short to hold its points')", nb,
                d.i, d.j, d.k);
  }
  return static_cast<int>(panels);
}

// One block: a single read of all its x, then all y, then all z values
// into `xyz` (i fastest, then j, then k), which is sized to the block: the
// block's own coordinates are all the memory the read takes.
void read_block(tio::Io& io, const Dims& d, std::vector<float>& xyz) {
  const std::size_t n = static_cast<std::size_t>(d.i) * static_cast<std::size_t>(d.j) * static_cast<std::size_t>(d.k);
  // The buffer of another size is given back first, so that two blocks'
  // buffers are never held at once.
  if (xyz.capacity() != 3 * n) std::vector<float>().swap(xyz);
  xyz.assign(3 * n, 0.0f);
  io.read_reals(99, xyz);
}

// Phase 1: the cells of every block's first plane into outputpanel.inp.
void convert(tio::Io& io) {
  io.open(99, kGridName);
  io.open(98, kPanelName);
  float factor = 0.0f;
  io.write(6, "('Enter conversion factor: ',$)");
  io.read(5, factor);

  int nblk = 0;
  io.read(99, nblk);
  if (nblk < 0) io.refuse("(' The block count NBLK =',I8,' is negative')", nblk);
  std::vector<Dims> dims;
  for (int b = 0; b < nblk; ++b) {
    Dims d;
    io.read(99, d.i, d.j, d.k);
    dims.push_back(d);
  }
  const int npanel = check_grid(io, dims);
  panelfile::write_count_i8(io, 98, npanel);

  std::vector<float> xyz;  // one block's coordinates
  for (std::size_t b = 0; b < dims.size(); ++b) {
    const Dims& d = dims[b];
    read_block(io, d, xyz);
    // Only the plane k = 1 becomes panels: it is scaled and turned in
    // place, where each coordinate's values begin.
    const std::size_t n1 = static_cast<std::size_t>(d.i) * static_cast<std::size_t>(d.j);
    const std::size_t n = n1 * static_cast<std::size_t>(d.k);
    for (std::size_t q = 0; q < n1; ++q) {
      xyz[q] = -(factor * xyz[q]);
      xyz[n + q] = factor * xyz[n + q];
      xyz[2 * n + q] = -(factor * xyz[2 * n + q]);
    }
    // A coordinate too large for the factor would reach the file as a
    // field of asterisks.
    for (std::size_t c = 0; c < 3; ++c)
      for (std::size_t q = 0; q < n1; ++q)
        if (!std::isfinite(xyz[c * n + q]))
          io.refuse("(' Block ',I0,': a coordinate times the conversion factor is out of range')",
                    static_cast<int>(b + 1));

    const std::size_t ni = static_cast<std::size_t>(d.i);
    auto at = [&](std::size_t i, std::size_t j, std::size_t c) { return xyz[c * n + j * ni + i]; };
    for (std::size_t j = 0; j + 1 < static_cast<std::size_t>(d.j); ++j) {
      for (std::size_t i = 0; i + 1 < ni; ++i) {
        panelfile::write_count_i8(io, 98, 4);
        io.write(98, "(4(3G15.7))",                                          //
                 at(i, j, 0), at(i, j, 1), at(i, j, 2),                      //
                 at(i + 1, j, 0), at(i + 1, j, 1), at(i + 1, j, 2),          //
                 at(i + 1, j + 1, 0), at(i + 1, j + 1, 1), at(i + 1, j + 1, 2),  //
                 at(i, j + 1, 0), at(i, j + 1, 1), at(i, j + 1, 2));
      }
    }
  }
  io.close(98);
  io.close(99);
}

// A corner count read back from one of the run's own files: a panel holds
// at most four corners.
int corner_count(tio::Io& io, int unit, int panel) {
  const int n = panelfile::read_corner_count(io, unit);
  if (n < 0 || n > panelfile::kMaxCorners) {
    const std::string name = io.file_name(unit);
    io.refuse("(' Panel ',I0,' of ',A,' has ',I0,' corners; a panel has at most 4')", panel, name, n);
  }
  return n;
}

// Phase 2: outputpanel.inp cleaned into the scratch file. Returns the
// number of panels removed.
int clean(tio::Io& io, const std::string& scratch) {
  io.open(99, kPanelName, tio::Status::Old);
  io.open(98, scratch);
  const int count = panelfile::read_count(io, 99);
  panelfile::write_count_i8(io, 98, count);
  std::array<PointD, panelfile::kMaxCorners> xdup{};
  int nrem = 0;
  for (int p = 1; p <= count; ++p) {
    const int nc = corner_count(io, 99, p);
    panelfile::read_corners(io, 99, nc, xdup);
    for (int m = 0; m < nc; ++m)
      for (double& v : xdup[static_cast<std::size_t>(m)])
        if (std::fabs(v) < kThreshold) v = 0.0;
    // A corner that coincides with the next one is dropped; the last
    // corner's next is the one standing first by then.
    int nkeep = 0;
    for (int m = 0; m < nc; ++m) {
      const PointD& a = xdup[static_cast<std::size_t>(m)];
      const PointD& s = m + 1 < nc ? xdup[static_cast<std::size_t>(m + 1)] : xdup[0];
      const double sum = std::fabs(a[0] - s[0]) + std::fabs(a[1] - s[1]) + std::fabs(a[2] - s[2]);
      if (sum < kThreshold) continue;
      xdup[static_cast<std::size_t>(nkeep)] = a;
      ++nkeep;
    }
    if (nkeep <= 2) {
      io.write(6, "(' Removing panel ',I7,'.  It has only ',I1,' vertices')", p, nkeep);
      ++nrem;
      continue;
    }
    panelfile::write_count_i8(io, 98, nkeep);
    for (int m = 0; m < nkeep; ++m) panelfile::write_corner(io, 98, xdup[static_cast<std::size_t>(m)]);
  }
  io.close(98);
  io.close(99);
  return count - nrem;
}

// Phase 3: the scratch file copied into outputpanel.inp under the count of
// the panels kept.
void finish(tio::Io& io, const std::string& scratch, int kept) {
  io.open(99, scratch, tio::Status::Old);
  io.open(98, kPanelName);
  (void)panelfile::read_count(io, 99);
  panelfile::write_count_i8(io, 98, kept);
  std::array<PointD, panelfile::kMaxCorners> v{};
  for (int p = 1; p <= kept; ++p) {
    const int nc = corner_count(io, 99, p);
    panelfile::read_corners(io, 99, nc, v);
    panelfile::write_count_i8(io, 98, nc);
    for (int m = 0; m < nc; ++m) panelfile::write_corner(io, 98, v[static_cast<std::size_t>(m)]);
  }
  io.close(98);
  io.close(99, true);
}

// A name for the scratch file that no file in the working directory has:
// the process id and a counter, so that no user's file is replaced.
std::string scratch_name(const tio::Io& io) {
  const std::string pid = std::to_string(static_cast<long long>(::getpid()));
  for (int n = 1;; ++n) {
    std::string name = "xyzzy." + pid + "." + std::to_string(n) + ".inp";
    if (!io.exists(name)) return name;
  }
}

// Removes the scratch file after a failed run, wherever it stands.
void drop_scratch(tio::Io& io, const std::string& scratch) {
  for (int unit : {98, 99}) {
    if (io.file_name(unit) == scratch) {
      io.close(unit, true);
      return;
    }
  }
  if (io.exists(scratch)) {
    io.open(97, scratch);
    io.close(97, true);
  }
}

}  // namespace

int gridimport(tio::Io& io) {
  convert(io);
  const std::string scratch = scratch_name(io);
  try {
    const int kept = clean(io, scratch);
    finish(io, scratch, kept);
  } catch (...) {
    drop_scratch(io, scratch);
    throw;
  }
  io.print(6, "you are done");
  return 0;
}
