/*
 * Hands the command line to runKinetrix and returns its exit code.
 */
#include "Startup.h"

int main(int argc, char **argv) { return runKinetrix(argc, argv); }
