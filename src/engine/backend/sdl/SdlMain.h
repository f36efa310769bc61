#pragma once
// For the one file that defines main(): where SDL starts the program itself (a phone's
// activity calls into SDL, which calls the game's main under another name) this header
// renames main accordingly; on a Linux desktop it changes nothing.
#include <SDL_main.h>
