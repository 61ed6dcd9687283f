#pragma once
// AppMain: what `tidewake` does with its command line — the game in a window, headless until told
// to stop, or headless under a driver script. Returns the process's exit code: 0, 1 when the game
// cannot start, 2 for a bad option or a script that cannot be read or run.
//
//   int main(int argc, char** argv) { return tw::AppMain(argc, argv); }
namespace tw {

int AppMain(int argc, char** argv);

} // namespace tw
