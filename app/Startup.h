#pragma once

namespace app {
// The program's entry: single instance, folders, windows, message loop. Returns the exit code.
int run(int argc, char **argv);
}
