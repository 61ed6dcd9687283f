// tidewake: the game in a window, or headless (under the automation driver or until told to stop).
#include "app/AppMain.h"

int main(int argc, char** argv) { return tw::AppMain(argc, argv); }
