// The layer of one run: reading and writing through units, free-format
// reading and writing, texts as files, arguments and the end of a run.

#include <cstdlib>
#include <iostream>
#include <new>

#include "edit.h"
#include "tio.h"
#include "tio_layout.h"
#include "tio_units.h"

namespace tio {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// ------------------------------------------------ free-format reading

// Splits the lines of a read into values.
class FreeScanner {
 public:
  enum class Tok { Value, Empty, Slash, Eof, Malformed };

  FreeScanner(detail::LineIn src) : src_(src) {}

  // The first line of the read; false at the end of the file.
  bool start() { return fetch(); }

  // The next value for one target.
  Tok next(std::string_view& v, bool& quoted) {
    if (rep_left_ > 0) {
      --rep_left_;
      v = rep_text_;
      quoted = rep_quoted_;
      return rep_empty_ ? Tok::Empty : Tok::Value;
    }
    for (;;) {
      while (p_ < line_.size() && is_blank(line_[p_])) ++p_;
      if (p_ == line_.size()) {
        if (!fetch()) return Tok::Eof;
        continue;
      }
      const char c = line_[p_];
      if (c == ',') {
        ++p_;
        if (after_value_) {
          after_value_ = false;
          continue;
        }
        return Tok::Empty;
      }
      if (c == '/') return Tok::Slash;
      break;
    }
    after_value_ = true;
    // A repeat count: digits and '*'.
    std::size_t q = p_;
    std::int64_t r = 0;
    bool big = false;
    while (q < line_.size() && line_[q] >= '0' && line_[q] <= '9') {
      r = r * 10 + (line_[q] - '0');
      if (r > 2147483647) big = true, r = 2147483647;
      ++q;
    }
    std::int64_t count = 1;
    if (q > p_ && q < line_.size() && line_[q] == '*') {
      if (big || r == 0) return Tok::Malformed;
      count = r;
      p_ = q + 1;
      if (p_ == line_.size() || is_blank(line_[p_]) || line_[p_] == ',' || line_[p_] == '/') {
        rep_left_ = count - 1;
        rep_empty_ = true;
        return Tok::Empty;
      }
    }
    bool ok = true;
    if (line_[p_] == '\'' || line_[p_] == '"') {
      ok = delimited(v);
      quoted = true;
    } else {
      const std::size_t b = p_;
      while (p_ < line_.size() && !is_blank(line_[p_]) && line_[p_] != ',' && line_[p_] != '/') ++p_;
      v = line_.substr(b, p_ - b);
      quoted = false;
    }
    if (!ok) return Tok::Eof;
    if (count > 1) {
      rep_left_ = count - 1;
      rep_empty_ = false;
      // The value outlives its line only when it was copied.
      rep_store_.assign(v);
      rep_text_ = rep_store_;
      rep_quoted_ = quoted;
      v = rep_text_;
    }
    return Tok::Value;
  }

 private:
  detail::LineIn src_;
  std::string_view line_;
  std::size_t p_ = 0;
  bool after_value_ = false;
  std::int64_t rep_left_ = 0;
  bool rep_empty_ = false;
  bool rep_quoted_ = false;
  std::string_view rep_text_;
  std::string rep_store_;
  std::string text_;

  bool fetch() {
    if (!src_.next(src_.ctx, line_)) return false;
    p_ = 0;
    return true;
  }

  // A text in apostrophes or quotation marks; a doubled delimiter stands
  // for one; the text may run on over line ends.
  bool delimited(std::string_view& v) {
    const char q = line_[p_++];
    text_.clear();
    for (;;) {
      if (p_ == line_.size()) {
        if (!fetch()) return false;
        continue;
      }
      const char c = line_[p_++];
      if (c == q) {
        if (p_ < line_.size() && line_[p_] == q) {
          text_.push_back(q);
          ++p_;
          continue;
        }
        break;
      }
      text_.push_back(c);
    }
    v = text_;
    return true;
  }
};

enum class FreeEnd { Done, Eof };

struct FreeFail {
  const char* kind;
};

FreeEnd read_free_lines(detail::LineIn src, const std::vector<Target>& t) {
  FreeScanner sc(src);
  if (!sc.start()) return FreeEnd::Eof;
  for (const Target& tg : t) {
    std::string_view v;
    bool quoted = false;
    switch (sc.next(v, quoted)) {
      case FreeScanner::Tok::Eof:
        return FreeEnd::Eof;
      case FreeScanner::Tok::Slash:
        return FreeEnd::Done;
      case FreeScanner::Tok::Malformed:
        throw FreeFail{kind::kMalformed};
      case FreeScanner::Tok::Empty:
        continue;
      case FreeScanner::Tok::Value:
        break;
    }
    switch (tg.kind) {
      case Target::Kind::Int: {
        std::int32_t x;
        if (quoted || !edit::get_int_free(v, x)) throw FreeFail{kind::kBadInt};
        *static_cast<int*>(tg.p) = x;
        break;
      }
      case Target::Kind::Real: {
        float x;
        if (quoted || !edit::get_real_free(v, x)) throw FreeFail{kind::kBadReal};
        *static_cast<float*>(tg.p) = x;
        break;
      }
      case Target::Kind::Double: {
        double x;
        if (quoted || !edit::get_double_free(v, x)) throw FreeFail{kind::kBadReal};
        *static_cast<double*>(tg.p) = x;
        break;
      }
      case Target::Kind::Text:
        detail::assign_text(tg, v);
        break;
    }
  }
  return FreeEnd::Done;
}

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

// ------------------------------------------------ free-format writing

constexpr std::size_t kFreeLine = 80;

void write_free_items(std::span<const Item> items, detail::OutLine& o) {
  thread_local std::string field;
  enum class Last { None, Number, Text } last = Last::None;
  for (const Item& it : items) {
    if (it.kind != Item::Kind::Text) {
      field.clear();
      switch (it.kind) {
        case Item::Kind::Int: edit::put_int(field, it.i, 12); break;
        case Item::Kind::Real: edit::put_free_real(field, it.f); break;
        default: edit::put_free_double(field, it.d); break;
      }
      if (o.col > 0 && o.col + field.size() > kFreeLine) o.end_line();
      o.put(field);
      last = Last::Number;
      continue;
    }
    std::string_view s = it.s;
    bool blank = last != Last::Text || o.col == 0;
    if (o.col > 0 && o.col + (blank ? 1 : 0) + s.size() > kFreeLine) {
      o.end_line();
      blank = true;
    }
    if (blank) o.put(" ");
    // A text longer than the rest of the line runs on into the following
    // lines, each beginning with a blank.
    for (;;) {
      const std::size_t room = o.col < kFreeLine ? kFreeLine - o.col : 0;
      const std::string_view part = s.substr(0, room);
      o.put(part);
      s.remove_prefix(part.size());
      if (s.empty()) break;
      o.end_line();
      o.put(" ");
    }
    last = Last::Text;
  }
}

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

bool Io::read_free(int unit, const std::vector<Target>& t, bool end_branch) {
  Unit& u = u_->get(unit);
  UnitSrc src{u_.get(), &u};
  FreeEnd r;
  try {
    r = read_free_lines(detail::LineIn{&UnitSrc::next, &src}, t);
  } catch (const FreeFail& f) {
    u_->fail(f.kind, u);
  }
  if (r == FreeEnd::Eof) {
    if (end_branch) return false;
    u_->fail(kind::kEndOfFile, u);
  }
  return true;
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

bool Io::read_layout(int unit, std::string_view layout, const std::vector<Target>& t, bool end_branch) {
  Unit& u = u_->get(unit);
  const detail::Layout* L = u_->layouts.get(layout);
  if (!L) u_->fail(kind::kInvalidLayout, u);
  UnitSrc src{u_.get(), &u};
  const detail::ReadEnd r = detail::run_read(*L, t, detail::LineIn{&UnitSrc::next, &src});
  if (r == detail::ReadEnd::Done) return true;
  if (r == detail::ReadEnd::Eof && end_branch) return false;
  u_->fail(read_failure(r), u);
}

void Io::read_free_text(std::string_view text, const std::vector<Target>& t) {
  TextSrc src{text};
  FreeEnd r;
  try {
    r = read_free_lines(detail::LineIn{&TextSrc::next, &src}, t);
  } catch (const FreeFail& f) {
    u_->fail(f.kind, kTextUnit, kTextName);
  }
  if (r == FreeEnd::Eof) u_->fail(kind::kEndOfFile, kTextUnit, kTextName);
}

void Io::read_layout_text(std::string_view text, std::string_view layout, const std::vector<Target>& t) {
  const detail::Layout* L = u_->layouts.get(layout);
  if (!L) u_->fail(kind::kInvalidLayout, kTextUnit, kTextName);
  TextSrc src{text};
  const detail::ReadEnd r = detail::run_read(*L, t, detail::LineIn{&TextSrc::next, &src});
  if (r != detail::ReadEnd::Done) u_->fail(read_failure(r), kTextUnit, kTextName);
}

void Io::write_layout(int unit, std::string_view layout, std::span<const Item> items) {
  Unit& u = u_->get(unit);
  const detail::Layout* L = u_->layouts.get(layout);
  if (!L) u_->fail(kind::kInvalidLayout, u);
  detail::OutLine o = u_->begin_write(u);
  const detail::WriteEnd r = detail::run_write(*L, items, o);
  if (r == detail::WriteEnd::Done || r == detail::WriteEnd::Open) {
    u_->end_write(u, o, r == detail::WriteEnd::Open);
    return;
  }
  // What was carried out before the fault stays, as a line of its own.
  u_->end_write(u, o, false);
  u_->fail(write_failure(r), u);
}

void Io::write_free(int unit, std::span<const Item> items) {
  Unit& u = u_->get(unit);
  detail::OutLine o = u_->begin_write(u);
  write_free_items(items, o);
  u_->end_write(u, o, false);
}

std::string Io::write_layout_text(std::size_t len, std::string_view layout, std::span<const Item> items) {
  const detail::Layout* L = u_->layouts.get(layout);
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
      kind::kCannotOpen,   kind::kCannotRead,    kind::kCannotWrite,
  };
  const char* k = kKinds[static_cast<int>(f)];
  if (Unit* u = u_->find(unit)) u_->fail(k, *u);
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
    if (status == 0) status = e.status;
  }
  return status;
}

int main_of(Program program, int argc, char** argv) {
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
