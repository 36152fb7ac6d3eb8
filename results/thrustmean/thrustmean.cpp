#include "thrustmean.h"

#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "tio.h"

namespace {

constexpr int kHistoryUnit = 2;    // performance history file
constexpr int kSummaryUnit = 8;    // performance summary file, appended to
constexpr int kTorqueUnit = 30;    // + i: torque and figure-of-merit table
constexpr int kComponentUnit = 40; // + i: torque-component table
constexpr int kControlUnit = 70;   // + i: control table

// Units 30 + i, 40 + i and 70 + i of the sum (i = 0) and of every rotor
// must be distinct files: from ten rotors on, rotor 10's torque table would
// be the sum's torque-component table.
constexpr int kMaxRotors = 9;

constexpr tio::Layout kTorqueHeader =
    "(' NREV    CTAV      CQ    %change','   CQAV   %change   FM     FMAV over ',I3,' steps')";
constexpr tio::Layout kComponentHeader =
    "(' NREV    CT       CQI       CQP       CQT     %change ',' FMAV   COLL    COLLAV  averages are over ',I3,"
    "' steps')";
constexpr tio::Layout kControlHeader =
    "(' NREV    CT      COLL    COLLAV   CONE    CONEAV  A1S','     A1SAV   B1S     B1SAV  averages over ',I3,"
    "' steps')";
constexpr tio::Layout kTorqueRow = "(I4,F10.5,F10.6,F7.2,F10.6,F7.2,2(TR2,F6.3))";
constexpr tio::Layout kComponentRow = "(I4,F10.5,3F10.6,F8.3,3F8.3)";
constexpr tio::Layout kControlRow = "(I4,F10.5,8F8.2)";
constexpr tio::Layout kSummaryLine = "(F8.3,F10.5,3F10.6,F8.3)";

// The values of one rotor in one step, in the order of a step row.
enum Quantity { kCT, kCQI, kCQP, kCQT, kCOLL, kCONE, kA1S, kB1S, kPerRotor };
// The sums over the rotors follow the rotors in a step row.
enum Sum { kCTALL, kCQIALL, kCQPALL, kCQTALL, kSums };

// The history: one row of floats per step, rotor k's eight values at
// 8 (k - 1), then CTALL, CQIALL, CQPALL, CQTALL; rows padded to whole
// groups of four, so that a window is summed four columns at a time.
class History {
 public:
  explicit History(int nrotor)
      : nrotor_(nrotor), stride_((kPerRotor * nrotor + kSums + 3) / 4 * 4) {}

  int stride() const { return stride_; }
  int steps() const { return static_cast<int>(rows_.size() / static_cast<std::size_t>(stride_)); }
  // The row of step n (1-based).
  const float* row(int n) const { return rows_.data() + static_cast<std::size_t>(n - 1) * stride_; }
  static float rotor_of(const float* r, int k, Quantity q) { return r[kPerRotor * (k - 1) + q]; }
  float sum_of(const float* r, Sum s) const { return r[kPerRotor * nrotor_ + s]; }

  float* add_row() {
    rows_.resize(rows_.size() + static_cast<std::size_t>(stride_), 0.0f);
    return rows_.data() + rows_.size() - static_cast<std::size_t>(stride_);
  }
  void drop_row() { rows_.resize(rows_.size() - static_cast<std::size_t>(stride_)); }

 private:
  int nrotor_;
  int stride_;
  std::vector<float> rows_;
};

typedef float Lanes __attribute__((vector_size(16)));

// Sums NB groups of four columns over `count` rows from `first` on, each
// column on its own from 0 in ascending row order: the same sums, to the
// bit, as adding one column at a time.
template <int NB>
void sum_columns(const float* base, int stride, int count, float* out) {
  Lanes acc[NB] = {};
  const float* p = base;
  for (int s = 0; s < count; ++s, p += stride) {
    for (int b = 0; b < NB; ++b) {
      Lanes x;
      std::memcpy(&x, p + 4 * b, sizeof x);
      acc[b] += x;
    }
  }
  for (int b = 0; b < NB; ++b) std::memcpy(out + 4 * b, &acc[b], sizeof acc[b]);
}

// The sums of every column of the rows first .. first + count - 1 (1-based).
void window_sums(const History& h, int first, int count, float* out) {
  const int stride = h.stride();
  const float* base = h.row(first);
  // Eight groups of four at a time keep every running sum in a register.
  for (int c = 0; c < stride; c += 32) {
    const float* b = base + c;
    float* o = out + c;
    switch ((stride - c) / 4) {
      case 1: sum_columns<1>(b, stride, count, o); break;
      case 2: sum_columns<2>(b, stride, count, o); break;
      case 3: sum_columns<3>(b, stride, count, o); break;
      case 4: sum_columns<4>(b, stride, count, o); break;
      case 5: sum_columns<5>(b, stride, count, o); break;
      case 6: sum_columns<6>(b, stride, count, o); break;
      case 7: sum_columns<7>(b, stride, count, o); break;
      default: sum_columns<8>(b, stride, count, o); break;
    }
  }
}

// A change of more than 99 per cent either way is shown as 99.9 with its
// sign.
float clamp_change(float c) {
  if (std::fabs(c) > 99.0f) return c < 0.0f ? -99.9f : 99.9f;
  return c;
}

// The percentage change from `p` to `x`; 99.9 from 0.
float change(float x, float p) {
  if (p == 0.0f) return 99.9f;
  return (x - p) * 100.0f / p;
}

// The figure of merit of a thrust and a torque coefficient; 0 for no
// thrust. A torque of 0 gives an infinite value, which the tables show as
// asterisks.
float figure_of_merit(float ct, float cqt) {
  if (!(ct > 0.0f)) return 0.0f;
  return std::sqrt(ct) * 0.7071f * ct / cqt;
}

}  // namespace

int thrustmean(tio::Io& io) {
  io.print(6, " ");
  io.print(6, " THRUSTMEAN (5-20-21): ");

  int nrotor = 0;
  io.write(6, "(' Enter number of rotors: ',$)");
  io.read(5, nrotor);
  if (nrotor < 1 || nrotor > kMaxRotors) io.refuse_lines("??? The number of rotors must be 1 to 9 ???");
  int nstep = 0;
  io.write(6, "(' Enter number of steps for average: ',$)");
  io.read(5, nstep);
  if (nstep < 1) io.refuse_lines("??? The number of steps for average must be 1 or more ???");
  int nrev = 0;
  io.write(6, "(' Output every NREV revs (enter 1 for every rev): ',$)");
  io.read(5, nrev);
  if (nrev == 0) io.refuse_lines("??? NREV must not be 0 ???");

  // The tables and the summary file are listings for people: a figure of
  // merit of no torque, or a window of 1000 steps or more in the headers,
  // shows as asterisks.
  io.open_default(kHistoryUnit);
  for (int i = 0; i <= nrotor; ++i) {
    io.open_default(kTorqueUnit + i);
    io.open_default(kComponentUnit + i);
    io.open_default(kControlUnit + i);
    io.listing(kTorqueUnit + i);
    io.listing(kComponentUnit + i);
    io.listing(kControlUnit + i);
  }

  // Reading: ten values per rotor and step; a step whose rotors were not
  // all read at the end of the file is dropped. The table grows with the
  // history.
  History h(nrotor);
  int ntot = 0;
  float v[10];
  for (bool more = true; more;) {
    float* r = h.add_row();
    for (int k = 1; k <= nrotor; ++k) {
      for (float& x : v) x = 0.0f;
      if (!io.read_end(kHistoryUnit, std::span<float>(v))) {
        more = false;
        break;
      }
      float* q = r + kPerRotor * (k - 1);
      q[kCT] = v[0];
      q[kCQI] = v[1];
      q[kCQP] = v[2];
      q[kCQT] = v[3];
      q[kCOLL] = v[4];
      q[kCONE] = v[5];
      q[kA1S] = v[8];
      q[kB1S] = v[9];
      float* all = r + kPerRotor * nrotor;
      all[kCTALL] += v[0];
      all[kCQIALL] += v[1];
      all[kCQPALL] += v[2];
      all[kCQTALL] += v[3];
    }
    if (more) {
      ++ntot;
    } else {
      h.drop_row();
    }
  }

  if (ntot - nstep + 1 < 1) {
    io.print(6, "??? You are trying to average over too many revs ???");
    io.print(6, "???     Total number of revolutions in file = ", ntot);
    io.print(6, "???  Number of revs for averages requested  = ", nstep);
    io.stop(1);
  }

  // The history is read and checked before the tables are written, so
  // that a run that stops on it leaves earlier tables as they were.
  for (int i = 0; i <= nrotor; ++i) {
    io.write(kTorqueUnit + i, kTorqueHeader, nstep);
    io.write(kComponentUnit + i, kComponentHeader, nstep);
    io.write(kControlUnit + i, kControlHeader, nstep);
  }

  const float count = static_cast<float>(nstep);
  std::vector<float> sums(static_cast<std::size_t>(h.stride()));
  std::vector<float> cqtavold(static_cast<std::size_t>(nrotor) + 1, 0.0f);
  float cqtallavold = 0.0f;
  // The last window's values of the summary line.
  float collav1 = 0.0f, ctallav = 0.0f, cqiallav = 0.0f, cqpallav = 0.0f, cqtallav = 0.0f, fmavall = 0.0f;

  for (int n = nstep; n <= ntot; ++n) {
    window_sums(h, n - nstep + 1, nstep, sums.data());
    const bool rows = n % nrev == 0;
    const float* now = h.row(n);
    const float* before = n > 1 ? h.row(n - 1) : nullptr;
    const float* s = sums.data();

    for (int k = 1; k <= nrotor; ++k) {
      const float ctav = History::rotor_of(s, k, kCT) / count;
      const float cqiav = History::rotor_of(s, k, kCQI) / count;
      const float cqpav = History::rotor_of(s, k, kCQP) / count;
      const float cqtav = History::rotor_of(s, k, kCQT) / count;
      const float collav = History::rotor_of(s, k, kCOLL) / count;
      const float coneav = History::rotor_of(s, k, kCONE) / count;
      const float a1sav = History::rotor_of(s, k, kA1S) / count;
      const float b1sav = History::rotor_of(s, k, kB1S) / count;
      const float cqt = History::rotor_of(now, k, kCQT);
      float step_change = before ? change(cqt, History::rotor_of(before, k, kCQT)) : 0.0f;
      float window_change = change(cqtav, cqtavold[k]);
      cqtavold[k] = cqtav;
      step_change = clamp_change(step_change);
      window_change = clamp_change(window_change);
      const float ct = History::rotor_of(now, k, kCT);
      const float fm = figure_of_merit(ct, cqt);
      const float fmav = figure_of_merit(ctav, cqtav);
      if (k == 1) collav1 = collav;
      if (rows) {
        const float coll = History::rotor_of(now, k, kCOLL);
        io.write(kTorqueUnit + k, kTorqueRow, n, ctav, cqt, step_change, cqtav, window_change, fm, fmav);
        io.write(kComponentUnit + k, kComponentRow, n, ctav, cqiav, cqpav, cqtav, window_change, fmav, coll, collav);
        io.write(kControlUnit + k, kControlRow, n, ctav, coll, collav, History::rotor_of(now, k, kCONE), coneav,
                 History::rotor_of(now, k, kA1S), a1sav, History::rotor_of(now, k, kB1S), b1sav);
      }
    }

    // The sum over the rotors; its control columns are rotor 1's.
    ctallav = h.sum_of(s, kCTALL) / count;
    cqiallav = h.sum_of(s, kCQIALL) / count;
    cqpallav = h.sum_of(s, kCQPALL) / count;
    cqtallav = h.sum_of(s, kCQTALL) / count;
    const float cqtall = h.sum_of(now, kCQTALL);
    float step_change = before ? change(cqtall, h.sum_of(before, kCQTALL)) : 0.0f;
    float window_change = change(cqtallav, cqtallavold);
    cqtallavold = cqtallav;
    step_change = clamp_change(step_change);
    window_change = clamp_change(window_change);
    const float fm = figure_of_merit(h.sum_of(now, kCTALL), cqtall);
    fmavall = figure_of_merit(ctallav, cqtallav);
    if (rows) {
      const float coll = History::rotor_of(now, 1, kCOLL);
      const float coneav = History::rotor_of(s, 1, kCONE) / count;
      const float a1sav = History::rotor_of(s, 1, kA1S) / count;
      const float b1sav = History::rotor_of(s, 1, kB1S) / count;
      io.write(kTorqueUnit, kTorqueRow, n, ctallav, cqtall, step_change, cqtallav, window_change, fm, fmavall);
      io.write(kComponentUnit, kComponentRow, n, ctallav, cqiallav, cqpallav, cqtallav, window_change, fmavall, coll,
               collav1);
      io.write(kControlUnit, kControlRow, n, ctallav, coll, collav1, History::rotor_of(now, 1, kCONE), coneav,
               History::rotor_of(now, 1, kA1S), a1sav, History::rotor_of(now, 1, kB1S), b1sav);
    }
  }

  io.open_default(kSummaryUnit, true);
  io.listing(kSummaryUnit);
  io.write(kSummaryUnit, kSummaryLine, collav1, ctallav, cqiallav, cqpallav, cqtallav, fmavall);
  return 0;
}
