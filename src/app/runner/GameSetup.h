#pragma once
// Registers everything the program knows by name (component classes, dump providers,
// script commands). Called once at start, and by tests that need the full vocabulary.
void RegisterGame();
