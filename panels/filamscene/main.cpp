/*
 * Runs filamscene as a program, handing tio::main_of the command line and returning its status.
 */
#include "filamscene.h"

int main(int argc, char** argv) { return tio::main_of(filamscene, argc, argv); }
