// domescan: an observer hemisphere of half great circles through the
// zenith, from a radius and two angular steps, written as the observer grid
// file "hemiscan.inp".
#pragma once

namespace tio {
class Io;
}

int domescan(tio::Io& io);
