#pragma once
// Entry point of the program: parses the command line and runs the game.
int RunApp(int argc, char** argv);
