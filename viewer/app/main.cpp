/*
 * Hands the process's arguments to trelvix_main and returns its exit status.
 */
#include "app.h"

int main(int argc, char** argv) { return trelvix::trelvix_main(argc, argv); }
