// modegen: the blade dynamics input file <base>bd.inp, with simple
// analytical mode shapes, generalized masses and frequencies, and its
// information file <base>bd.info, from a dialogue.
#pragma once

namespace tio {
class Io;
}

int modegen(tio::Io& io);
