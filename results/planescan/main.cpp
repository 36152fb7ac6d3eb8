/*
 * Entry point running planescan through tio::main_of with the command-line arguments.
 */
#include "planescan.h"
#include "tio.h"

int main(int argc, char** argv) { return tio::main_of(planescan, argc, argv); }
