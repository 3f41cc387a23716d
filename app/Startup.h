#pragma once

namespace app {
// The program's entry: single instance, folders, windows, message loop. Returns the exit code,
// 0 in every case.
int run(int argc, char **argv);

// Applies the program's skin (the style sheet in the resources) to the whole application.
void installStyleSheet();
}
