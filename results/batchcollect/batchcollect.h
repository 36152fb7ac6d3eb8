// batchcollect: run once after each case of a batch, appends to the collect
// file "collect" one line made of the second line of the case result file
// (fort.2) and the first value of the case parameter file (fort.3).
#pragma once

namespace tio {
class Io;
}

int batchcollect(tio::Io& io);
