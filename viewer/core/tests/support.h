// Helpers of the viewer core's tests: reading model text into a scene with
// its output and error log captured, and a canonical text dump of a scene.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "model_reader.h"
#include "scene.h"
#include "testing/testing.h"

namespace vtest {

struct Read {
  std::unique_ptr<trelvix::ModelScene> scene;
  std::string out;  // standard output of the reader
  std::string log;  // the error log's content
};

// Reads `text` as one model file into a new scene.
Read read_text(std::string_view text);

// The scene as text: frames, objects, primitives, vertices, filaments,
// nodes, with every field, reals written with %g.
std::string dump(const trelvix::ModelScene& scene);

}  // namespace vtest
