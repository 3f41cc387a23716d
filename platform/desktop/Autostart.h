#pragma once
#include <QString>

// Start with the desktop session: an XDG autostart entry "Vantorel Orvinta.desktop" that runs
// this program without arguments. The entry's presence is the setting; nothing else stores it.
// Its text is the launcher's (dist/vantorel-orvinta.desktop.in, compiled in), with the running
// program's absolute path as Exec.
namespace autostart {

// "<autostart folder>/Vantorel Orvinta.desktop"; empty when the folder is unknown.
QString entryPath();
bool exists();
// The entry's text for the program at programPath.
QString entryText(const QString &programPath);
// Writes the entry for the program at programPath (creating the autostart folder). Silent on
// failure; returns whether the entry was written.
bool create(const QString &programPath);
void remove();
// The settings dialog's check box: creates a missing entry when checked, removes a present one
// when unchecked, and otherwise leaves the file alone (an existing entry is never rewritten).
void apply(bool checked, const QString &programPath);

// The Exec value for a program path, quoted and escaped for a desktop entry.
QString execValue(const QString &programPath);

} // namespace autostart
