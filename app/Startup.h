#pragma once

namespace app {
// The program's entry: command line, single instance, folders, windows, message loop. Returns the
// exit code: 0 once the program ran (or handed over to the copy already running), 0 after --help
// and --version, 2 for a wrong option, 1 without a graphical session.
int run(int argc, char **argv);

// Applies the program's skin (the style sheet in the resources) to the whole application.
void installStyleSheet();
}
