#pragma once
#include <QString>

// Short event sounds through the desktop's sound service, played asynchronously: the call
// returns at once and the sound plays while the program goes on.
namespace desktop {

// Plays the sound file; when it is missing or cannot be played, the sound theme's event of the
// given id plays instead. Returns false when neither could be started (no sound server, or the
// theme has no such sound); nothing is shown to the user.
bool playSoundFile(const QString &path, const char *fallbackEventId);

} // namespace desktop
