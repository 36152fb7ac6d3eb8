// The editing of single values against gfortran: a small Fortran program,
// compiled at test time, writes a wide sweep of values under the edits the
// programs use, with round-compatible rounding (RC: exact ties away from
// zero, as here), and every field must match ours character for character.
//
// Where gfortran 12 does not hold our rules the value is left out of the
// comparison and checked on its own elsewhere: exact negative zero (no sign
// here), and under G the values just below a rounding boundary of the
// F/E choice, which gfortran judges against a boundary rounded to the
// value's own precision (0.99999994 under G15.7: gfortran 1.000000, here
// 0.9999999).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "edit.h"
#include "tio.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace tio::edit;

// A temporary folder of this test's own, removed with its contents.
struct TempDir {
  // Filled with the name mkdtemp produced.
  std::filesystem::path path;
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "edit-oracle-XXXXXX").string();
    if (mkdtemp(t.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path = t;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  void put(const std::string& name, const std::string& text) const {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // any later read.
    std::ofstream(path / name, std::ios::binary) << text;
  }
  std::string get(const std::string& name) const {
    std::ifstream f(path / name, std::ios::binary);
    // A missing file leaves the stream failed and gives an empty string.
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

// system returns 0 only when the shell's command -v finds gfortran.
bool have_gfortran() { return std::system("command -v gfortran >/dev/null 2>&1") == 0; }

// One edit of the sweep: its Fortran text and ours.
struct Edit {
  // In the Fortran layout a kP scale factor stays in force for the edits after it, so this text
  // may carry one.
  const char* fortran;  // with the scale factor in force before it
  std::function<void(std::string&, double)> ours;
  // Passed to g_known_difference to skip the values where gfortran's G choice departs from ours.
  int g_digits = 0;  // d of a G edit (for the known differences), else 0
};

// The order matters: field i of each gfortran line is compared with entry i.
std::vector<Edit> real_edits() {
  using S = std::string;
  // From "1P,E12.5" on, scale factor 1 stays in force in the generated layout, so each later
  // lambda passes 1 until "-1P" and "2P" change it and "0P" restores zero.
  return {
      {"F10.5", [](S& o, double v) { put_f(o, v, 10, 5, 0); }},
      {"F8.3", [](S& o, double v) { put_f(o, v, 8, 3, 0); }},
      {"F6.2", [](S& o, double v) { put_f(o, v, 6, 2, 0); }},
      {"F12.4", [](S& o, double v) { put_f(o, v, 12, 4, 0); }},
      {"F9.0", [](S& o, double v) { put_f(o, v, 9, 0, 0); }},
      {"F4.3", [](S& o, double v) { put_f(o, v, 4, 3, 0); }},
      {"F7.1", [](S& o, double v) { put_f(o, v, 7, 1, 0); }},
      {"F15.8", [](S& o, double v) { put_f(o, v, 15, 8, 0); }},
      {"F10.4", [](S& o, double v) { put_f(o, v, 10, 4, 0); }},
      {"F14.6", [](S& o, double v) { put_f(o, v, 14, 6, 0); }},
      {"F15.5", [](S& o, double v) { put_f(o, v, 15, 5, 0); }},
      {"F10.6", [](S& o, double v) { put_f(o, v, 10, 6, 0); }},
      {"F5.1", [](S& o, double v) { put_f(o, v, 5, 1, 0); }},
      {"F15.2", [](S& o, double v) { put_f(o, v, 15, 2, 0); }},
      {"F13.2", [](S& o, double v) { put_f(o, v, 13, 2, 0); }},
      {"F7.4", [](S& o, double v) { put_f(o, v, 7, 4, 0); }},
      {"F7.2", [](S& o, double v) { put_f(o, v, 7, 2, 0); }},
      {"F9.4", [](S& o, double v) { put_f(o, v, 9, 4, 0); }},
      {"F8.2", [](S& o, double v) { put_f(o, v, 8, 2, 0); }},
      {"F8.5", [](S& o, double v) { put_f(o, v, 8, 5, 0); }},
      {"F6.3", [](S& o, double v) { put_f(o, v, 6, 3, 0); }},
      {"F7.3", [](S& o, double v) { put_f(o, v, 7, 3, 0); }},
      {"E12.4", [](S& o, double v) { put_e(o, v, 12, 4, 0); }},
      {"E9.4", [](S& o, double v) { put_e(o, v, 9, 4, 0); }},
      {"G12.5", [](S& o, double v) { put_g(o, v, 12, 5, 0); }, 5},
      {"G12.4", [](S& o, double v) { put_g(o, v, 12, 4, 0); }, 4},
      {"G15.7", [](S& o, double v) { put_g(o, v, 15, 7, 0); }, 7},
      {"G10.3", [](S& o, double v) { put_g(o, v, 10, 3, 0); }, 3},
      {"G8.2", [](S& o, double v) { put_g(o, v, 8, 2, 0); }, 2},
      {"G13.6", [](S& o, double v) { put_g(o, v, 13, 6, 0); }, 6},
      {"1P,E12.5", [](S& o, double v) { put_e(o, v, 12, 5, 1); }},
      {"E15.7", [](S& o, double v) { put_e(o, v, 15, 7, 1); }},
      {"E10.3", [](S& o, double v) { put_e(o, v, 10, 3, 1); }},
      {"E11.5", [](S& o, double v) { put_e(o, v, 11, 5, 1); }},
      {"G12.4", [](S& o, double v) { put_g(o, v, 12, 4, 1); }, 4},
      {"F10.3", [](S& o, double v) { put_f(o, v, 10, 3, 1); }},
      {"-1P,F10.3", [](S& o, double v) { put_f(o, v, 10, 3, -1); }},
      {"2P,E13.5", [](S& o, double v) { put_e(o, v, 13, 5, 2); }},
      {"0P,F10.5", [](S& o, double v) { put_f(o, v, 10, 5, 0); }},
  };
}

// Here "1P,E24.15" sets scale factor 1 for the two edits after it as well, which is why their
// lambdas pass 1.
std::vector<Edit> double_edits() {
  using S = std::string;
  return {
      {"F25.15", [](S& o, double v) { put_f(o, v, 25, 15, 0); }},
      {"F12.4", [](S& o, double v) { put_f(o, v, 12, 4, 0); }},
      {"G24.15", [](S& o, double v) { put_g(o, v, 24, 15, 0); }, 15},
      {"G12.4", [](S& o, double v) { put_g(o, v, 12, 4, 0); }, 4},
      {"F14.6", [](S& o, double v) { put_f(o, v, 14, 6, 0); }},
      {"F10.4", [](S& o, double v) { put_f(o, v, 10, 4, 0); }},
      {"G12.5", [](S& o, double v) { put_g(o, v, 12, 5, 0); }, 5},
      {"G15.7", [](S& o, double v) { put_g(o, v, 15, 7, 0); }, 7},
      {"E12.4", [](S& o, double v) { put_e(o, v, 12, 4, 0); }},
      {"1P,E24.15", [](S& o, double v) { put_e(o, v, 24, 15, 1); }},
      {"E12.5", [](S& o, double v) { put_e(o, v, 12, 5, 1); }},
      {"G12.4", [](S& o, double v) { put_g(o, v, 12, 4, 1); }, 4},
  };
}

struct IntEdit {
  const char* fortran;
  int w;
};
// Width 0 (I0) asks for the shortest field that holds the value.
const IntEdit kIntEdits[] = {{"I5", 5}, {"I0", 0}, {"I12", 12}, {"I1", 1}, {"I3", 3}, {"I11", 11}};

// For F10.5 then F8.3 this gives "(RC,F10.5,'|',F8.3,'|')": RC selects round-compatible rounding,
// and the bar after every field, the last one included, lets split_fields return exactly one field
// per edit.
std::string layout_of(const std::vector<Edit>& edits) {
  std::string s = "(RC";
  for (const auto& e : edits) s += std::string(",") + e.fortran + ",'|'";
  s += ")";
  return s;
}

// Values of the sweep, as floats or doubles.
std::vector<float> float_values() {
  std::vector<float> v;
  // A fixed seed keeps the sweep, and any reported mismatch, the same from run to run.
  std::mt19937_64 rng(20240517);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  std::uniform_int_distribution<int> expo(-12, 12);
  std::uniform_int_distribution<int> wide(-45, 38);
  // 6000 values of one to ten times 10^-12 to 10^12, then 1000 over the whole float range, where
  // products too large become infinite or too small become zero.
  for (int i = 0; i < 6000; ++i) v.push_back(static_cast<float>(mant(rng) * std::pow(10.0, expo(rng))));
  for (int i = 0; i < 1000; ++i) v.push_back(static_cast<float>(mant(rng) * std::pow(10.0, wide(rng))));
  // Random bit patterns (finite ones).
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 2000; ++i) {
    const float f = std::bit_cast<float>(bits(rng));
    // Only magnitudes are kept here; negatives are added once for all at the end.
    if (std::isfinite(f)) v.push_back(std::fabs(f));
  }
  // Exact ties at p fraction digits: odd multiples of 2^-(p+1).
  for (int p = 0; p <= 8; ++p)
    for (int m = 1; m < 400; m += 2) v.push_back(std::ldexp(static_cast<float>(m), -(p + 1)));
  // Integers ending in 5 and their binary fractions: ties at a given count
  // of significant digits.
  for (std::int64_t n : {15, 25, 125, 135, 1235, 12345, 99995, 123455, 999995, 1234565, 9999995, 12345675,
                         1234567, 99999995, 16777215})
    for (int sh = -8; sh <= 3; ++sh) v.push_back(std::ldexp(static_cast<float>(n), sh));
  // Powers of ten and the floats next to them, and the F/E boundaries of
  // G (10^j (1 - 0.5 10^-d)) with their neighbours.
  for (int j = -12; j <= 12; ++j) {
    float p = std::pow(10.0f, static_cast<float>(j));
    char buf[32];
    std::snprintf(buf, sizeof buf, "1e%d", j);
    // The parsed "1e<j>" is the float nearest to 10^j and replaces the pow result when parsing
    // succeeds.
    std::from_chars(buf, buf + std::strlen(buf), p);
    float a = p, b = p;
    // Pushes p twice, then three neighbours on each side, all seen under every edit.
    for (int s = 0; s < 4; ++s) {
      v.push_back(a);
      v.push_back(b);
      a = std::nextafter(a, 0.0f);
      b = std::nextafter(b, 1e30f);
    }
    for (int d : {2, 3, 4, 6, 7}) {
      // 10^j - 5 * 10^(j-d-1)
      std::string t = std::string(static_cast<std::size_t>(d), '9') + "5e" + std::to_string(j - d - 1);
      float q;
      std::from_chars(t.data(), t.data() + t.size(), q);
      float lo = q, hi = q;
      for (int s = 0; s < 3; ++s) {
        v.push_back(lo);
        v.push_back(hi);
        lo = std::nextafter(lo, 0.0f);
        hi = std::nextafter(hi, 1e30f);
      }
    }
  }
  // Tiny and huge.
  for (float f : {std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                  std::numeric_limits<float>::max(), 1e-38f, 3e38f, 1e-5f, 1e-10f, 4.9999e-6f, 5e-6f, 0.0f})
    v.push_back(f);
  // Drops the infinities the wide exponents produced, since the Fortran side receives raw bits and
  // the comparison covers finite values only.
  std::erase_if(v, [](auto x) { return !std::isfinite(x); });
  const std::size_t n = v.size();
  // n is fixed before the loop so appended negatives are not mirrored again; zero is not mirrored
  // since exact negative zero is left out of the comparison.
  for (std::size_t i = 0; i < n; ++i)
    if (v[i] != 0) v.push_back(-v[i]);
  return v;
}

std::vector<double> double_values() {
  std::vector<double> v;
  // Fixed seed, as for the floats.
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  std::uniform_int_distribution<int> expo(-20, 20);
  std::uniform_int_distribution<int> wide(-320, 308);
  for (int i = 0; i < 3000; ++i) v.push_back(mant(rng) * std::pow(10.0, expo(rng)));
  for (int i = 0; i < 1000; ++i) v.push_back(mant(rng) * std::pow(10.0, wide(rng)));
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 1000; ++i) {
    const double f = std::bit_cast<double>(bits(rng));
    if (std::isfinite(f)) v.push_back(std::fabs(f));
  }
  for (int p = 0; p <= 16; ++p)
    for (int m = 1; m < 100; m += 2) v.push_back(std::ldexp(static_cast<double>(m), -(p + 1)));
  // Integers ending in 5 and their shifts by powers of two: ties at many significant digits, up to
  // the limit of double precision.
  for (std::int64_t n : {15LL, 12345LL, 1234567890123455LL, 9999999999999995LL, 999999999999995LL})
    for (int sh = -4; sh <= 2; ++sh) v.push_back(std::ldexp(static_cast<double>(n), sh));
  for (int j = -20; j <= 20; ++j) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "1e%d", j);
    // strtod gives the double nearest to 10^j; it and its two neighbours are swept.
    double p = std::strtod(buf, nullptr);
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, 1e300));
  }
  for (double f : {std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                   std::numeric_limits<double>::max(), 1e100, 1e-100, 9.99999e99, 1e-99, 0.0})
    v.push_back(f);
  std::erase_if(v, [](auto x) { return !std::isfinite(x); });
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i)
    if (v[i] != 0) v.push_back(-v[i]);
  return v;
}

std::vector<std::int32_t> int_values() {
  // Digit-count borders and both ends of the 32-bit range, including the minimum written as
  // -2147483647 - 1.
  std::vector<std::int32_t> v = {0, 1, -1, 9, 10, 99, 100, 999, 1000, -99, -100, 9999, 99999, -9999, 100000,
                                 2147483647, -2147483647 - 1, 12345678, -12345678};
  std::mt19937 rng(5);
  std::uniform_int_distribution<std::int32_t> all(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> small(-200000, 200000);
  for (int i = 0; i < 500; ++i) v.push_back(all(rng));
  for (int i = 0; i < 500; ++i) v.push_back(small(rng));
  return v;
}

// The G fields where gfortran 12 departs from exact rounding: |x| lies
// between a boundary 10^j (1 - 0.5 10^-d) and that boundary rounded to the
// value's precision (float or double), so that the two sides choose
// different forms.
template <class T>
bool g_known_difference(T x, int d) {
  const T ax = std::fabs(x);
  if (ax == 0) return false;
  // G chooses F for magnitudes from the j = -1 boundary, near 0.1, up to the j = d boundary, near
  // 10^d, so this range covers every switch point of a G edit with d digits.
  for (int j = -1; j <= d; ++j) {
    const std::string t = std::string(static_cast<std::size_t>(d), '9') + "5e" + std::to_string(j - d - 1);
    T fb;
    // fb is the boundary rounded to T's precision, the one gfortran judges against.
    std::from_chars(t.data(), t.data() + t.size(), fb);
    // x >= the exact boundary: x rounds to 10^j at d digits.
    char buf[64];
    // Printing in double with d significant digits rounds exactly: 0.99999994 with d = 7 prints as
    // 9.999999e-01, exponent -1, below j = 0; but "99999995e-8" parses to the float 0.99999994, so
    // ax >= fb holds, the two disagree, and the value is excluded.
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, static_cast<double>(ax));
    const int ex = std::atoi(std::strchr(buf, 'e') + 1);
    const bool exact_above = ex >= j;
    if ((ax >= fb) != exact_above) return true;
  }
  return false;
}

// Each line of values.txt holds a kind and raw bits; transfer reinterprets the bits, so gfortran
// sees exactly the value we format, with no decimal conversion in between. Kind 4 is real, 8 is
// double, anything else an integer, and the implied do writes the value once per edit.
std::string fortran_program(const std::string& real_layout, const std::string& double_layout) {
  std::string ints = "(";
  for (const auto& e : kIntEdits) ints += std::string(e.fortran) + ",'|',";
  // Turns the trailing comma of "...,'|'," into the closing parenthesis.
  ints.back() = ')';
  // Doubles each quote to make a Fortran string literal.
  auto fortran_string = [](const std::string& s) {
    std::string r;
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return "'" + r + "'";
  };
  std::ostringstream f;
  f << "program oracle\n"
       "  implicit none\n"
       "  integer :: ios, kind\n"
       "  integer(8) :: i8\n"
       "  integer(4) :: i4\n"
       "  real(4) :: x4\n"
       "  real(8) :: x8\n"
       "  open(10, file='values.txt', status='old')\n"
       "  open(11, file='out.txt', status='replace')\n"
       "  do\n"
       "    read(10, *, iostat=ios) kind, i8\n"
       "    if (ios /= 0) exit\n"
       "    if (kind == 4) then\n"
       "      i4 = int(i8, 4)\n"
       "      x4 = transfer(i4, x4)\n"
       "      write(11, " << fortran_string(real_layout) << ") (x4, ios = 1, " << real_edits().size() << ")\n"
       "    else if (kind == 8) then\n"
       "      x8 = transfer(i8, x8)\n"
       "      write(11, " << fortran_string(double_layout) << ") (x8, ios = 1, " << double_edits().size() << ")\n"
       "    else\n"
       "      i4 = int(i8, 4)\n"
       "      write(11, " << fortran_string(ints) << ") (i4, ios = 1, " << std::size(kIntEdits) << ")\n"
       "    end if\n"
       "  end do\n"
       "  close(11)\n"
       "end program oracle\n";
  return f.str();
}

// Only fields followed by a bar are returned; anything after the last bar is dropped.
std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> r;
  std::size_t a = 0;
  for (std::size_t b; (b = line.find('|', a)) != std::string::npos; a = b + 1) r.push_back(line.substr(a, b - a));
  return r;
}

TEST(EditOracle, SweepAgainstGfortran) {
  if (!have_gfortran()) GTEST_SKIP() << "gfortran is not installed: the oracle comparison is skipped";
  TempDir dir;
  const auto redits = real_edits();
  const auto dedits = double_edits();
  dir.put("oracle.f90", fortran_program(layout_of(redits), layout_of(dedits)));

  const auto fv = float_values();
  const auto dv = double_values();
  const auto iv = int_values();
  std::string values;
  // The bits travel as a decimal integer; the Fortran side reads them into an 8-byte integer and
  // narrows to 4 bytes before transfer.
  for (float f : fv) values += "4 " + std::to_string(std::bit_cast<std::int32_t>(f)) + "\n";
  for (double d : dv) values += "8 " + std::to_string(std::bit_cast<std::int64_t>(d)) + "\n";
  for (std::int32_t i : iv) values += "1 " + std::to_string(i) + "\n";
  dir.put("values.txt", values);

  // Working inside the temporary folder lets the program's relative file names resolve there.
  const std::string cd = "cd '" + dir.path.string() + "' && ";
  // The generated write statements exceed gfortran's default free-form line length, hence
  // -ffree-line-length-none.
  ASSERT_EQ(std::system((cd + "gfortran -O0 -ffree-line-length-none -o oracle oracle.f90 > build.log 2>&1").c_str()), 0)
      << dir.get("build.log");
  ASSERT_EQ(std::system((cd + "./oracle").c_str()), 0);
  std::istringstream theirs(dir.get("out.txt"));

  int mismatches = 0, compared = 0, excluded = 0;
  std::string report;
  // Counts every compared field; only the first 40 mismatches are kept in the report.
  auto compare = [&](const std::string& what, const std::string& ours, const std::string& gf) {
    ++compared;
    if (ours == gf) return;
    if (++mismatches <= 40) report += what + ": ours '" + ours + "' gfortran '" + gf + "'\n";
  };
  std::string line;
  // Reads one gfortran line per value, so the calls below must follow the order values.txt was
  // written in: floats, doubles, integers.
  auto run = [&](const auto& values, const std::vector<Edit>& edits, const char* kind) {
    for (const auto x : values) {
      ASSERT_TRUE(std::getline(theirs, line));
      const auto gf = split_fields(line);
      ASSERT_EQ(gf.size(), edits.size()) << line;
      for (std::size_t i = 0; i < edits.size(); ++i) {
        if (edits[i].g_digits && g_known_difference(x, edits[i].g_digits)) {
          ++excluded;
          if (std::getenv("EDIT_ORACLE_SHOW")) {
            std::string ours;
            // Widening a float to double is exact, so our editors see the same value gfortran did.
            edits[i].ours(ours, static_cast<double>(x));
            std::printf("known difference: %.9g under %s: ours '%s' gfortran '%s'\n", static_cast<double>(x),
                        edits[i].fortran, ours.c_str(), gf[i].c_str());
          }
          continue;
        }
        std::string ours;
        edits[i].ours(ours, static_cast<double>(x));
        char desc[96];
        // %.17g is enough digits to identify any double in a report.
        std::snprintf(desc, sizeof desc, "%s %.17g under %s", kind, static_cast<double>(x), edits[i].fortran);
        compare(desc, ours, gf[i]);
      }
    }
  };
  run(fv, redits, "real");
  run(dv, dedits, "double");
  for (const std::int32_t x : iv) {
    ASSERT_TRUE(std::getline(theirs, line));
    const auto gf = split_fields(line);
    ASSERT_EQ(gf.size(), std::size(kIntEdits));
    for (std::size_t i = 0; i < std::size(kIntEdits); ++i) {
      std::string ours;
      put_int(ours, x, kIntEdits[i].w);
      compare(std::to_string(x) + " under " + kIntEdits[i].fortran, ours, gf[i]);
    }
  }
  EXPECT_EQ(mismatches, 0) << report;
  // These floors keep the test from passing when only a few fields were compared or the exclusion
  // swallowed too many.
  EXPECT_GT(compared, 200000);
  EXPECT_LT(excluded, 200);
  std::printf("compared %d fields, %d excluded as known differences\n", compared, excluded);
}

// Whole lines under layouts with literal text, A, TR and nX, / and
// reversion, written through the layer and by gfortran; the files must be
// equal byte for byte.
TEST(EditOracle, LayoutsAgainstGfortran) {
  if (!have_gfortran()) GTEST_SKIP() << "gfortran is not installed: the oracle comparison is skipped";
  // The generated program, its log and both output files go here.
  TempDir dir;
  // Each case: the layout, the Fortran item list, and ours.
  struct Case {
    // Written here without RC; it is added at the front only in the Fortran text.
    std::string layout;
    // A Fortran item list, possibly an implied do.
    std::string fortran_items;
    std::function<void(tio::Io&, std::string_view)> ours;
  };
  const std::vector<Case> cases = {
      {"(' NSEG = ',I3)", "5", [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 5); }},
      {"('NPSI  IMKS',/,I3,TR4,I2)", "24, 1", [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 24, 1); }},
      {"(3F9.4,/)", "1.5, -2.25, 1234.56789",
       [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 1.5f, -2.25f, 1234.56789f); }},
      {"(' X',2(I3,F6.2))", "1, 0.5, 2, -0.125, 3, 99.995, 4, 12.0, 5, 1.0E-3, 6, -7.0",
       [](tio::Io& io, std::string_view l) {
         io.write(10, tio::Layout::runtime(l), 1, 0.5f, 2, -0.125f, 3, 99.995f, 4, 12.0f, 5, 1.0e-3f, 6, -7.0f);
       }},
      {"(1X,'A',(2F8.3))", "1.0, 2.0, 3.0, 4.0, 5.0",
       [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 1.0f, 2.0f, 3.0f, 4.0f, 5.0f); }},
      {"(1P,3E12.4)", "1.0, -2.5E-7, 3.0E12, 0.0, 12345.0, 9.99995, -1.0E-30",
       [](tio::Io& io, std::string_view l) {
         io.write(10, tio::Layout::runtime(l), 1.0f, -2.5e-7f, 3.0e12f, 0.0f, 12345.0f, 9.99995f, -1.0e-30f);
       }},
      {"(A10,A3,A,2X,A)", "'abc', 'defgh', 'ij  ', 'k'",
       [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), "abc", "defgh", "ij  ", "k"); }},
      {"(5G15.7)", "1.0, 2.5, 0.1, 1.0E7, -3.25E-2, 123456.7, 0.0, 9999999.0, 1.0E-10, -42.0, 7.5, 0.5",
       [](tio::Io& io, std::string_view l) {
         io.write(10, tio::Layout::runtime(l), 1.0f, 2.5f, 0.1f, 1.0e7f, -3.25e-2f, 123456.7f, 0.0f, 9999999.0f, 1.0e-10f, -42.0f, 7.5f,
                  0.5f);
       }},
      {"(G12.4,G12.4,I5)", "7, 1.5, -3", [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 7, 1.5f, -3); }},
      {"(2(F6.1,TR2),'|',I4)", "1.0, 2.0, 3, 4.0, 5.0, 6",
       [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 1.0f, 2.0f, 3, 4.0f, 5.0f, 6); }},
      {"(30G12.4)", "(real(i) * 1.25 - 7.0, i = 1, 30)",
       [](tio::Io& io, std::string_view l) {
         std::vector<float> v;
         // The same 30 values the implied do (real(i) * 1.25 - 7.0, i = 1, 30) produces, handed
         // over as one vector.
         for (int i = 1; i <= 30; ++i) v.push_back(static_cast<float>(i) * 1.25f - 7.0f);
         io.write(10, tio::Layout::runtime(l), v);
       }},
      {"(I5,/,/,F8.2,TR5)", "3, 2.5", [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 3, 2.5f); }},
      {"('A',TR3,'B',3X,I2)", "12", [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), 12); }},
      {"(F10.3,E12.4,1P,E12.4,F10.3)", "-0.00001, 12345.0, 0.0625, 2.5",
       [](tio::Io& io, std::string_view l) { io.write(10, tio::Layout::runtime(l), -0.00001f, 12345.0f, 0.0625f, 2.5f); }},
  };

  std::ostringstream f;
  f << "program layouts\n  implicit none\n  integer :: i\n  open(10, file='theirs.txt', status='replace')\n";
  for (const auto& c : cases) {
    std::string lit;
    // Replaces the opening parenthesis with "(RC," so gfortran rounds as ours does.
    const std::string fl = "(RC," + c.layout.substr(1);
    for (char ch : fl) lit += ch == '\'' ? std::string("''") : std::string(1, ch);
    f << "  write(10, '" << lit << "') " << c.fortran_items << "\n";
  }
  f << "  close(10)\nend program layouts\n";
  dir.put("layouts.f90", f.str());
  const std::string cd = "cd '" + dir.path.string() + "' && ";
  ASSERT_EQ(std::system((cd + "gfortran -O0 -ffree-line-length-none -o layouts layouts.f90 > build.log 2>&1").c_str()),
            0)
      << dir.get("build.log");
  ASSERT_EQ(std::system((cd + "./layouts").c_str()), 0);

  std::istringstream in;
  std::ostringstream out, err;
  {
    // The scope ends before ours.txt is read, so everything written through io is in the file by
    // then.
    tio::Io io(in, out, err, {}, dir.path);
    io.open(10, "ours.txt");
    // The layouts are strings known only at run time, hence Layout::runtime instead of a literal.
    for (const auto& c : cases) c.ours(io, c.layout);
    io.close(10);
  }
  const std::string ours = dir.get("ours.txt"), theirs = dir.get("theirs.txt");
  EXPECT_EQ(ours, theirs);
  // Any diagnostic from the layer counts as a failure, even when the files match.
  EXPECT_EQ(err.str(), "");
  if (std::getenv("EDIT_ORACLE_SHOW")) std::printf("%s", theirs.c_str());
}

}  // namespace
