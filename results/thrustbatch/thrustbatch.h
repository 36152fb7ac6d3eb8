// thrustbatch: writes a batch of job decks over a thrust range. For every
// CT from CTlow to CThigh in steps of Delta, case k gets "job<k>rc.inp", a
// copy of the baseline RC input file that names "job<k>rw.inp" as its RW
// input file, and "job<k>rw.inp", a copy of the baseline RW input file whose
// trim line demands that CT.
#pragma once

namespace tio {
class Io;
}

int thrustbatch(tio::Io& io);
