/*
 * Hands the command line to RunApp and returns its exit code.
 */
#include "app/runner/App.h"
#include "engine/backend/sdl/SdlMain.h"

int main(int argc, char** argv) { return RunApp(argc, argv); }
