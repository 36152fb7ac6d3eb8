/*
 * Runs pressmap through tio::main_of with the command line, returning its result.
 */
#include "pressmap.h"

int main(int argc, char** argv) { return tio::main_of(pressmap, argc, argv); }
