#pragma once

// Whether this test program runs only inside the network lab: defined by LabTestsOnly.cpp in the
// lab test programs and by UnitTestsOnly.cpp in the others.
bool testProgramNeedsLab();
