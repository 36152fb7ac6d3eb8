// deckport: turns a case's XS input decks (the RC input file, each rotor's
// RW input file and blade geometry input file) into the decks of the
// simulation's rotor-module form: the module run-characteristics input
// file, one rotor module input file per rotor, and the FLX value dump.
#pragma once

#include "tio.h"

int deckport(tio::Io& io);
