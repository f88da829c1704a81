/*
 * Settles the answer as no at link time; a program can link only one such definition.
 */
#include "TestProgramKind.h"

bool testProgramNeedsLab() { return false; }
