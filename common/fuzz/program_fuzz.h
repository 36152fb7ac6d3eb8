// Fuzzing a console program: the fuzzer's bytes become the program's
// answers and input files in a private, fresh case folder, and the
// program's function runs on them through the text layer.
//
// The bytes are cut at each line "%%<name>" into parts: what stands before
// the first such line is standard input; each part after a "%%<name>" line
// is the file <name> (a plain name, no folder). Names the target lists in
// `files` are used when the bytes name none, in that order, for the parts
// that follow a bare "%%" line. The folder is removed afterwards. Files
// written are held to 1 MiB, so that a run asking for billions of values
// ends with the layer's "file cannot be written" rather than filling the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tio.h"

namespace suite_fuzz {

// Runs `program` on the fuzzer's bytes with `args` as its arguments; the
// default file names are `files`. Returns the program's exit status.
int run_program(tio::Program program, const std::uint8_t* data, std::size_t size,
                std::initializer_list<std::string_view> files, std::vector<std::string> args = {});

}  // namespace suite_fuzz
