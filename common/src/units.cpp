// Units: connections to files and the console, positions, buffers.
//
// A file unit keeps one descriptor. Reading goes through a large buffer
// over the descriptor; writing collects whole lines in memory and writes
// them out in large pieces. Opening never truncates: the first write after
// an open, a rewind, a read or a backspace cuts the file at the unit's
// position, so that the written line becomes the file's last line.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <istream>
#include <ostream>

#include "tio_units.h"

namespace tio {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kWriteChunk = 64 * 1024;

ssize_t read_at(const Unit& u, char* p, std::size_t n, off_t off) {
  for (;;) {
    const ssize_t r = u.seekable ? ::pread(u.fd, p, n, off) : ::read(u.fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    return r;
  }
}

bool write_all(const Unit& u, const char* p, std::size_t n, off_t off) {
  while (n > 0) {
    const ssize_t r = u.seekable ? ::pwrite(u.fd, p, n, off) : ::write(u.fd, p, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += r;
    n -= static_cast<std::size_t>(r);
    off += r;
  }
  return true;
}

void after_line(void* ctx) {
  auto* u = static_cast<Unit*>(ctx);
  if (u->wbuf.size() >= kWriteChunk) u->owner->flush(*u);
}

}  // namespace

Units::Units(std::istream& i, std::ostream& o, std::ostream& e, std::vector<std::string> a,
             std::filesystem::path c)
    : in(i), out(o), err(e), args(std::move(a)), cwd(std::move(c)) {
  // Standard output on a terminal: a person may be watching a long run.
  interactive_ = &o == &std::cout && ::isatty(STDOUT_FILENO) == 1;
  if (cwd.empty()) {
    std::error_code ec;
    cwd = std::filesystem::current_path(ec);
  }
}

Units::~Units() { close_all(false); }

std::filesystem::path Units::path_of(std::string_view name) const {
  std::filesystem::path p(std::string(trim_right(name)));
  if (p.is_relative()) return cwd / p;
  return p;
}

Unit* Units::find(int number) {
  if (last_ && last_->number == number) return last_;
  auto it = units_.find(number);
  if (it == units_.end()) return nullptr;
  last_ = it->second.get();
  return last_;
}

Unit& Units::get(int number) {
  if (Unit* u = find(number)) return *u;
  if (number == 5 || number == 6) return *make_console(number);
  connect_default(number, false);
  return *find(number);
}

Unit* Units::make_console(int number) {
  auto u = std::make_unique<Unit>();
  u->number = number;
  u->owner = this;
  if (number == 5) {
    u->kind = Unit::Kind::ConsoleIn;
    u->name = "standard input";
  } else {
    u->kind = Unit::Kind::ConsoleOut;
    u->name = "standard output";
  }
  Unit* p = u.get();
  units_[number] = std::move(u);
  last_ = p;
  return p;
}

std::string Units::default_name(int number) const {
  // Units 5 and 6 are the console from the start of the run, whatever the
  // environment says.
  if (number == 5 || number == 6) return {};
  const std::string var = "FORT" + std::to_string(number);
  const char* env = std::getenv(var.c_str());
  if (env && !trim_right(env).empty()) return std::string(trim_right(env));
  return "fort." + std::to_string(number);
}

Unit* Units::connect(int number, std::string_view name, bool must_exist, bool append, bool report_missing,
                     bool exclusive) {
  std::string_view trimmed = trim_right(name);
  std::string fallback;
  if (trimmed.empty()) {
    // An open without a file name: a connected unit stays as it is, else
    // the unit is connected by number alone.
    if (Unit* old = find(number)) return old;
    fallback = default_name(number);
    if (fallback.empty()) return make_console(number);
    trimmed = fallback;
  }
  const std::filesystem::path path = path_of(trimmed);
  // The file's identity, when it exists: one file may have several names.
  struct stat pre {};
  const bool present = ::stat(path.c_str(), &pre) == 0;
  auto same = [&](const Unit& o) {
    return present && o.kind == Unit::Kind::File && o.dev == pre.st_dev && o.ino == pre.st_ino;
  };
  if (Unit* old = find(number)) {
    // Opening a unit again on its own file leaves it as it is.
    if (same(*old)) return old;
    close(number, false);
  }
  // Another unit on the same file: what it has written is read here.
  for (auto& [n, other] : units_) {
    if (same(*other)) write_out(*other, true);
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (must_exist ? 0 : O_CREAT), 0666);
  bool writable = fd >= 0;
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR || errno == ETXTBSY)) {
    // A file that may only be read is still good for reading.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    const bool missing = errno == ENOENT;
    if (!report_missing) return nullptr;
    fail(missing && must_exist ? kind::kFileNotFound : kind::kCannotOpen, number, trimmed);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (!report_missing) return nullptr;
    fail(kind::kCannotOpen, number, trimmed);
  }
  if (exclusive) {
    // The lock belongs to this descriptor and goes with it at the close.
    // The file's length is taken again once the lock is held: another run
    // may have appended to it meanwhile.
    int r;
    do {
      r = ::flock(fd, LOCK_EX);
    } while (r != 0 && errno == EINTR);
    if (r != 0 || ::fstat(fd, &st) != 0) {
      ::close(fd);
      if (!report_missing) return nullptr;
      fail(kind::kCannotOpen, number, trimmed);
    }
  }
  auto u = std::make_unique<Unit>();
  u->number = number;
  u->owner = this;
  u->kind = Unit::Kind::File;
  u->name = std::string(trimmed);
  u->path = path;
  u->fd = fd;
  u->dev = st.st_dev;
  u->ino = st.st_ino;
  u->writable = writable;
  u->seekable = S_ISREG(st.st_mode);
  u->pos = (append && u->seekable) ? st.st_size : 0;
  u->rbuf_off = u->pos;
  Unit* p = u.get();
  units_[number] = std::move(u);
  last_ = p;
  return p;
}

void Units::connect_default(int number, bool append) { connect(number, {}, false, append, true); }

void Units::close(int number, bool remove) {
  Unit* u = find(number);
  if (!u) return;
  // Take the unit out first, so that a failure while writing it out does
  // not leave a half-closed unit behind.
  std::unique_ptr<Unit> owned = std::move(units_[number]);
  units_.erase(number);
  last_ = nullptr;
  if (u->kind == Unit::Kind::ConsoleIn) return;
  if (u->line_open && u->kind == Unit::Kind::File) {
    u->wbuf.push_back('\n');
    u->line_open = false;
  }
  bool ok = true;
  if (u->kind == Unit::Kind::File) {
    if (!u->wbuf.empty()) ok = write_all(*u, u->wbuf.data(), u->wbuf.size(), u->woff);
    u->wbuf.clear();
    ::close(u->fd);
    if (remove) {
      std::error_code ec;
      std::filesystem::remove(u->path, ec);
    }
  } else {
    write_out(*u, false);
  }
  if (!ok && !failing_) fail(kind::kCannotWrite, number, u->name);
}

void Units::close_all(bool report) {
  std::vector<int> numbers;
  numbers.reserve(units_.size());
  for (auto& [n, u] : units_) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  for (int n : numbers) {
    if (report) {
      close(n, false);
    } else {
      try {
        close(n, false);
      } catch (const RunEnd&) {
      }
    }
  }
}

void Units::write_out(Unit& u, bool report) {
  if (u.wbuf.empty()) {
    if (u.kind == Unit::Kind::ConsoleOut) out.flush();
    return;
  }
  if (u.kind == Unit::Kind::ConsoleOut) {
    out.write(u.wbuf.data(), static_cast<std::streamsize>(u.wbuf.size()));
    out.flush();
    u.wbuf.clear();
    return;
  }
  const bool ok = write_all(u, u.wbuf.data(), u.wbuf.size(), u.woff);
  if (ok) u.woff += static_cast<off_t>(u.wbuf.size());
  u.wbuf.clear();
  if (!ok && report && !failing_) fail(kind::kCannotWrite, u);
}

void Units::flush(Unit& u) { write_out(u, true); }

bool Units::same_file(const Unit& a, const Unit& b) const {
  return &a != &b && a.kind == Unit::Kind::File && b.kind == Unit::Kind::File && a.dev == b.dev && a.ino == b.ino;
}

bool Units::write_out_sharers(const Unit& u) {
  bool shared = false;
  for (auto& [n, other] : units_) {
    if (!same_file(u, *other)) continue;
    shared = true;
    write_out(*other, true);
  }
  return shared;
}

void Units::flush_all() {
  for (auto& [n, u] : units_) write_out(*u, !failing_);
}

void Units::flush_console() {
  for (auto& [n, u] : units_) {
    if (u->kind == Unit::Kind::ConsoleOut) write_out(*u, true);
  }
  out.flush();
}

void Units::leave_writing(Unit& u) {
  if (!u.writing) return;
  if (u.line_open) {
    u.wbuf.push_back('\n');
    u.line_open = false;
  }
  write_out(u, true);
  u.writing = false;
  u.pos = u.woff;
  u.rbuf_off = u.pos;
  u.rlen = 0;
  u.rbuf_end = false;
}

void Units::fill(Unit& u) {
  // Lines that another unit wrote to this file before this read are read.
  write_out_sharers(u);
  const std::size_t start = static_cast<std::size_t>(u.pos - u.rbuf_off);
  if (start > 0) {
    std::memmove(u.rbuf.data(), u.rbuf.data() + start, u.rlen - start);
    u.rlen -= start;
    u.rbuf_off += static_cast<off_t>(start);
  }
  if (u.rlen == u.rbuf.size()) u.rbuf.resize(std::max(kReadChunk, u.rbuf.size() * 2));
  const ssize_t n = read_at(u, u.rbuf.data() + u.rlen, u.rbuf.size() - u.rlen, u.rbuf_off + static_cast<off_t>(u.rlen));
  if (n < 0) fail(kind::kCannotRead, u);
  if (n == 0) u.rbuf_end = true;
  u.rlen += static_cast<std::size_t>(n);
}

bool Units::next_line(Unit& u, std::string_view& line) {
  switch (u.kind) {
    case Unit::Kind::ConsoleOut:
      fail(kind::kCannotRead, u);
    case Unit::Kind::ConsoleIn: {
      flush_console();
      std::streambuf* sb = in.rdbuf();
      using tr = std::char_traits<char>;
      if (!sb || tr::eq_int_type(sb->sgetc(), tr::eof())) {
        u.at_eof = true;
        return false;
      }
      u.line.clear();
      bool lf = false;
      for (;;) {
        const int c = sb->sbumpc();
        if (tr::eq_int_type(c, tr::eof())) break;
        if (c == '\n') {
          lf = true;
          break;
        }
        u.line.push_back(static_cast<char>(c));
      }
      if (lf && !u.line.empty() && u.line.back() == '\r') u.line.pop_back();
      line = u.line;
      return true;
    }
    case Unit::Kind::File:
      break;
  }
  if (u.writing) leave_writing(u);
  if (u.pos < u.rbuf_off || u.pos > u.rbuf_off + static_cast<off_t>(u.rlen)) {
    u.rbuf_off = u.pos;
    u.rlen = 0;
    u.rbuf_end = false;
  }
  std::size_t scanned = static_cast<std::size_t>(u.pos - u.rbuf_off);
  bool recheck = false;
  for (;;) {
    const std::size_t start = static_cast<std::size_t>(u.pos - u.rbuf_off);
    const char* b = u.rbuf.data();
    const void* nl = scanned < u.rlen ? std::memchr(b + scanned, '\n', u.rlen - scanned) : nullptr;
    if (nl) {
      const std::size_t e = static_cast<std::size_t>(static_cast<const char*>(nl) - b);
      std::size_t n = e - start;
      if (n > 0 && b[e - 1] == '\r') --n;
      line = std::string_view(b + start, n);
      u.pos = u.rbuf_off + static_cast<off_t>(e + 1);
      return true;
    }
    if (u.rbuf_end) {
      if (start == u.rlen) {
        // Another unit may have written to this file since the end was
        // met: look once more.
        if (!recheck && write_out_sharers(u)) {
          recheck = true;
          u.rbuf_end = false;
          continue;
        }
        u.at_eof = true;
        return false;
      }
      line = std::string_view(b + start, u.rlen - start);
      u.pos = u.rbuf_off + static_cast<off_t>(u.rlen);
      return true;
    }
    const std::size_t seen = u.rlen - start;  // no line end among these
    fill(u);
    scanned = static_cast<std::size_t>(u.pos - u.rbuf_off) + seen;
  }
}

detail::OutLine Units::begin_write(Unit& u) {
  if (u.kind == Unit::Kind::ConsoleIn) fail(kind::kCannotWrite, u);
  if (u.kind == Unit::Kind::File && !u.writing) {
    if (!u.writable) fail(kind::kCannotWrite, u);
    const off_t p = u.pos;
    bool need_lf = false;
    if (p > 0 && u.seekable) {
      // Writing after a last line that has no line end: end it first.
      char c = '\n';
      if (read_at(u, &c, 1, p - 1) == 1 && c != '\n') need_lf = true;
    }
    if (u.seekable && ::ftruncate(u.fd, p) != 0) fail(kind::kCannotWrite, u);
    u.rbuf_off = p;
    u.rlen = 0;
    u.rbuf_end = false;
    u.woff = p;
    u.wbuf.clear();
    if (need_lf) u.wbuf.push_back('\n');
    u.writing = true;
    u.at_eof = false;
  }
  detail::OutLine o;
  o.buf = &u.wbuf;
  o.line_len = o.col = u.line_open ? u.open_len : 0;
  o.on_line = &after_line;
  o.ctx = &u;
  u.line_open = false;
  u.open_len = 0;
  return o;
}

void Units::end_write(Unit& u, detail::OutLine& o, bool open) {
  if (open) {
    u.line_open = true;
    u.open_len = o.line_len;
  } else {
    u.wbuf.push_back('\n');
  }
  // On a terminal every write goes out as it is made; elsewhere output
  // goes out in large pieces.
  if (u.wbuf.size() >= kWriteChunk || (interactive_ && u.kind == Unit::Kind::ConsoleOut)) flush(u);
}

void Units::rewind(Unit& u) {
  if (u.kind != Unit::Kind::File) return;
  leave_writing(u);
  if (u.seekable) u.pos = 0;
  u.at_eof = false;
}

off_t Units::line_start_before(Unit& u, off_t end) {
  if (end <= 0) return 0;
  char c = 0;
  off_t from = end;  // search [0, from) for the last line end
  if (read_at(u, &c, 1, end - 1) == 1 && c == '\n') from = end - 1;
  char buf[8192];
  while (from > 0) {
    const off_t lo = std::max<off_t>(0, from - static_cast<off_t>(sizeof buf));
    const std::size_t n = static_cast<std::size_t>(from - lo);
    if (read_at(u, buf, n, lo) != static_cast<ssize_t>(n)) fail(kind::kCannotRead, u);
    for (std::size_t i = n; i > 0; --i) {
      if (buf[i - 1] == '\n') return lo + static_cast<off_t>(i);
    }
    from = lo;
  }
  return 0;
}

void Units::backspace(Unit& u) {
  if (u.kind != Unit::Kind::File || !u.seekable) return;
  leave_writing(u);
  if (u.at_eof) {
    // After the end of the file was met, the unit stands after the last
    // line: the next read meets the end again and a write appends.
    u.at_eof = false;
    return;
  }
  u.pos = line_start_before(u, u.pos);
}

void Units::fail(const char* k, int unit, std::string_view name) {
  if (!failing_) {
    failing_ = true;
    flush_all();
  }
  err << "error: " << k << ", unit " << unit << ", file " << name << '\n';
  err.flush();
  failing_ = false;
  throw RunEnd{2};
}

}  // namespace tio
