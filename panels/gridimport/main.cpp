/*
 * Runs gridimport as a program through tio's main_of with the command-line arguments.
 */
#include "gridimport.h"

int main(int argc, char** argv) { return tio::main_of(gridimport, argc, argv); }
