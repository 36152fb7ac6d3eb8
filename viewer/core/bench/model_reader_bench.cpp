// The model reader's benchmark.
//
//   model_reader_bench write FILE [FRAMES FILAMENTS NODES PANELS]
//     writes a model file: a base frame of PANELS quadrilateral panels
//     (poly3dn, four corner lines each, half of them with normals) and
//     FRAMES frames of FILAMENTS filaments of NODES node lines each (x y z,
//     node, filament, zone, value), as the panel tools write them;
//     100 frames of 2000 filaments of 50 nodes and 50000 panels by default.
//   model_reader_bench read FILE [THREADS]
//     reads it into a new scene as the viewer loads a file (with THREADS
//     helper threads reading ahead; 0: the line reader alone; by default
//     as the viewer does), and prints the
//     time (and that of its phases: reading, bounds, node colours), the
//     peak resident memory and the records' bytes.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "model_reader.h"

using namespace trelvix;

namespace {

int write_model(const char* path, int frames, int filaments, int nodes, int panels) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  static char buf[1 << 20];
  std::setvbuf(f, buf, _IOFBF, sizeof buf);
  unsigned seed = 12345;
  auto rnd = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return float((seed >> 8) & 0xffff) / 65536.0f;
  };
  std::fprintf(f, "object\n");
  for (int p = 0; p < panels; ++p) {
    float x = float(p % 500) * 0.02f, y = float(p / 500) * 0.05f;
    std::fprintf(f, "poly3dn 4\n");
    if (p % 2) {
      std::fprintf(f, "%12.6f%12.6f%12.6f%12.6f%12.6f%12.6f\n", x, y, 0.0f, 0.0f, 0.0f, 1.0f);
      std::fprintf(f, "%12.6f%12.6f%12.6f%12.6f%12.6f%12.6f\n", x + 0.02f, y, 0.0f, 0.0f, 0.0f, 1.0f);
      std::fprintf(f, "%12.6f%12.6f%12.6f%12.6f%12.6f%12.6f\n", x + 0.02f, y + 0.05f, 0.0f, 0.0f, 0.0f, 1.0f);
      std::fprintf(f, "%12.6f%12.6f%12.6f%12.6f%12.6f%12.6f\n", x, y + 0.05f, 0.0f, 0.0f, 0.0f, 1.0f);
    } else {
      std::fprintf(f, "%12.6f%12.6f%12.6f\n", x, y, 0.0f);
      std::fprintf(f, "%12.6f%12.6f%12.6f\n", x + 0.02f, y, 0.0f);
      std::fprintf(f, "%12.6f%12.6f%12.6f\n", x + 0.02f, y + 0.05f, 0.0f);
      std::fprintf(f, "%12.6f%12.6f%12.6f\n", x, y + 0.05f, 0.0f);
    }
  }
  std::fprintf(f, "end_object \n");
  for (int fr = 0; fr < frames; ++fr) {
    std::fprintf(f, "FRAME %d\nMESSAGE time step %d\n", fr, fr);
    for (int k = 0; k < filaments; ++k) {
      std::fprintf(f, "vortex %d\n", nodes);
      for (int n = 0; n < nodes; ++n)
        std::fprintf(f, "%14.6f%14.6f%14.6f%6d%6d%4d%14.6e\n", float(n) * 0.1f + rnd(), float(k) * 0.01f,
                     rnd() - 0.5f, n + 1, k + 1, 1, rnd() * 2.0f - 1.0f);
    }
  }
  bool ok = std::ferror(f) == 0;
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "error writing %s\n", path);
    return 1;
  }
  return 0;
}

int read_model(const char* path, int threads) {
  std::ostringstream out;
  auto scene = std::make_unique<ModelScene>();
  ModelReader reader(out, "/dev/null");
  ReadingSettings settings;
  settings.threads = threads;
  settings.read_ahead = threads != 0;
  reader.set_reading(settings);
  auto t0 = std::chrono::steady_clock::now();
  reader.read_model_path(*scene, path);
  auto t_read = std::chrono::steady_clock::now();
  scene->compute_bounds();
  auto t_bounds = std::chrono::steady_clock::now();
  scene->colour_nodes_by_value();
  auto t1 = std::chrono::steady_clock::now();
  double secs = std::chrono::duration<double>(t1 - t0).count();
  auto between = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };

  // The records' own size: what the records themselves take.
  std::size_t objects = 0, primitives = 0, vertices = 0, filaments = 0, nodes = 0, frames = 0;
  scene->for_each_frame([&](const ModelFrame& f) {
    ++frames;
    for (const ModelObject& o : f.objects) {
      ++objects;
      for (const Primitive& p : o.primitives) {
        ++primitives;
        vertices += p.vertices.size;
      }
    }
    for (const Filament& fl : f.filaments) {
      ++filaments;
      nodes += fl.nodes.size;
    }
  });
  std::size_t own = objects * sizeof(ModelObject) + primitives * sizeof(Primitive) +
                    vertices * sizeof(ModelVertex) + filaments * sizeof(Filament) +
                    nodes * sizeof(FilamentNode) + frames * sizeof(ModelFrame);
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const std::string text = out.str();
  const char* totals = std::strstr(text.c_str(), "Totals: ");
  std::printf("read %.3f\n", secs);
  std::printf("phases %.3f %.3f %.3f\n", between(t0, t_read), between(t_read, t_bounds), between(t_bounds, t1));
  std::printf("records_bytes %zu\n", own);
  std::printf("store_bytes %zu\n", scene->record_bytes());
  std::printf("peak_rss_bytes %ld\n", long(ru.ru_maxrss) * 1024L);
  std::printf("vertices %zu nodes %zu filaments %zu primitives %zu frames %zu\n", vertices, nodes, filaments,
              primitives, frames - 1);
  std::printf("totals %s", totals ? totals + 8 : "(none: the file did not read to its end)\n");
  return totals ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "write") == 0) {
    int frames = argc > 3 ? std::atoi(argv[3]) : 100;
    int filaments = argc > 4 ? std::atoi(argv[4]) : 2000;
    int nodes = argc > 5 ? std::atoi(argv[5]) : 50;
    int panels = argc > 6 ? std::atoi(argv[6]) : 50000;
    return write_model(argv[2], frames, filaments, nodes, panels);
  }
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "read") == 0)
    return read_model(argv[2], argc == 4 ? std::atoi(argv[3]) : -1);
  std::fprintf(stderr, "usage: model_reader_bench write FILE [FRAMES FILAMENTS NODES PANELS]\n"
                       "       model_reader_bench read FILE [THREADS]\n");
  return 2;
}
