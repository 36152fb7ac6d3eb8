/*
 * Runs wingmesh as an executable by passing it and the command line to tio::main_of.
 */
#include "wingmesh.h"

int main(int argc, char** argv) { return tio::main_of(wingmesh, argc, argv); }
