#pragma once

namespace tune {

// "purrmerge tune ...": checks tuning sheets and measures the pace they make. `argv[0]` is
// "tune". Returns the process's exit status.
int Main(int argc, char** argv);

}  // namespace tune
