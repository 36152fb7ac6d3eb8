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
#include <sys/sysmacros.h>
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
std::size_t g_max_line = kMaxLine;
}  // namespace

std::size_t max_line() { return g_max_line; }
void detail::set_max_line(std::size_t bytes) { g_max_line = bytes == 0 ? kMaxLine : bytes; }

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

// A character device a unit may use: /dev/null (empty, takes anything) and
// a terminal (a person answers). Any other one, such as /dev/zero or
// /dev/urandom, is an input without end.
// `fd` is open on the device, or -1 to open `path` for the look.
bool usable_device(const struct stat& st, int fd, const std::filesystem::path& path = {}) {
  if (st.st_rdev == makedev(1, 3)) return true;
  if (fd >= 0) return ::isatty(fd) == 1;
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool tty = ::isatty(fd) == 1;
  ::close(fd);
  return tty;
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
  if (present && S_ISCHR(pre.st_mode) && !usable_device(pre, -1, path)) fail(kind::kNotRegular, number, trimmed);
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
  auto u = std::make_unique<Unit>();
  u->number = number;
  u->owner = this;
  u->kind = Unit::Kind::File;
  u->name = std::string(trimmed);
  u->path = path;
  if (present && !S_ISREG(pre.st_mode) && !S_ISDIR(pre.st_mode)) {
    // A pipe or device: opened at its first read or write, for that
    // direction only, so that a pipe read here sees its end when its
    // writer closes it, and one written here waits for its reader.
    u->dev = pre.st_dev;
    u->ino = pre.st_ino;
    u->seekable = false;
  } else {
    // A unit under an exclusive lock is opened for reading and writing at
    // once: the lock belongs to the open file, and opening again for
    // writing later would let it go.
    const int access = exclusive ? O_RDWR : O_RDONLY;
    int fd = ::open(path.c_str(), access | O_CLOEXEC | (must_exist ? 0 : O_CREAT), 0666);
    bool readable = fd >= 0;
    if (fd < 0 && errno == EACCES && !must_exist && !exclusive) {
      // A file that may only be written is still good for writing.
      fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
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
      // The lock goes with the descriptor at the close. The file's length
      // is taken again once the lock is held: another run may have
      // appended to it meanwhile.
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
    u->fd = fd;
    u->can_read = readable;
    u->can_write = exclusive || !readable;
    u->dev = st.st_dev;
    u->ino = st.st_ino;
    u->seekable = S_ISREG(st.st_mode);
    u->pos = (append && u->seekable) ? st.st_size : 0;
    u->line_known = u->pos == 0;
  }
  u->rbuf_off = u->pos;
  Unit* p = u.get();
  units_[number] = std::move(u);
  last_ = p;
  return p;
}

void Units::ensure_read(Unit& u) {
  if (u.can_read) return;
  if (u.fd >= 0 && u.seekable) fail(kind::kCannotRead, u);  // a file that may only be written
  if (u.fd >= 0) ::close(u.fd);
  u.can_write = false;
  u.fd = -1;
  for (;;) {
    u.fd = ::open(u.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (u.fd >= 0 || errno != EINTR) break;
  }
  if (u.fd < 0) fail(kind::kCannotOpen, u);
  u.can_read = true;
}

void Units::ensure_write(Unit& u) {
  if (u.can_write) return;
  int fd = -1;
  if (u.seekable) {
    // The file this unit has open, opened again for writing: through the
    // descriptor, so that a name replaced since the open is not followed.
    const std::string self = "/proc/self/fd/" + std::to_string(u.fd);
    fd = ::open(self.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) fd = ::open(u.path.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != u.dev || st.st_ino != u.ino)) {
      ::close(fd);
      fd = -1;
    }
    if (fd < 0) fail(kind::kCannotWrite, u);
    ::close(u.fd);
    u.fd = fd;
    u.can_read = true;
  } else {
    for (;;) {
      fd = ::open(u.path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd >= 0 || errno != EINTR) break;
    }
    if (fd < 0) fail(kind::kCannotWrite, u);
    if (u.fd >= 0) ::close(u.fd);
    u.fd = fd;
    u.can_read = false;
  }
  u.can_write = true;
}

bool Units::shared_with_other(const Unit& u) const {
  for (const auto& [n, other] : units_) {
    if (same_file(u, *other)) return true;
  }
  return false;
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
    if (u->fd >= 0) ::close(u->fd);
    if (remove) {
      std::error_code ec;
      std::filesystem::remove(u->path, ec);
    }
  } else {
    // The console: a failure to write out what is left is reported too.
    write_out(*u, !failing_);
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
  if (u.kind == Unit::Kind::ConsoleOut) {
    // A console that cannot be written (a closed pipe, a full disk) is
    // reported once; what follows is dropped.
    if (u.broken) {
      u.wbuf.clear();
      return;
    }
    if (!u.wbuf.empty()) out.write(u.wbuf.data(), static_cast<std::streamsize>(u.wbuf.size()));
    out.flush();
    u.wbuf.clear();
    if (!out) {
      u.broken = true;
      if (report && !failing_) fail(kind::kCannotWrite, u);
    }
    return;
  }
  if (u.wbuf.empty()) return;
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
  // What the buffer holds now is one unfinished line.
  const std::size_t longest = max_line();
  if (u.rlen > longest) fail(kind::kLineTooLong, u);
  if (u.rlen == u.rbuf.size()) u.rbuf.resize(std::min(std::max(kReadChunk, u.rbuf.size() * 2), longest + kReadChunk));
  const ssize_t n = read_at(u, u.rbuf.data() + u.rlen, u.rbuf.size() - u.rlen, u.rbuf_off + static_cast<off_t>(u.rlen));
  if (n < 0) fail(kind::kCannotRead, u);
  if (n == 0) u.rbuf_end = true;
  if (n > 0) u.moved = true;
  u.rlen += static_cast<std::size_t>(n);
}

bool Units::next_line(Unit& u, std::string_view& line) {
  switch (u.kind) {
    case Unit::Kind::ConsoleOut:
      fail(kind::kCannotRead, u);
    case Unit::Kind::ConsoleIn: {
      flush_console();
      if (!u.moved) {
        // Answers from a device without end (standard input redirected
        // from /dev/urandom) would be read for ever by a question asked
        // again after each bad answer.
        u.moved = true;
        struct stat st {};
        if (&in == &std::cin && ::fstat(STDIN_FILENO, &st) == 0 && S_ISCHR(st.st_mode) &&
            !usable_device(st, STDIN_FILENO)) {
          fail(kind::kNotRegular, u);
        }
      }
      std::streambuf* sb = in.rdbuf();
      using tr = std::char_traits<char>;
      if (!sb || tr::eq_int_type(sb->sgetc(), tr::eof())) {
        u.at_eof = true;
        return false;
      }
      u.line.clear();
      const std::size_t longest = max_line();
      bool lf = false;
      for (;;) {
        const int c = sb->sbumpc();
        if (tr::eq_int_type(c, tr::eof())) break;
        if (c == '\n') {
          lf = true;
          break;
        }
        // One byte past the bound is held (it may be the carriage return
        // of a line end); a second one ends the run.
        if (u.line.size() > longest) fail(kind::kLineTooLong, u);
        if (u.line.size() == u.line.capacity()) {
          u.line.reserve(std::min(std::max<std::size_t>(256, u.line.size() * 2), longest + 1));
        }
        u.line.push_back(static_cast<char>(c));
      }
      if (lf && !u.line.empty() && u.line.back() == '\r') u.line.pop_back();
      if (u.line.size() > longest) fail(kind::kLineTooLong, u);
      line = u.line;
      ++u.line_no;
      return true;
    }
    case Unit::Kind::File:
      break;
  }
  if (u.writing) leave_writing(u);
  ensure_read(u);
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
      if (n > max_line()) fail(kind::kLineTooLong, u);
      line = std::string_view(b + start, n);
      u.pos = u.rbuf_off + static_cast<off_t>(e + 1);
      ++u.line_no;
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
      if (u.rlen - start > max_line()) fail(kind::kLineTooLong, u);
      line = std::string_view(b + start, u.rlen - start);
      u.pos = u.rbuf_off + static_cast<off_t>(u.rlen);
      ++u.line_no;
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
    const off_t p = u.pos;
    if (u.seekable && u.fd >= 0) {
      // Never a file that the run reads later.
      if (const Reserved* r = reserved_as(u.dev, u.ino)) fail_input(u.number, u.name, *r);
      // The first write cuts the file at the unit's position: never while
      // another unit of the run has the file open, since that unit would
      // lose what it reads or has written.
      write_out_sharers(u);
      struct stat st {};
      if (::fstat(u.fd, &st) == 0 && p < st.st_size && shared_with_other(u)) fail(kind::kFileInUse, u);
    }
    ensure_write(u);
    u.moved = true;
    u.line_known = false;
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
  // A pipe cannot go back to its start once read or written.
  if (!u.seekable && u.moved) fail(kind::kCannotRewind, u);
  if (u.seekable) {
    u.pos = 0;
    u.line_no = 0;
    u.line_known = true;
  }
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
  if (u.kind != Unit::Kind::File) return;
  if (!u.seekable) {
    if (u.moved) fail(kind::kCannotBackspace, u);
    return;
  }
  leave_writing(u);
  if (u.at_eof) {
    // After the end of the file was met, the unit stands after the last
    // line: the next read meets the end again and a write appends.
    u.at_eof = false;
    return;
  }
  u.pos = line_start_before(u, u.pos);
  if (u.line_no > 0) --u.line_no;
}

namespace {
// A file name as it stands in a one-line diagnostic: a line end or other
// control character, and the backslash, are written as escapes.
std::string escaped(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  s.reserve(name.size());
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          s += "\\x";
          s += kHex[c >> 4];
          s += kHex[c & 15];
        } else {
          s += ch;
        }
    }
  }
  return s;
}
}  // namespace

void Units::fail(const char* k, int unit, std::string_view name) {
  fail_with(k, "unit " + std::to_string(unit) + ", file " + escaped(name));
}

void Units::fail_line(const char* k, const Unit& u) {
  std::string where = "unit " + std::to_string(u.number) + ", file " + escaped(u.name);
  if (u.line_known && u.line_no > 0) where += ", line " + std::to_string(u.line_no);
  fail_with(k, where);
}

void Units::fail_detail(std::string_view k, const Unit& u) {
  fail_with(std::string(k).c_str(), "unit " + std::to_string(u.number) + ", file " + escaped(u.name));
}

void Units::reserve_input(std::string_view name) {
  struct stat st {};
  if (::stat(path_of(name).c_str(), &st) != 0) return;
  reserved_.push_back(Reserved{st.st_dev, st.st_ino, std::string(trim_right(name))});
}

const Units::Reserved* Units::reserved_as(dev_t dev, ino_t ino) const {
  for (const Reserved& r : reserved_) {
    if (r.dev == dev && r.ino == ino) return &r;
  }
  return nullptr;
}

void Units::check_output(int number, std::string_view name) {
  struct stat st {};
  if (::stat(path_of(name).c_str(), &st) != 0) return;
  if (const Reserved* r = reserved_as(st.st_dev, st.st_ino)) fail_input(number, trim_right(name), *r);
}

void Units::fail_input(int number, std::string_view name, const Reserved& r) {
  fail_with(kind::kIsInput,
            "unit " + std::to_string(number) + ", file " + escaped(name) + ", input " + escaped(r.name));
}

void Units::fail_arg(const char* k, int n) { fail_with(k, "argument " + std::to_string(n)); }

void Units::fail_with(const char* k, std::string_view where) {
  // Every unit is written out first: what was written so far stays.
  if (!failing_) {
    failing_ = true;
    flush_all();
  }
  err << "error: " << k << ", " << where << '\n';
  err.flush();
  failing_ = false;
  throw RunEnd{2};
}

}  // namespace tio
