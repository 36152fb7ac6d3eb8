// noisepost: reduces the result files of the acoustic prediction code to
// maximum files, acoustic tables and contour point files. No arguments, no
// questions: it reads "torvaobs.inp" and every result file present in the
// working directory.
#pragma once

namespace tio {
class Io;
}

int noisepost(tio::Io& io);
