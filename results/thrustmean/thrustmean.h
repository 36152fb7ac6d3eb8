// thrustmean: smooths a rotor performance history (fort.2) over a sliding
// window of steps into three averaged performance tables per rotor and three
// for the sum over the rotors (fort.30+i, fort.40+i, fort.70+i), and appends
// the last window's summary line to the performance summary file (fort.8).
#pragma once

namespace tio {
class Io;
}

int thrustmean(tio::Io& io);
