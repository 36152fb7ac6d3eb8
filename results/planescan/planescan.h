// planescan: up to 100 planar scan grids of observer points, written as the
// observer grid file "grid". Each grid lies in a plane of constant Z, or,
// with a negative dimension, of constant X or Y.
#pragma once

namespace tio {
class Io;
}

int planescan(tio::Io& io);
