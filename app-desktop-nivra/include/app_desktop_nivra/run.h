#pragma once

// The program's start-up.

namespace nivra::lib {

// Reads the command line, prints what it asks for and gives the process's exit code: 2 for
// an argument that was not understood, 101 when the application context cannot be built, 0
// after a run that only prints.
int run();

}  // namespace nivra::lib
