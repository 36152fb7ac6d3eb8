/*
 * Runs surfscene through tio::main_of with the command line, returning its result.
 */
#include "surfscene.h"

int main(int argc, char** argv) { return tio::main_of(surfscene, argc, argv); }
