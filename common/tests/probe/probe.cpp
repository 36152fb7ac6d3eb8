// A small program on the text layer, for the tests that need a real
// process: closed or failing standard streams, pipes, devices.
//
//   tio_probe echo IN OUT   copies the lines of IN to OUT and to the console
//   tio_probe sum IN        adds the integers of IN
//   tio_probe rewind IN     reads IN to its end, rewinds and reads a line
//   tio_probe backspace IN  reads a line, backspaces and reads it again
//   tio_probe ask           asks for an integer on the console
// A last argument "--max-line=N" sets the longest line read to N bytes.
#include <string>

#include "tio.h"

namespace {

int probe(tio::Io& io) {
  const std::string last = io.arg(io.arg_count());
  if (last.rfind("--max-line=", 0) == 0) tio::detail::set_max_line(std::stoul(last.substr(11)));
  const std::string op = io.arg(1);
  std::string line;
  if (op == "echo") {
    io.open(10, io.arg(2), tio::Status::Old);
    io.open(11, io.arg(3));
    int n = 0;
    while (io.read_line_end(10, line)) {
      io.write(11, "(A)", line);
      io.print(6, line);
      ++n;
    }
    io.print(6, "lines:", n);
  } else if (op == "sum") {
    io.open(10, io.arg(2), tio::Status::Old);
    int sum = 0, v = 0;
    while (io.read_end(10, v)) sum += v;
    io.print(6, sum);
  } else if (op == "rewind") {
    io.open(10, io.arg(2), tio::Status::Old);
    while (io.read_line_end(10, line)) {
    }
    io.rewind(10);
    io.read_line(10, line);
    io.print(6, line);
  } else if (op == "backspace") {
    io.open(10, io.arg(2), tio::Status::Old);
    io.read_line(10, line);
    io.backspace(10);
    io.read_line(10, line);
    io.print(6, line);
  } else if (op == "ask") {
    int n = 0;
    io.write(6, "(' Enter n: ',$)");
    io.read(5, n);
    io.print(6, n);
  } else {
    io.refuse_lines("unknown operation");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return tio::main_of(probe, argc, argv); }
