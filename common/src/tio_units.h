// The connected units of one run: files and the console, their positions,
// their buffers and the layer's diagnostics.
//
// Private to the text layer.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tio.h"
#include "tio_layout.h"

namespace tio {

// The kinds of failure the layer reports, as they appear in its one-line
// diagnostic "error: <kind>, unit <n>, file <name>".
namespace kind {
inline constexpr const char* kFileNotFound = "file not found";
inline constexpr const char* kEndOfFile = "end of file";
inline constexpr const char* kBadInt = "unreadable integer";
inline constexpr const char* kBadReal = "unreadable real";
inline constexpr const char* kMalformed = "malformed value";
inline constexpr const char* kInvalidLayout = "invalid layout";
inline constexpr const char* kTextOverflow = "text field overflow";
inline constexpr const char* kMismatch = "item does not match layout";
inline constexpr const char* kCannotOpen = "file cannot be opened";
inline constexpr const char* kCannotRead = "file cannot be read";
inline constexpr const char* kCannotWrite = "file cannot be written";
inline constexpr const char* kLineTooLong = "line too long";
inline constexpr const char* kFileInUse = "file open on another unit";
inline constexpr const char* kCannotRewind = "file cannot be rewound";
inline constexpr const char* kCannotBackspace = "file cannot be backspaced";
inline constexpr const char* kNotRegular = "file is not a regular file";
inline constexpr const char* kIsInput = "file is an input of the run";
inline constexpr const char* kUnfit = "value does not fit its field";
inline constexpr const char* kNotFinite = "value is not finite";
}  // namespace kind

// The longest line a unit reads: a longer one (endless input such as
// /dev/zero, a file that is no text) ends the run with "line too long".
inline constexpr std::size_t kMaxLine = std::size_t{256} << 20;
std::size_t max_line();  // kMaxLine, unless a test has set another bound

inline constexpr int kTextUnit = -1;
inline constexpr const char* kTextName = "internal text";

struct Unit {
  enum class Kind : std::uint8_t { ConsoleIn, ConsoleOut, File };
  int number = 0;
  Kind kind = Kind::File;
  std::string name;  // as opened: diagnostics and file_name()
  std::filesystem::path path;
  // The descriptor: a regular file is opened for reading, and again for
  // reading and writing at its first write, so that a file that is only
  // read is never opened for writing. A pipe or device is opened at its
  // first read or write, for that direction only (-1 until then).
  int fd = -1;
  bool can_read = false;
  bool can_write = false;
  dev_t dev = 0;  // the file's identity: two names, one file
  ino_t ino = 0;
  bool seekable = true;  // a regular file (else a device or pipe, read and written in order)
  bool moved = false;    // a pipe or device has been read or written: it cannot go back
  bool broken = false;   // the console could not be written: the rest is dropped
  // A listing for people: a number that does not fit its field is written
  // as asterisks, as on the console. Every other file holds data that
  // other programs read, and refuses such a number.
  bool listing = false;
  class Units* owner = nullptr;

  // Reading: rbuf[0, rlen) holds the file's bytes from offset rbuf_off;
  // rbuf_end says those bytes reach the end of the file.
  std::vector<char> rbuf;
  off_t rbuf_off = 0;
  std::size_t rlen = 0;
  bool rbuf_end = false;
  off_t pos = 0;        // offset of the next line to read (or write)
  bool at_eof = false;  // the last read met the end of the file
  std::string line;     // the console's last line
  // The number of the line last read, counted from the start of the file;
  // unknown (false) once the unit has written or was placed at the end.
  std::int64_t line_no = 0;
  bool line_known = true;

  // Writing: wbuf holds what follows offset woff.
  bool writing = false;
  std::string wbuf;
  off_t woff = 0;
  bool line_open = false;  // the last write ended with `$`
  std::size_t open_len = 0;
};

class Units {
 public:
  Units(std::istream& in, std::ostream& out, std::ostream& err, std::vector<std::string> args,
        std::filesystem::path cwd);
  ~Units();

  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::vector<std::string> args;
  std::filesystem::path cwd;
  detail::LayoutCache layouts;

  std::filesystem::path path_of(std::string_view name) const;

  // The unit, connected by number alone when it is not yet connected.
  Unit& get(int number);
  Unit* find(int number);
  // Connects; `must_exist` and missing: returns nullptr (nothing connected).
  // `exclusive`: an exclusive lock on the file, held until the unit closes.
  Unit* connect(int number, std::string_view name, bool must_exist, bool append, bool report_missing,
                bool exclusive = false);
  void connect_default(int number, bool append);
  // FORT<n> when set, else fort.<n>; empty for the console units 5 and 6.
  std::string default_name(int number) const;
  void close(int number, bool remove);
  void close_all(bool report);
  void rewind(Unit& u);
  void backspace(Unit& u);

  // Reading: the next line, valid until the unit's next operation.
  bool next_line(Unit& u, std::string_view& line);

  // Writing: enters writing at the unit's position and gives the line state.
  detail::OutLine begin_write(Unit& u);
  // Takes the line state back; `open` leaves the line open.
  void end_write(Unit& u, detail::OutLine& o, bool open);
  void flush(Unit& u);
  void flush_all();
  void flush_console();

  [[noreturn]] void fail(const char* kind, int unit, std::string_view name);
  // A fault in a command-line argument read as a text: "argument <n>".
  [[noreturn]] void fail_arg(const char* kind, int n);
  [[noreturn]] void fail(const char* kind, const Unit& u) { fail(kind, u.number, u.name); }
  // A fault in a text taken from the unit's last line: its file and line.
  [[noreturn]] void fail_line(const char* kind, const Unit& u);
  // A fault that names its own details after the kind: "<kind> (<what>)".
  [[noreturn]] void fail_detail(std::string_view kind, const Unit& u);

  // Files the run reads later: no unit's first write may cut one of them.
  void reserve_input(std::string_view name);
  // Ends the run when `name` is one of the reserved inputs (unit `number`
  // about to be opened on it as an output).
  void check_output(int number, std::string_view name);

 private:
  std::unordered_map<int, std::unique_ptr<Unit>> units_;
  struct Reserved {
    dev_t dev;
    ino_t ino;
    std::string name;
  };
  std::vector<Reserved> reserved_;
  const Reserved* reserved_as(dev_t dev, ino_t ino) const;
  [[noreturn]] void fail_input(int number, std::string_view name, const Reserved& r);
  Unit* last_ = nullptr;  // the unit of the last lookup
  bool failing_ = false;
  bool interactive_ = false;  // standard output is a terminal

  Unit* make_console(int number);
  void ensure_read(Unit& u);
  void ensure_write(Unit& u);
  bool shared_with_other(const Unit& u) const;
  [[noreturn]] void fail_with(const char* kind, std::string_view where);
  void leave_writing(Unit& u);
  bool same_file(const Unit& a, const Unit& b) const;
  bool write_out_sharers(const Unit& u);
  void fill(Unit& u);
  off_t line_start_before(Unit& u, off_t end);
  void write_out(Unit& u, bool report);
};

}  // namespace tio
