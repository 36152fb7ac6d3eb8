// sectconv: a CS table file (one line of ten cross-section values per
// station) into the cross-section input file "csfile.inp".
#pragma once

namespace tio {
class Io;
}

int sectconv(tio::Io& io);
