/*
 * Runs polyextract with the command line through tio::main_of.
 */
#include "polyextract.h"

int main(int argc, char** argv) { return tio::main_of(polyextract, argc, argv); }
