#pragma once

// The program's options, read before anything of the GUI exists, so that --help and --version
// work without a display and a wrong option ends with its usage instead of a window.
namespace app {

// Exit status when the command line ends the program at once: 0 after --help or --version, 2
// after an unknown option or a stray argument (with the usage on standard error). -1: run.
int commandLineExitStatus(int argc, char **argv);

// Whether the environment names a graphical session the window can open on: an X display, a
// Wayland display, or a Qt platform chosen explicitly (offscreen, for instance). Without one,
// the program says so in one line instead of the toolkit's abort.
bool hasGraphicalSession();

} // namespace app
