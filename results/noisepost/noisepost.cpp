#include "noisepost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "contourfile.h"
#include "fieldfit.h"
#include "lines.h"
#include "tio.h"

namespace {

constexpr int kObserverUnit = 10;  // torvaobs.inp
constexpr int kResultUnit = 11;    // the result file of the current type
constexpr int kMaxUnit = 12;       // maximum file
constexpr int kTableUnit = 13;     // acoustic table, written and read back
constexpr int kContourUnit = 14;   // contour point file

// Observer numbers are written under I9 in every acoustic table.
constexpr std::int64_t kMaxObservers = 999'999'999;
// The value table is counted in 32-bit integers, as the tables' step and
// observer numbers are.
constexpr std::int64_t kMaxValues = std::numeric_limits<std::int32_t>::max();

// Which of the four table layouts a result type uses.
enum class Family {
  Level,     // types 1 to 4: observer layout for one step, else time history
  Spectrum,  // type 5
  Metric,    // types 6 and 7
};

struct ResultType {
  std::string_view function_file;  // read when there are several observers
  std::string_view single_file;    // read when there is one
  bool clamp;                      // negative values of variables 2 on set to 0.0
  Family family;
  std::string_view max_file;
  std::string_view table;
  std::string_view contour;  // empty: no contour point file
  std::string_view progress;
};

constexpr std::array<ResultType, 7> kTypes{{
    {"OASPLdB.fn", "OASPLdB.tec", true, Family::Level, "OASPLdBmax.dat", "oaspldB.dat", "oaspldBtek.dat",
     "*** oaspldB.dat processing complete ***"},
    {"OASPLdBA.fn", "OASPLdBA.tec", true, Family::Level, "OASPLdBAmax.dat", "oaspldBA.dat", "oaspldBAtek.dat",
     "*** oaspldBA.dat processing complete ***"},
    {"spl_PNLTdB.fn", "PNLT.tec", true, Family::Level, "PNLTmax.dat", "pnltdB.dat", "pnltdBtek.dat",
     "*** pnltdB.dat processing complete ***"},
    {"pressure.fn", "pressure.tec", false, Family::Level, "PRESSUREmax.dat", "pressure.dat", "",
     "*** pressure.dat processing complete ***"},
    {"spl_spectrum.fn", "spl_spectrum.tec", true, Family::Spectrum, "SPECTRUMmax.dat", "spl_spectrum.dat", "",
     "*** spl_spectrum.dat processing complete ***"},
    {"spl_SELdBA.fn", "SEL.tec", true, Family::Metric, "SELmax.dat", "seldBA.dat", "seldBAtek.dat",
     "*** seldBA.dat processing complete ***"},
    {"spl_EPNLdB.fn", "EPNL.tec", true, Family::Metric, "EPNLmax.dat", "epnldB.dat", "epnldBtek.dat",
     "*** epnldB.dat processing complete ***"},
}};

// Table headers.
constexpr tio::Layout kH5 =
    "(TR3,'observer',TR5,'x',TR11,'y',TR12,'z',TR7,'Thickness',TR4,'Loading',TR5,'Broadband',TR5,'Total')";
constexpr tio::Layout kH4 =
    "(TR3,'observer',TR5,'x',TR11,'y',TR12,'z',TR7,'Thickness',TR4,'Loading',TR6,'Total')";
constexpr tio::Layout kT5 =
    "(TR1,'ObserverTime',TR3,'Thickness',TR4,'Loading',TR5,'Broadband',TR3,'Total',TR5,'Observer')";
constexpr tio::Layout kT4 = "(TR1,'ObserverTime',TR3,'Thickness',TR4,'Loading',TR6,'Total',TR5,'Observer')";
constexpr tio::Layout kS7 =
    "(TR1,'Frequency',TR5,'Thickness_dB',TR2,'Loading_dB',TR2,'Total_dB',TR2,'Thickness_dBA',TR2,"
    "'Loading_dBA',TR2,'Total_dBA',TR2,'Observer',TR2,I5,' harmonics')";
constexpr tio::Layout kS9 =
    "(TR1,'Frequency',TR5,'Thickness_dB',TR2,'Loading_dB',TR2,'Broadband_dB',TR2,'Total_dB',TR2,"
    "'Thickness_dBA',TR2,'Loading_dBA',TR2,'Broadband_dBA',TR2,'Total_dBA',TR2,'Observer',TR2,I5,' harmonics')";

// Line layouts.
constexpr tio::Layout kObserverLine = "(I9,TR3,10G12.4)";
constexpr tio::Layout kTime5Line = "(G12.5,4F12.4,I9)";
constexpr tio::Layout kTime4Line = "(G12.5,3F12.4,I9)";
constexpr tio::Layout kSpectrum7Line = "(G12.5,4F12.2,2F13.2,I9)";
constexpr tio::Layout kSpectrum9Line = "(G12.5,4F12.2,2F13.2,2F13.2,I9)";
constexpr tio::Layout kMaxLine =
    "(' Max value in Column ',I2,' is ',F5.1,' at harmonic/time ',I7,' and occurs for observer ',I4)";

// The column names of the time-history and spectrum tables, by variable,
// as their headers show them.
constexpr std::array<std::string_view, 5> kTime5Columns{"ObserverTime", "Thickness", "Loading", "Broadband", "Total"};
constexpr std::array<std::string_view, 4> kTime4Columns{"ObserverTime", "Thickness", "Loading", "Total"};
constexpr std::array<std::string_view, 7> kSpectrum7Columns{
    "Frequency", "Thickness_dB", "Loading_dB", "Total_dB", "Thickness_dBA", "Loading_dBA", "Total_dBA"};
constexpr std::array<std::string_view, 9> kSpectrum9Columns{
    "Frequency",     "Thickness_dB", "Loading_dB",    "Broadband_dB", "Total_dB",
    "Thickness_dBA", "Loading_dBA",  "Broadband_dBA", "Total_dBA"};

tio::Item int_item(int v) {
  tio::Item it{tio::Item::Kind::Int, {}, {}};
  it.i = v;
  return it;
}
tio::Item real_item(float v) {
  tio::Item it{tio::Item::Kind::Real, {}, {}};
  it.f = v;
  return it;
}
tio::Target real_target(float& v) { return tio::Target{tio::Target::Kind::Real, &v}; }

// The most free-format values a file of this name can hold: every value
// takes at least one character and a separator (a line end included). A
// repeat count that stands for more values than that is no result the
// acoustic code writes. 0 when the size cannot be known.
std::int64_t values_room(tio::Io& io, std::string_view name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(io.path(name), ec);
  return ec ? 0 : static_cast<std::int64_t>((size + 1) / 2);
}

// The number of values on a free-format line, blanks and commas
// separating, repeats counted; summed in 64 bits over pieces that end at a
// separator, so that no piece can hold more values than an int counts.
std::int64_t values_on_line(tio::Io& io, std::string_view line) {
  constexpr std::size_t kPiece = 4096;
  auto separator = [](char c) { return c == ' ' || c == ','; };
  std::int64_t total = 0;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = std::min(line.size(), start + kPiece);
    if (end < line.size()) {
      std::size_t cut = end;
      while (cut > start && !separator(line[cut - 1])) --cut;
      if (cut > start) {
        end = cut;
      } else {  // one value longer than a piece: take it whole
        while (end < line.size() && !separator(line[end])) ++end;
      }
    }
    const std::string_view piece = line.substr(start, end - start);
    total += tio::columns(io, piece, static_cast<int>(piece.size()), false);
    start = end;
  }
  return total;
}

class Noisepost {
 public:
  explicit Noisepost(tio::Io& io) : io_(io) {}

  int run() {
    io_.print(6);
    io_.print(6, "*** Processing of PSU-WOPWOP output data is beginning ***");
    io_.print(6);
    read_observers();
    if (nz_ > 1) {
      io_.print(6, " ??? I am not sure noisepost works ???");
      io_.print(6, " ??? when nz is greater than 1 in torvaobs.inp ???");
    }
    guard_inputs();
    for (const ResultType& type : kTypes) {
      const bool found = n_ > 1 ? read_function_file(type) : read_single_observer_file(type);
      if (!found) continue;
      check_fields(type);
      write_max_file(type);
      const int acoustic_values = write_table(type);
      if (!type.contour.empty() && nk_ == 1 && acoustic_values > 0) write_contour_file(type, acoustic_values);
      io_.print(6, type.progress);
    }
    io_.print(6);
    io_.print(6, "*** Processing of PSU-WOPWOP output data complete ***");
    io_.print(6);
    return 0;
  }

 private:
  // VAR(i, k, v), all counted from 0 here. Stored observer by observer and
  // within an observer step by step, so that the tables, which are written
  // in that order, read the table straight through.
  float& var(std::int64_t i, std::int64_t k, std::int64_t v) { return var_[(i * nk_ + k) * nv_ + v]; }

  void read_observers() {
    io_.open(kObserverUnit, "torvaobs.inp");
    io_.read(kObserverUnit, nx_, ny_, nz_);
    if (nx_ < 1 || ny_ < 1 || nz_ < 1)
      io_.refuse_lines("??? torvaobs.inp: NX, NY, NZ = " + std::to_string(nx_) + ", " + std::to_string(ny_) + ", " +
                       std::to_string(nz_) + " give no observers ???");
    const std::int64_t n = std::int64_t{nx_} * ny_ * nz_;  // each below 2^31: no overflow
    if (n > kMaxObservers)
      io_.refuse_lines("??? torvaobs.inp: NX*NY*NZ = " + std::to_string(n) + " observers, more than " +
                       std::to_string(kMaxObservers) + " ???");
    // Three coordinates of every observer follow: a count the file cannot
    // hold is refused before the positions are sized by it.
    if (3 * n > values_room(io_, "torvaobs.inp"))
      io_.refuse_lines("??? torvaobs.inp: NX*NY*NZ = " + std::to_string(n) + " observers ???",
                       "??? are more positions than the file holds ???");
    n_ = static_cast<int>(n);
    try {
      x_.assign(n_, 0.0f);
      y_.assign(n_, 0.0f);
      z_.assign(n_, 0.0f);
      io_.read(kObserverUnit, x_);
      io_.read(kObserverUnit, y_);
      io_.read(kObserverUnit, z_);
    } catch (const std::bad_alloc&) {
      io_.refuse_lines("??? Not enough memory for the observer positions ???");
    }
    io_.close(kObserverUnit);
  }

  // The result file a type reads in this run.
  std::string_view input_of(const ResultType& type) const { return n_ > 1 ? type.function_file : type.single_file; }

  // Every input of the run is known once the observers are read: the
  // observer definition file and the result file of each type present. No
  // output may replace one of them, under any name or link, since a later
  // type would read what a table left there: each input is reserved for the
  // rest of the run, and every output of the types to be processed is
  // checked against them before the first is written.
  void guard_inputs() {
    io_.reserve_input("torvaobs.inp");
    for (const ResultType& type : kTypes) io_.reserve_input(input_of(type));
    for (const ResultType& type : kTypes) {
      if (!io_.exists(input_of(type))) continue;
      io_.check_output(kMaxUnit, type.max_file);
      io_.check_output(kTableUnit, type.table);
      if (!type.contour.empty()) io_.check_output(kContourUnit, type.contour);
    }
  }

  void start_result(std::int64_t values) {
    var_ = {};  // the previous table goes before the next is sized
    try {
      var_.resize(static_cast<std::size_t>(values));
    } catch (const std::bad_alloc&) {
      io_.refuse_lines("??? Not enough memory for the value table ???");
    }
    vmax_ = 0.0f;
    kmax_ = 0;
    imax_ = 0;
  }

  // An acoustic function file: a header of four integers, then one value
  // per line, variable outermost, then step, then observer.
  bool read_function_file(const ResultType& type) {
    const int u = kResultUnit;
    if (!io_.open_checked(u, type.function_file)) return false;
    // An empty value in the header leaves its count as the previous file
    // set it.
    int ni = nx_, nj = ny_, nk = nk_, nv = nv_;
    io_.read(u, ni, nj, nk, nv);
    if (ni != nx_) nx_from_ = type.function_file;
    if (nj != ny_) ny_from_ = type.function_file;
    nx_ = ni;
    ny_ = nj;
    std::int64_t values = 0;
    if (nk > 0 && nv > 0) {
      // Every value stands on a line of its own, so the file holds at most
      // (size + 1) / 2 of them; a header that announces more is refused
      // before anything is sized by it.
      const std::int64_t room = values_room(io_, type.function_file);
      const std::int64_t per_observer = std::int64_t{nk} * nv;  // below 2^62
      if (per_observer > room / n_)
        io_.refuse_lines("??? " + std::string(type.function_file) + ": " + std::to_string(n_) + " observers x " +
                             std::to_string(nk) + " steps x " + std::to_string(nv) + " variables ???",
                         "??? are more values than the file holds ???");
      values = per_observer * n_;
    }
    nk_ = nk;
    nv_ = nv;
    start_result(values);

    float value = 0.0f;
    const std::vector<tio::Target> target{real_target(value)};
    const std::int64_t observer_stride = std::int64_t{nk} * nv;
    for (int v = 0; v < nv && values > 0; ++v) {
      const bool clamp = type.clamp && v != 0;
      const bool candidate = v == nv - 1;
      for (int k = 0; k < nk; ++k) {
        float* out = &var(0, k, v);
        for (int i = 0; i < n_; ++i) {
          value = 0.0f;  // an empty value leaves the table's 0.0
          io_.read_free(u, target, false);
          if (clamp && value < 0.0f) value = 0.0f;
          *out = value;
          out += observer_stride;
          if (candidate && value > vmax_) {
            vmax_ = value;
            kmax_ = k + 1;
            imax_ = i + 1;
          }
        }
      }
    }
    io_.close(u);
    return true;
  }

  // A single-observer file: four header lines, then one step per line.
  bool read_single_observer_file(const ResultType& type) {
    const int u = kResultUnit;
    if (!io_.open_checked(u, type.single_file)) return false;
    const std::string name(type.single_file);
    std::string line;
    std::int64_t lines = 0;
    while (io_.read_line_end(u, line)) ++lines;
    io_.rewind(u);
    const std::int64_t nk = lines - 4;
    if (nk > kMaxValues) io_.refuse_lines("??? " + name + ": " + std::to_string(nk) + " steps are too many ???");
    std::int64_t nv = 0;
    if (nk >= 1) {
      for (int l = 0; l < 4; ++l) io_.read_line(u, line);
      io_.read_line(u, line);
      nv = values_on_line(io_, line);
      io_.backspace(u);
      if (nv > kMaxValues / nk)
        io_.refuse_lines("??? " + name + ": " + std::to_string(nk) + " steps x " + std::to_string(nv) + " variables ???",
                         "??? are more values than a table holds ???");
      // Repeat counts can make a short line stand for any number of
      // values; the table is sized only to what the file can hold.
      if (nv > values_room(io_, name) / nk)
        io_.refuse_lines("??? " + name + ": " + std::to_string(nk) + " steps x " + std::to_string(nv) + " variables ???",
                         "??? are more values than the file holds ???");
    }
    nk_ = static_cast<int>(std::max<std::int64_t>(nk, 0));
    // A negative repeat count on the fifth line makes the count negative:
    // like a count of 0, it reads no values.
    nv_ = static_cast<int>(std::max<std::int64_t>(nv, std::numeric_limits<int>::min()));
    start_result(nv_ > 0 ? std::int64_t{nk_} * nv_ : 0);

    std::vector<tio::Target> step;
    step.reserve(static_cast<std::size_t>(std::max(nv_, 0)));
    for (int k = 0; k < nk_ && nv_ > 0; ++k) {
      step.clear();
      for (int v = 0; v < nv_; ++v) step.push_back(real_target(var(0, k, v)));
      io_.read_free(u, step, false);
      const float value = var(0, k, nv_ - 1);
      if (value > vmax_) {
        vmax_ = value;
        kmax_ = k + 1;
        imax_ = 1;
      }
    }
    io_.close(u);
    return true;
  }

  // The acoustic values per line of the current result's table when the
  // table can become a contour point file (a single-step table with a
  // header), else 0.
  int acoustic_values(const ResultType& type) const {
    switch (type.family) {
      case Family::Level:
        return nk_ == 1 && (nv_ == 5 || nv_ == 4) ? nv_ - 1 : 0;
      case Family::Spectrum:
        return 0;
      case Family::Metric:
        return nv_ == 4 || nv_ == 3 ? nv_ : 0;
    }
    return 0;
  }

  // The files of a type are read by other programs (harmband, the plotting
  // package, the contour stage): a number that its field cannot hold is
  // refused before the first of them is written, so that the type's older
  // files stay as they were.
  void check_fields(const ResultType& type) {
    const std::string input(input_of(type));
    if (!type.contour.empty() && nk_ == 1 && acoustic_values(type) > 0) {
      check_count("NX", nx_, " (from " + std::string(nx_from_) + ")", "I", type.contour);
      check_count("NY", ny_, " (from " + std::string(ny_from_) + ")", "J", type.contour);
      check_count("NZ", nz_, " (from torvaobs.inp)", "K", type.contour);
    }
    if (type.family == Family::Level && nk_ != 1 && nv_ == 5)
      check_values(type, std::span<const std::string_view>(kTime5Columns), 12, 4, 12, 4);
    if (type.family == Family::Level && nk_ != 1 && nv_ == 4)
      check_values(type, std::span<const std::string_view>(kTime4Columns), 12, 4, 12, 4);
    if (type.family == Family::Spectrum && (nv_ == 7 || nv_ == 9)) {
      check_count("NK", nk_, " (from " + input + ")", "harmonics", type.table);
      if (nv_ == 7) check_values(type, std::span<const std::string_view>(kSpectrum7Columns), 12, 2, 13, 2);
      if (nv_ == 9) check_values(type, std::span<const std::string_view>(kSpectrum9Columns), 12, 2, 13, 2);
    }
  }

  // A count written under I5.
  void check_count(std::string_view name, int v, const std::string& from, std::string_view field,
                   std::string_view file) {
    if (!fieldfit::fits(v, fieldfit::I(5))) fieldfit::refuse_free(io_, name, fieldfit::shown(v), from, 5, field, file);
  }

  // The values of a time-history or spectrum table, in the order the table
  // holds them. The first variable is written under G and fits whatever
  // it is; variables 2 to 5 take the first field (Fw1.d1), the rest the
  // second (Fw2.d2).
  void check_values(const ResultType& type, std::span<const std::string_view> columns, int w1, int d1, int w2,
                    int d2) {
    for (int i = 0; i < n_; ++i) {
      for (int k = 0; k < nk_; ++k) {
        for (int v = 1; v < nv_; ++v) {
          const float x = var(i, k, v);
          const int w = v <= 4 ? w1 : w2, d = v <= 4 ? d1 : d2;
          if (fieldfit::fits(x, fieldfit::F(w, d))) continue;
          const std::string_view column = columns[static_cast<std::size_t>(v)];
          fieldfit::refuse_free(io_, column, fieldfit::shown(x),
                                " (observer " + std::to_string(i + 1) + ", step " + std::to_string(k + 1) + ")", w,
                                column, type.table);
        }
      }
    }
  }

  void write_max_file(const ResultType& type) {
    io_.open_replace(kMaxUnit, type.max_file);
    // A listing for people: a maximum of 1000 or more, or an observer
    // number of 10000 or more, shows as asterisks.
    io_.listing(kMaxUnit);
    io_.write(kMaxUnit, kMaxLine, nv_, vmax_, kmax_, imax_);
    io_.close(kMaxUnit);
  }

  // One observer's line under (I9,TR3,10G12.4): its number, its position
  // and the values of step 1 from variable `first` on. With more than ten
  // reals the layout would come back to I9 with a real, so the line then
  // takes as many G12.4 fields as it has values.
  void write_observer_line(int i, int first) {
    items_.clear();
    items_.push_back(int_item(i + 1));
    items_.push_back(real_item(x_[i]));
    items_.push_back(real_item(y_[i]));
    items_.push_back(real_item(z_[i]));
    for (int v = first; v < nv_; ++v) items_.push_back(real_item(var(i, 0, v)));
    const std::size_t reals = items_.size() - 1;
    if (reals <= 10) {
      io_.write_layout(kTableUnit, kObserverLine, items_);
    } else {
      io_.write_layout(kTableUnit, tio::Layout::runtime("(I9,TR3," + std::to_string(reals) + "G12.4)"), items_);
    }
  }

  // Writes the acoustic table of the current result; returns the number of
  // acoustic values a line of it holds when the table can become a contour
  // point file (a single-step table with a header), else 0.
  int write_table(const ResultType& type) {
    const int u = kTableUnit;
    io_.open_replace(u, type.table);
    switch (type.family) {
      case Family::Level:
        if (nk_ == 1) {
          if (nv_ == 5) io_.write(u, kH5);
          if (nv_ == 4) io_.write(u, kH4);
          for (int i = 0; i < n_; ++i) write_observer_line(i, 1);
        } else if (nv_ == 5 || nv_ == 4) {
          io_.write(u, nv_ == 5 ? kT5 : kT4);
          const tio::Layout layout = nv_ == 5 ? kTime5Line : kTime4Line;
          write_steps(layout);
        }
        break;
      case Family::Spectrum:
        if (nv_ == 7 || nv_ == 9) {
          io_.write(u, nv_ == 7 ? kS7 : kS9, nk_);
          write_steps(nv_ == 7 ? kSpectrum7Line : kSpectrum9Line);
        }
        break;
      case Family::Metric:
        if (nv_ == 4) io_.write(u, kH5);
        if (nv_ == 3) io_.write(u, kH4);
        // Only step 1 is written; a result without steps gives the header
        // alone.
        if (nk_ >= 1)
          for (int i = 0; i < n_; ++i) write_observer_line(i, 0);
        break;
    }
    io_.close(u);
    return acoustic_values(type);
  }

  // Time-history and spectrum lines: observer outer, step inner, all
  // variables of the step and then the observer number.
  void write_steps(tio::Layout layout) {
    for (int i = 0; i < n_; ++i) {
      for (int k = 0; k < nk_; ++k) {
        items_.clear();
        for (int v = 0; v < nv_; ++v) items_.push_back(real_item(var(i, k, v)));
        items_.push_back(int_item(i + 1));
        io_.write_layout(kTableUnit, layout, items_);
      }
    }
  }

  // Reads back the single-step table just written and writes its points.
  void write_contour_file(const ResultType& type, int acoustic_values) {
    const auto form =
        acoustic_values == 4 ? contourfile::Form::NoisepostFour : contourfile::Form::NoisepostThree;
    io_.open(kTableUnit, type.table, tio::Status::Old);
    io_.open_replace(kContourUnit, type.contour);
    contourfile::write_header(io_, kContourUnit, form, nx_, ny_, nz_);
    std::string first_line;
    io_.read_line(kTableUnit, first_line);
    int observer = 0;
    std::array<float, 7> point{};
    const int count = 3 + acoustic_values;
    std::vector<tio::Target> targets{tio::Target{tio::Target::Kind::Int, &observer}};
    for (int c = 0; c < count; ++c) targets.push_back(real_target(point[c]));
    while (io_.read_free(kTableUnit, targets, true))
      contourfile::write_point(io_, kContourUnit, form, std::span<const float>(point.data(), count));
    io_.close(kTableUnit);
    io_.close(kContourUnit);
  }

  tio::Io& io_;
  int nx_ = 0, ny_ = 0, nz_ = 0;
  // The file that last set NX and NY.
  std::string_view nx_from_ = "torvaobs.inp", ny_from_ = "torvaobs.inp";
  int n_ = 0;
  std::vector<float> x_, y_, z_;  // XOBS
  int nk_ = 0, nv_ = 0;
  std::vector<float> var_;
  float vmax_ = 0.0f;
  int kmax_ = 0, imax_ = 0;
  std::vector<tio::Item> items_;
};

}  // namespace

int noisepost(tio::Io& io) { return Noisepost(io).run(); }
