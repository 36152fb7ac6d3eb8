/*
 * Command-line entry that hands deckport and the arguments to tio::main_of.
 */
#include "deckport.h"

int main(int argc, char** argv) { return tio::main_of(deckport, argc, argv); }
