#pragma once

// Asks a top-level window to close as a window manager does (WM_DELETE_WINDOW): the test X
// server runs none, so nothing else sends the request. False without a display.
bool requestWindowClose(unsigned long window);
