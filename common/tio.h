// The text input/output layer of the console programs.
//
// Every console program reads its answers and files and writes every line
// through one `tio::Io`: numbered units (5 is standard input, 6 standard
// output, every other number a file), free-format reading, whole-line
// reading, reading and writing under layout texts such as "(3G15.7)",
// free-format writing, a text as a one-line file, the command-line
// arguments, and the end of a run.
//
// A run ends by throwing `tio::RunEnd`: `stop()` for a plain stop, and the
// layer's diagnostics (status 2) for a missing file, an early end of file or
// an unreadable value. `tio::run` catches it, closes every unit (so that all
// that was written is on disk) and returns the status.
//
// A diagnostic is one line on the error stream,
//   error: <kind>, unit <n>, file <name>
// with <name> the file's name as opened ("standard input" and "standard
// output" for the console, unit -1 and "internal text" for a text used as a
// file), a line end, other control character or backslash in it written as
// an escape (\n, \x1b, \\), so that the diagnostic stays one line; a
// command-line argument read as a text is named "argument <n>" in place of
// the unit and file. The kinds: "file not found", "end of file",
// "unreadable integer", "unreadable real", "malformed value" (a repeat
// count of zero or out of range), "invalid layout" (a layout text that
// cannot be parsed, or items left over with no data item to take them),
// "text field overflow" (a write into a text longer than the text), "item
// does not match layout" (say an integer under F, a real under I, a number
// under A), "file cannot be opened" (a directory, a missing folder, no
// permission), "file cannot be read" (a read of unit 6, a read error),
// "file cannot be written" (a write to unit 5 or to a file that may only be
// read, a full disk, a console that is a closed pipe), "line too long" (a
// line of more than 256 MiB, endless input), "file open on another unit"
// (a first write would cut a file that another unit of the run has open),
// "file cannot be rewound" and "file cannot be backspaced" (a pipe that has
// been read), "file is not a regular file" (a character device other than
// /dev/null or a terminal, such as /dev/urandom: an input without end),
// "file is an input of the run" (see `reserve_input`), "value does not fit
// its field" and "value is not finite" (a data file, see `listing`). A
// fault in a text cut from a unit's line names that line too (", line 12"). Failures outside the layer that reach `tio::run` end the
// same way with status 2: "error: out of memory", "error: internal failure
// (<what>)" ("unknown exception" for one that is no std::exception).
//
// Files: a unit that is only read has its file open for reading only; the
// first write opens it for writing too. A pipe or device is opened at its
// first read or write, for that direction only; a character device other
// than /dev/null or a terminal is refused at the open. Every unit is written out
// before a diagnostic is written, so that output written so far stays.
//
// Output is buffered per unit and written out in large pieces; standard
// output is flushed before every read of standard input, on every way a
// run ends and, when it is a terminal, after every write. A layout ending
// in `$` leaves its line open and the next write to the unit continues it; a file whose last line is still open when it is
// closed gets its line end then (the console does not).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "layout_parse.h"

namespace tio {

// Thrown to end a run; `status` is the exit status of the program.
struct RunEnd {
  int status;
};

// ---------------------------------------------------------------- targets

// A text variable of fixed length: reads pad it with blanks or cut it on
// the right to `len` characters, and the string is resized to `len`.
struct Fixed {
  std::string* s;
  std::size_t len;
};
inline Fixed fixed(std::string& s, std::size_t len) { return Fixed{&s, len}; }

// One target of a read. A std::string target taken directly (not through
// `fixed`) has no fixed length: it receives the value, the line or the
// field exactly as long as it is.
struct Target {
  enum class Kind : std::uint8_t { Int, Real, Double, Text };
  static constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);
  Kind kind;
  void* p;
  std::size_t len = kAnyLength;  // text targets only
};

// ------------------------------------------------------------------ items

// One item of a write.
struct Item {
  enum class Kind : std::uint8_t { Int, Real, Double, Text };
  Kind kind;
  union {
    std::int32_t i;
    float f;
    double d;
  };
  std::string_view s;  // Text only
};

namespace detail {
// Flattening of read/write argument lists: scalars, strings and spans of
// them. Other integer and floating types are refused at compile time, so
// that no value changes kind silently (a double literal is not a real).
template <class T> struct is_span : std::false_type {};
template <class T, std::size_t N> struct is_span<std::span<T, N>> : std::true_type {};

inline void add_target(std::vector<Target>& v, int& x) { v.push_back({Target::Kind::Int, &x}); }
inline void add_target(std::vector<Target>& v, float& x) { v.push_back({Target::Kind::Real, &x}); }
inline void add_target(std::vector<Target>& v, double& x) { v.push_back({Target::Kind::Double, &x}); }
inline void add_target(std::vector<Target>& v, std::string& x) { v.push_back({Target::Kind::Text, &x}); }
inline void add_target(std::vector<Target>& v, Fixed x) { v.push_back({Target::Kind::Text, x.s, x.len}); }
template <class T, std::size_t N>
void add_target(std::vector<Target>& v, std::span<T, N> xs) {
  for (auto& x : xs) add_target(v, x);
}
template <class T>
void add_target(std::vector<Target>& v, std::vector<T>& xs) {
  for (auto& x : xs) add_target(v, x);
}

inline void add_item(std::vector<Item>& v, int x) { Item it{Item::Kind::Int, {}, {}}; it.i = x; v.push_back(it); }
inline void add_item(std::vector<Item>& v, float x) { Item it{Item::Kind::Real, {}, {}}; it.f = x; v.push_back(it); }
inline void add_item(std::vector<Item>& v, double x) { Item it{Item::Kind::Double, {}, {}}; it.d = x; v.push_back(it); }
inline void add_item(std::vector<Item>& v, std::string_view x) { Item it{Item::Kind::Text, {}, x}; it.i = 0; v.push_back(it); }
inline void add_item(std::vector<Item>& v, const char* x) { add_item(v, std::string_view(x)); }
inline void add_item(std::vector<Item>& v, const std::string& x) { add_item(v, std::string_view(x)); }
template <class T, std::size_t N>
void add_item(std::vector<Item>& v, std::span<T, N> xs) {
  for (const auto& x : xs) add_item(v, x);
}
template <class T>
void add_item(std::vector<Item>& v, const std::vector<T>& xs) {
  for (const auto& x : xs) add_item(v, x);
}
void add_item(std::vector<Item>&, long) = delete;
void add_item(std::vector<Item>&, unsigned) = delete;
void add_item(std::vector<Item>&, std::size_t) = delete;
void add_item(std::vector<Item>&, bool) = delete;
void add_item(std::vector<Item>&, char) = delete;
}  // namespace detail

template <class... A>
std::vector<Target> targets(A&&... a) {
  std::vector<Target> v;
  v.reserve(sizeof...(A));
  (detail::add_target(v, a), ...);
  return v;
}
template <class... A>
std::vector<Item> items(const A&... a) {
  std::vector<Item> v;
  v.reserve(sizeof...(A));
  (detail::add_item(v, a), ...);
  return v;
}

namespace detail {
// A write whose arguments are all single values keeps its items on the
// stack (no allocation per line written).
template <class T>
inline constexpr bool is_single_item =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    (std::is_convertible_v<const T&, std::string_view> && !std::is_arithmetic_v<T>);

template <class T>
Item single_item(const T& x) {
  Item it{Item::Kind::Int, {}, {}};
  if constexpr (std::is_same_v<T, int>) {
    it.i = x;
  } else if constexpr (std::is_same_v<T, float>) {
    it.kind = Item::Kind::Real;
    it.f = x;
  } else if constexpr (std::is_same_v<T, double>) {
    it.kind = Item::Kind::Double;
    it.d = x;
  } else {
    it.kind = Item::Kind::Text;
    it.i = 0;
    it.s = std::string_view(x);
  }
  return it;
}

template <class F, class... A>
decltype(auto) with_items(F&& f, const A&... a) {
  if constexpr ((is_single_item<A> && ...)) {
    const std::array<Item, sizeof...(A)> arr{single_item(a)...};
    return f(std::span<const Item>(arr.data(), arr.size()));
  } else {
    const std::vector<Item> v = items(a...);
    return f(std::span<const Item>(v));
  }
}
}  // namespace detail

// ----------------------------------------------------------------- layouts

namespace detail {
// The longest line a unit reads is 256 MiB. Tests of the bound set a
// smaller one for the whole process (0 restores 256 MiB).
void set_max_line(std::size_t bytes);
void invalid_layout_at_build_time();  // never defined: named in the error
}  // namespace detail

// A layout text such as "(' NSEG = ',I3)". A literal is parsed when the
// program is built, by the parser the run time uses (layout_parse.h): a
// layout it refuses does not compile. A layout made at run time (from
// `vformat`) is named so with `Layout::runtime` and checked when it is used.
class Layout {
 public:
  consteval Layout(const char* text) : text_(text) {
    if (!detail::layout_valid(text_)) detail::invalid_layout_at_build_time();
  }
  consteval Layout(std::string_view text) : text_(text) {
    if (!detail::layout_valid(text_)) detail::invalid_layout_at_build_time();
  }
  static Layout runtime(std::string_view text) { return Layout(text, RuntimeTag{}); }
  constexpr std::string_view text() const { return text_; }

 private:
  struct RuntimeTag {};
  constexpr Layout(std::string_view text, RuntimeTag) : text_(text) {}
  std::string_view text_;
};

// The kinds of the layer's diagnostics (status 2), for programs that find a
// fault of that kind themselves.
enum class Fault {
  FileNotFound,
  EndOfFile,
  BadInt,
  BadReal,
  Malformed,
  InvalidLayout,
  TextOverflow,
  Mismatch,
  CannotOpen,
  CannotRead,
  CannotWrite,
  LineTooLong,
  FileInUse,
  CannotRewind,
  CannotBackspace,
};

// ------------------------------------------------------------------ units

enum class Status { Unknown, Old };

class Units;  // the connected units of one run (implementation)
class Io;
using Program = int (*)(Io&);

// The layer of one program run.
class Io {
 public:
  // `in`, `out`, `err`: the terminal (units 5 and 6, diagnostics).
  // `args`: the command-line arguments after the program name.
  // `cwd`: the working directory; relative file names are taken from it.
  Io(std::istream& in, std::ostream& out, std::ostream& err, std::vector<std::string> args,
     std::filesystem::path cwd);
  ~Io();  // closes every unit, keeping its file
  Io(const Io&) = delete;
  Io& operator=(const Io&) = delete;

  // -- connection
  // Opens `unit` on the file `name` (trailing blanks ignored; relative to
  // the working directory). Status Old: a missing file ends the run with
  // the layer's diagnostic. Status Unknown: a missing file is created
  // empty. `append` places the unit after the file's last line. Opening
  // never truncates; the first write does, at the unit's position.
  // `exclusive` holds an exclusive lock on the file from the open until the
  // unit is closed, waiting while another run holds it (with `append`, the
  // unit is placed after the last line as it stands once the lock is held),
  // so that runs appending to one file at the same moment never mix or lose
  // lines.
  void open(int unit, std::string_view name, Status status = Status::Unknown, bool append = false,
            bool exclusive = false);
  // The checked open of status Old: false when the file does not exist
  // (nothing is connected), true when it is open.
  bool open_checked(int unit, std::string_view name);
  // Opens `unit` by number alone: FORT<n> from the environment when set,
  // else fort.<n> in the working directory; status Unknown.
  void open_default(int unit, bool append = false);
  // The same with a status: Old ends the run with the layer's diagnostic
  // when the file does not exist.
  void open_default(int unit, Status status);
  // Closes `unit`; `remove` deletes its file. Closing an unconnected unit
  // does nothing.
  void close(int unit, bool remove = false);
  void rewind(int unit);
  // Moves back one line, so that the next read reads the last line read
  // again.
  void backspace(int unit);
  // The file name the unit is connected to, as opened ("standard input"
  // or "standard output" for the console; empty when not connected).
  std::string file_name(int unit) const;
  // True when a file of that name exists (relative to the working
  // directory).
  bool exists(std::string_view name) const;
  // The path a name stands for: `name` without trailing blanks, taken
  // from the working directory when relative.
  std::filesystem::path path(std::string_view name) const;

  // -- reading. The *_end forms return false at an end of file (the end
  // branch): the targets filled so far keep their new values. The plain
  // forms end the run with the diagnostic there. A unit not yet connected
  // is connected by number alone.
  template <class... A> void read(int unit, A&&... t) { read_free(unit, targets(t...), false); }
  template <class... A> bool read_end(int unit, A&&... t) { return read_free(unit, targets(t...), true); }
  // One free-format read into every real of `xs` in turn, as `read` with
  // the span would do, without a list of targets: a long read (a block of
  // grid coordinates) needs no more memory than its values.
  bool read_reals(int unit, std::span<float> xs, bool end_branch = false);
  // Whole line into one text target.
  template <class T> void read_line(int unit, T&& t) { read_whole(unit, targets(t), false); }
  template <class T> bool read_line_end(int unit, T&& t) { return read_whole(unit, targets(t), true); }
  // Under a layout such as "(I6)" or "(TR7,I10)".
  template <class... A> void read_fmt(int unit, Layout layout, A&&... t) {
    read_layout(unit, layout, targets(t...), false);
  }
  template <class... A> bool read_fmt_end(int unit, Layout layout, A&&... t) {
    return read_layout(unit, layout, targets(t...), true);
  }
  // A text as a one-line file.
  template <class... A> void read_text(std::string_view text, A&&... t) { read_free_text(text, targets(t...)); }
  template <class... A> void read_text_fmt(std::string_view text, Layout layout, A&&... t) {
    read_layout_text(text, layout, targets(t...));
  }
  // A text taken from the last line read from `unit` (a field cut out of
  // it): a fault names that unit's file and line,
  // "error: unreadable integer, unit 10, file model.wvg, line 12".
  template <class... A> void read_text_of(int unit, std::string_view text, A&&... t) {
    read_free_text_of(unit, text, targets(t...));
  }
  template <class... A> void read_text_fmt_of(int unit, std::string_view text, Layout layout, A&&... t) {
    read_layout_text_of(unit, text, layout, targets(t...));
  }
  // The n-th command-line argument (`arg(n)`) as a one-line file; a fault
  // names the argument: "error: unreadable integer, argument 2".
  template <class... A> void read_arg(int n, A&&... t) { read_free_arg(n, targets(t...)); }
  template <class... A> void read_arg_fmt(int n, Layout layout, A&&... t) {
    read_layout_arg(n, layout, targets(t...));
  }

  // -- writing
  // Under a layout: write(6, "(' NSEG = ',I3)", nseg).
  template <class... A> void write(int unit, Layout layout, const A&... a) {
    detail::with_items([&](std::span<const Item> it) { write_layout(unit, layout, it); }, a...);
  }
  // In free format: print(6, "Tip edge, NFRST,NLAST:", nfrst, nlast).
  template <class... A> void print(int unit, const A&... a) {
    detail::with_items([&](std::span<const Item> it) { write_free(unit, it); }, a...);
  }
  // Under a layout into a text of exactly `len` characters (blank-padded);
  // output longer than `len` ends the run with the diagnostic.
  template <class... A> std::string write_text(std::size_t len, Layout layout, const A&... a) {
    return detail::with_items([&](std::span<const Item> it) { return write_layout_text(len, layout, it); }, a...);
  }

  // The list forms behind the templates. A layout made at run time is
  // passed as `Layout::runtime(text)`.
  bool read_free(int unit, const std::vector<Target>& t, bool end_branch);
  bool read_whole(int unit, const std::vector<Target>& t, bool end_branch);
  bool read_layout(int unit, Layout layout, const std::vector<Target>& t, bool end_branch);
  void read_free_text(std::string_view text, const std::vector<Target>& t);
  void read_layout_text(std::string_view text, Layout layout, const std::vector<Target>& t);
  void read_free_text_of(int unit, std::string_view text, const std::vector<Target>& t);
  void read_layout_text_of(int unit, std::string_view text, Layout layout, const std::vector<Target>& t);
  void read_free_arg(int n, const std::vector<Target>& t);
  void read_layout_arg(int n, Layout layout, const std::vector<Target>& t);
  void write_layout(int unit, Layout layout, std::span<const Item> items);
  void write_free(int unit, std::span<const Item> items);
  std::string write_layout_text(std::size_t len, Layout layout, std::span<const Item> items);

  // -- arguments. A blank argument counts as a missing one: the count ends
  // at the last argument that is not blank, and a blank argument before it
  // reads as "".
  int arg_count() const;
  // The n-th argument (1-based) as given; "" when blank or beyond the count.
  std::string arg(int n) const;
  // The n-th argument padded with blanks or cut to `len` characters.
  std::string arg(int n, std::size_t len) const;

  // -- refusals: the program cannot do what was asked. The message goes to
  // the terminal (unit 6) or, with `refuse_err`, to the error stream; every
  // unit is flushed and the run ends with status 1.
  template <class... A> [[noreturn]] void refuse(Layout layout, const A&... a) {
    write(6, layout, a...);
    stop(1);
  }
  // The message lines in free format, each item on a line of its own.
  template <class... A> [[noreturn]] void refuse_lines(const A&... line) {
    (print(6, line), ...);
    stop(1);
  }
  [[noreturn]] void refuse_err(std::string_view line);
  // A diagnostic of the layer (status 2) that the program finds itself:
  // "error: <kind>, unit <n>, file <name>" for the unit's file.
  [[noreturn]] void diagnose(Fault kind, int unit);

  // -- data files. A file unit holds data that other programs read: a
  // number that does not fit its field, or is not finite, ends the run with
  // the diagnostic "value does not fit its field (<value> under <edit>)" or
  // "value is not finite (...)" rather than writing asterisks, and the
  // record being written is dropped. `listing` marks the unit's file as a
  // listing for people, written as the console is: such a field is filled
  // with asterisks.
  void listing(int unit);
  // -- inputs read later. `reserve_input` names a file that the run reads
  // later (a name that does not exist is passed over): until the run ends,
  // a first write that would cut that file, under any name or link, ends
  // the run with "file is an input of the run, unit <n>, file <name>,
  // input <input name>". `check_output` makes that check at once for a
  // file about to be opened on `unit` as an output, so that a program that
  // knows all its files can check them before it writes the first.
  void reserve_input(std::string_view name);
  void check_output(int unit, std::string_view name);

  // -- replacing. `open_replace` opens `unit` on `name` and empties the file
  // at once (created when missing); `empty` cuts the connected unit's file
  // to length 0 where it stands (a link stays a link).
  void open_replace(int unit, std::string_view name);
  void empty(int unit);

  // -- the end of a run
  [[noreturn]] void stop(int status = 0);
  // Writes everything buffered for every unit to its file or stream.
  void flush_all();

  std::ostream& err();
  const std::filesystem::path& cwd() const;

 private:
  friend int run(Program, std::istream&, std::ostream&, std::ostream&, std::vector<std::string>,
                 std::filesystem::path);
  std::unique_ptr<Units> u_;
};

// Runs a program's function on a fresh layer and returns its exit status:
// 0 at a plain end, the status of stop(), 2 after a diagnostic. Every unit
// is closed and flushed on every path.
int run(Program program, std::istream& in, std::ostream& out, std::ostream& err,
        std::vector<std::string> args, std::filesystem::path cwd);
// The body of main(): wires the program to the process.
int main_of(Program program, int argc, char** argv);

// ------------------------------------------------------- text variables

// `s` padded with blanks or cut on the right to `len` characters.
std::string pad(std::string_view s, std::size_t len);
// `s` without trailing blanks.
std::string_view trim_right(std::string_view s);
// Equal after the shorter is padded with blanks.
bool same_text(std::string_view a, std::string_view b);

}  // namespace tio
