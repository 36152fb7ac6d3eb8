/*
 * Runs modegen through tio::main_of with the command-line arguments; its result becomes the exit
 * status.
 */
#include "modegen.h"
#include "tio.h"

int main(int argc, char** argv) { return tio::main_of(modegen, argc, argv); }
