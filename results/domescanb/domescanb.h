// domescanb: an observer hemisphere of closed rings of constant
// declination, from the horizon up to the zenith, written as the observer
// grid file "hemiscan.inp" with a numbered listing of its points and their
// angles, "hemiscan2.inp".
#pragma once

namespace tio {
class Io;
}

int domescanb(tio::Io& io);
