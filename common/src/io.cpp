// The layer of one run: reading and writing through units, free-format
// reading and writing, texts as files, arguments and the end of a run.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <new>

#include "edit.h"
#include "tio.h"
#include "tio_free.h"
#include "tio_layout.h"
#include "tio_units.h"

namespace tio {

namespace {

// Line sources.
struct UnitSrc {
  Units* us;
  Unit* u;
  static bool next(void* ctx, std::string_view& line) {
    auto* s = static_cast<UnitSrc*>(ctx);
    return s->us->next_line(*s->u, line);
  }
};

struct TextSrc {
  std::string_view text;
  bool used = false;
  static bool next(void* ctx, std::string_view& line) {
    auto* s = static_cast<TextSrc*>(ctx);
    if (s->used) return false;
    s->used = true;
    line = s->text;
    return true;
  }
};

}  // namespace

// ------------------------------------------------------------------ Io

Io::Io(std::istream& in, std::ostream& out, std::ostream& err, std::vector<std::string> args,
       std::filesystem::path cwd)
    : u_(std::make_unique<Units>(in, out, err, std::move(args), std::move(cwd))) {}

Io::~Io() = default;

void Io::open(int unit, std::string_view name, Status status, bool append, bool exclusive) {
  u_->connect(unit, name, status == Status::Old, append, true, exclusive);
}

bool Io::open_checked(int unit, std::string_view name) {
  return u_->connect(unit, name, true, false, false) != nullptr;
}

void Io::open_default(int unit, bool append) { u_->connect_default(unit, append); }

void Io::open_default(int unit, Status status) { u_->connect(unit, {}, status == Status::Old, false, true); }

void Io::close(int unit, bool remove) { u_->close(unit, remove); }

void Io::rewind(int unit) {
  if (Unit* u = u_->find(unit)) u_->rewind(*u);
}

void Io::backspace(int unit) {
  if (Unit* u = u_->find(unit)) u_->backspace(*u);
}

std::string Io::file_name(int unit) const {
  if (Unit* u = u_->find(unit)) return u->name;
  return {};
}

bool Io::exists(std::string_view name) const {
  if (trim_right(name).empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(u_->path_of(name), ec);
}

std::filesystem::path Io::path(std::string_view name) const { return u_->path_of(name); }

namespace {
const char* free_failure(detail::FreeEnd r) {
  switch (r) {
    case detail::FreeEnd::Eof: return kind::kEndOfFile;
    case detail::FreeEnd::BadInt: return kind::kBadInt;
    case detail::FreeEnd::BadReal: return kind::kBadReal;
    case detail::FreeEnd::Malformed: return kind::kMalformed;
    case detail::FreeEnd::Done: break;
  }
  return nullptr;
}
}  // namespace

bool Io::read_free(int unit, const std::vector<Target>& t, bool end_branch) {
  Unit& u = u_->get(unit);
  UnitSrc src{u_.get(), &u};
  const detail::FreeEnd r = detail::read_free_lines(detail::LineIn{&UnitSrc::next, &src}, t);
  if (r == detail::FreeEnd::Done) return true;
  if (r == detail::FreeEnd::Eof && end_branch) return false;
  u_->fail(free_failure(r), u);
}

bool Io::read_reals(int unit, std::span<float> xs, bool end_branch) {
  Unit& u = u_->get(unit);
  UnitSrc src{u_.get(), &u};
  const detail::FreeEnd r = detail::read_free_reals(detail::LineIn{&UnitSrc::next, &src}, xs);
  if (r == detail::FreeEnd::Done) return true;
  if (r == detail::FreeEnd::Eof && end_branch) return false;
  u_->fail(free_failure(r), u);
}

bool Io::read_whole(int unit, const std::vector<Target>& t, bool end_branch) {
  Unit& u = u_->get(unit);
  std::string_view line;
  if (!u_->next_line(u, line)) {
    if (end_branch) return false;
    u_->fail(kind::kEndOfFile, u);
  }
  for (const Target& tg : t) {
    if (tg.kind != Target::Kind::Text) u_->fail(kind::kMismatch, u);
    detail::assign_text(tg, line);
  }
  return true;
}

namespace {
const char* read_failure(detail::ReadEnd r) {
  switch (r) {
    case detail::ReadEnd::Eof: return kind::kEndOfFile;
    case detail::ReadEnd::BadInt: return kind::kBadInt;
    case detail::ReadEnd::BadReal: return kind::kBadReal;
    case detail::ReadEnd::Mismatch: return kind::kMismatch;
    case detail::ReadEnd::Invalid: return kind::kInvalidLayout;
    case detail::ReadEnd::Done: break;
  }
  return nullptr;
}
const char* write_failure(detail::WriteEnd r) {
  switch (r) {
    case detail::WriteEnd::Overflow: return kind::kTextOverflow;
    case detail::WriteEnd::Mismatch: return kind::kMismatch;
    case detail::WriteEnd::NoData: return kind::kInvalidLayout;
    default: break;
  }
  return nullptr;
}
}  // namespace

bool Io::read_layout(int unit, Layout layout, const std::vector<Target>& t, bool end_branch) {
  Unit& u = u_->get(unit);
  const detail::Layout* L = u_->layouts.get(layout.text());
  if (!L) u_->fail(kind::kInvalidLayout, u);
  UnitSrc src{u_.get(), &u};
  const detail::ReadEnd r = detail::run_read(*L, t, detail::LineIn{&UnitSrc::next, &src});
  if (r == detail::ReadEnd::Done) return true;
  if (r == detail::ReadEnd::Eof && end_branch) return false;
  u_->fail(read_failure(r), u);
}

void Io::read_free_text(std::string_view text, const std::vector<Target>& t) {
  TextSrc src{text};
  const detail::FreeEnd r = detail::read_free_lines(detail::LineIn{&TextSrc::next, &src}, t);
  if (r != detail::FreeEnd::Done) u_->fail(free_failure(r), kTextUnit, kTextName);
}

void Io::read_layout_text(std::string_view text, Layout layout, const std::vector<Target>& t) {
  const detail::Layout* L = u_->layouts.get(layout.text());
  if (!L) u_->fail(kind::kInvalidLayout, kTextUnit, kTextName);
  TextSrc src{text};
  const detail::ReadEnd r = detail::run_read(*L, t, detail::LineIn{&TextSrc::next, &src});
  if (r != detail::ReadEnd::Done) u_->fail(read_failure(r), kTextUnit, kTextName);
}

void Io::read_free_text_of(int unit, std::string_view text, const std::vector<Target>& t) {
  TextSrc src{text};
  const detail::FreeEnd r = detail::read_free_lines(detail::LineIn{&TextSrc::next, &src}, t);
  if (r != detail::FreeEnd::Done) u_->fail_line(free_failure(r), u_->get(unit));
}

void Io::read_layout_text_of(int unit, std::string_view text, Layout layout, const std::vector<Target>& t) {
  const detail::Layout* L = u_->layouts.get(layout.text());
  if (!L) u_->fail(kind::kInvalidLayout, kTextUnit, kTextName);
  TextSrc src{text};
  const detail::ReadEnd r = detail::run_read(*L, t, detail::LineIn{&TextSrc::next, &src});
  if (r != detail::ReadEnd::Done) u_->fail_line(read_failure(r), u_->get(unit));
}

void Io::read_free_arg(int n, const std::vector<Target>& t) {
  const std::string text = arg(n);
  TextSrc src{text};
  const detail::FreeEnd r = detail::read_free_lines(detail::LineIn{&TextSrc::next, &src}, t);
  if (r != detail::FreeEnd::Done) u_->fail_arg(free_failure(r), n);
}

void Io::read_layout_arg(int n, Layout layout, const std::vector<Target>& t) {
  const detail::Layout* L = u_->layouts.get(layout.text());
  if (!L) u_->fail(kind::kInvalidLayout, kTextUnit, kTextName);
  const std::string text = arg(n);
  TextSrc src{text};
  const detail::ReadEnd r = detail::run_read(*L, t, detail::LineIn{&TextSrc::next, &src});
  if (r != detail::ReadEnd::Done) u_->fail_arg(read_failure(r), n);
}

namespace {
// The value and the edit of a number that does not fit its field, as the
// diagnostic names them: "value does not fit its field (1.0E+12 under
// F15.5)", "value is not finite (NaN in free format)".
std::string unfit_kind(const detail::OutLine& o) {
  const Item& it = *o.unfit;
  std::string v;
  bool finite = true;
  if (it.kind == Item::Kind::Int) {
    v = std::to_string(it.i);
  } else {
    const double d = it.kind == Item::Kind::Real ? static_cast<double>(it.f) : it.d;
    finite = std::isfinite(d);
    if (std::isnan(d)) {
      v = "NaN";
    } else if (std::isinf(d)) {
      v = d < 0 ? "-Inf" : "Inf";
    } else {
      char buf[64];
      const auto r = it.kind == Item::Kind::Real ? std::to_chars(buf, buf + sizeof buf, it.f)
                                                 : std::to_chars(buf, buf + sizeof buf, it.d);
      v.assign(buf, r.ptr);
    }
  }
  const detail::Edit& e = o.unfit_edit;
  std::string edit;
  switch (e.op) {
    case detail::Op::I: edit = "I" + std::to_string(e.w); break;
    case detail::Op::F: edit = "F"; break;
    case detail::Op::E: edit = "E"; break;
    case detail::Op::G: edit = it.kind == Item::Kind::Int ? "I" : "G"; break;
    default: edit = "free format"; break;
  }
  if (e.op == detail::Op::F || e.op == detail::Op::E || (e.op == detail::Op::G && it.kind != Item::Kind::Int)) {
    edit += std::to_string(e.w) + "." + std::to_string(e.d);
    if (o.unfit_scale != 0) edit = std::to_string(o.unfit_scale) + "P," + edit;
  } else if (e.op == detail::Op::G) {
    edit += std::to_string(e.w);
  }
  return std::string(finite ? kind::kUnfit : kind::kNotFinite) + " (" + v + (e.op == detail::Op::End ? " in " : " under ") +
         edit + ")";
}

// Where a write begins on a unit, so that a write that meets a number its
// data file cannot hold leaves nothing of its record.
struct RecordStart {
  bool was_open;  // an earlier write left the line open
  std::size_t open_len;
  std::size_t start;  // the unit's buffer before the write
  off_t woff;

  // Enters writing; a data file (not the console, not a listing) refuses
  // numbers that do not fit.
  static RecordStart begin(Units& us, Unit& u, detail::OutLine& o) {
    const bool was_open = u.line_open;
    o = us.begin_write(u);
    o.strict = u.kind == Unit::Kind::File && !u.listing;
    return RecordStart{was_open, o.line_len, u.wbuf.size(), u.woff};
  }

  // The buffer goes back to where the write began (or, when whole lines of
  // the record have gone out meanwhile, to the last line end), and a line
  // left open by an earlier write stays open; then the diagnostic.
  [[noreturn]] void drop(Units& us, Unit& u, const detail::OutLine& o) const {
    if (u.woff == woff && u.wbuf.size() >= start) {
      u.wbuf.resize(start);
    } else {
      const std::size_t nl = u.wbuf.rfind('\n');
      u.wbuf.resize(nl == std::string::npos ? 0 : nl + 1);
    }
    if (was_open && u.woff == woff) {
      u.line_open = true;
      u.open_len = open_len;
    }
    us.fail_detail(unfit_kind(o), u);
  }
};
}  // namespace

void Io::write_layout(int unit, Layout layout, std::span<const Item> items) {
  Unit& u = u_->get(unit);
  const detail::Layout* L = u_->layouts.get(layout.text());
  if (!L) u_->fail(kind::kInvalidLayout, u);
  detail::OutLine o;
  const RecordStart rec = RecordStart::begin(*u_, u, o);
  const detail::WriteEnd r = detail::run_write(*L, items, o);
  if (r == detail::WriteEnd::Done || r == detail::WriteEnd::Open) {
    u_->end_write(u, o, r == detail::WriteEnd::Open);
    return;
  }
  if (r == detail::WriteEnd::Unfit) rec.drop(*u_, u, o);
  // What was carried out before the fault stays, as a line of its own.
  u_->end_write(u, o, false);
  u_->fail(write_failure(r), u);
}

void Io::write_free(int unit, std::span<const Item> items) {
  Unit& u = u_->get(unit);
  detail::OutLine o;
  const RecordStart rec = RecordStart::begin(*u_, u, o);
  if (!detail::write_free_items(items, o)) rec.drop(*u_, u, o);
  u_->end_write(u, o, false);
}

void Io::listing(int unit) { u_->get(unit).listing = true; }

void Io::reserve_input(std::string_view name) { u_->reserve_input(name); }

void Io::check_output(int unit, std::string_view name) { u_->check_output(unit, name); }

std::string Io::write_layout_text(std::size_t len, Layout layout, std::span<const Item> items) {
  const detail::Layout* L = u_->layouts.get(layout.text());
  if (!L) u_->fail(kind::kInvalidLayout, kTextUnit, kTextName);
  std::string s;
  detail::OutLine o;
  o.buf = &s;
  o.max_len = len;
  o.single = true;
  const detail::WriteEnd r = detail::run_write(*L, items, o);
  if (r != detail::WriteEnd::Done && r != detail::WriteEnd::Open) u_->fail(write_failure(r), kTextUnit, kTextName);
  s.resize(len, ' ');
  return s;
}

int Io::arg_count() const {
  // A blank argument counts as a missing one: the count ends at the last
  // argument that is not blank.
  int n = static_cast<int>(u_->args.size());
  while (n > 0 && trim_right(u_->args[static_cast<std::size_t>(n - 1)]).empty()) --n;
  return n;
}

std::string Io::arg(int n) const {
  if (n < 1 || n > arg_count()) return {};
  const std::string& a = u_->args[static_cast<std::size_t>(n - 1)];
  if (trim_right(a).empty()) return {};
  return a;
}

std::string Io::arg(int n, std::size_t len) const { return pad(arg(n), len); }

void Io::stop(int status) { throw RunEnd{status}; }

void Io::refuse_err(std::string_view line) {
  u_->flush_all();
  u_->err << line << '\n';
  u_->err.flush();
  stop(1);
}

void Io::diagnose(Fault f, int unit) {
  static constexpr const char* kKinds[] = {
      kind::kFileNotFound, kind::kEndOfFile,     kind::kBadInt,       kind::kBadReal,
      kind::kMalformed,    kind::kInvalidLayout, kind::kTextOverflow, kind::kMismatch,
      kind::kCannotOpen,   kind::kCannotRead,    kind::kCannotWrite,  kind::kLineTooLong,
      kind::kFileInUse,    kind::kCannotRewind,  kind::kCannotBackspace,
  };
  static_assert(std::size(kKinds) == static_cast<std::size_t>(Fault::CannotBackspace) + 1);
  const char* k = kKinds[static_cast<int>(f)];
  if (Unit* u = u_->find(unit)) u_->fail(k, *u);
  // Units 5 and 6 are the console whether used yet or not.
  if (unit == 5 || unit == 6) u_->fail(k, u_->get(unit));
  u_->fail(k, unit, u_->default_name(unit));
}

void Io::open_replace(int unit, std::string_view name) {
  open(unit, name);
  empty(unit);
}

void Io::empty(int unit) {
  // Entering writing at the start of the file cuts it there.
  rewind(unit);
  Unit& u = u_->get(unit);
  (void)u_->begin_write(u);
}

void Io::flush_all() { u_->flush_all(); }

std::ostream& Io::err() { return u_->err; }

const std::filesystem::path& Io::cwd() const { return u_->cwd; }

// ------------------------------------------------------------- a run

namespace {
int report_exception(Io& io, const std::string& what) {
  try {
    io.flush_all();
  } catch (const RunEnd&) {
  } catch (const std::exception&) {
  }
  io.err() << "error: " << what << '\n';
  io.err().flush();
  return 2;
}
}  // namespace

int run(Program program, std::istream& in, std::ostream& out, std::ostream& err, std::vector<std::string> args,
        std::filesystem::path cwd) {
  Io io(in, out, err, std::move(args), std::move(cwd));
  int status = 0;
  try {
    status = program(io);
  } catch (const RunEnd& e) {
    status = e.status;
  } catch (const std::bad_alloc&) {
    status = report_exception(io, "out of memory");
  } catch (const std::exception& e) {
    // A failure outside the layer still ends with everything written on
    // disk and one line on the error stream.
    status = report_exception(io, std::string("internal failure (") + e.what() + ")");
  } catch (...) {
    status = report_exception(io, "internal failure (unknown exception)");
  }
  // Close every unit now, so that a failure to write out reaches the
  // status; what remains is closed by the layer's destructor.
  try {
    io.u_->close_all(true);
  } catch (const RunEnd& e) {
    // What could not be written out at the end (the console, a full disk)
    // is the layer's diagnostic.
    status = e.status;
  }
  return status;
}

int main_of(Program program, int argc, char** argv) {
  // Descriptors 0, 1 and 2 are the console. When one was closed by the
  // caller, it is held on /dev/null, so that no file the run opens takes
  // its number (and no prompt or diagnostic lands in a file). It is held
  // for reading only: standard input then reads as empty, and a write to
  // standard output fails as a write to a closed descriptor does.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
  // A console that is a closed pipe is a write error of unit 6, not the
  // end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) cwd = ".";
  return run(program, std::cin, std::cout, std::cerr, std::move(args), std::move(cwd));
}

// ------------------------------------------------------ text variables

std::string pad(std::string_view s, std::size_t len) {
  std::string r(s.substr(0, std::min(s.size(), len)));
  r.resize(len, ' ');
  return r;
}

std::string_view trim_right(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

bool same_text(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

}  // namespace tio
