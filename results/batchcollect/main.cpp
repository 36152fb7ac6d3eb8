/*
 * Starts the batchcollect program by handing it and the command line to tio::main_of.
 */
#include "batchcollect.h"
#include "tio.h"

int main(int argc, char** argv) { return tio::main_of(batchcollect, argc, argv); }
