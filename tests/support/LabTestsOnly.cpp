#include "TestProgramKind.h"

bool testProgramNeedsLab() { return true; }
