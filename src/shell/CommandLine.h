#pragma once

#include <QStringList>

#include <optional>

namespace shell {

/** The command line asks for work without a window (--note, --help, --version): the program then
 *  takes the offscreen platform itself, so that it runs without a display. Read before the
 *  application exists, from main's arguments. */
bool runsWithoutWindow(int argc, char* argv[]);
/** Without a window, the toolkit's notices (a missing runtime folder …) stay off standard error. */
void quietQt();

/**
 * Does what the command line asks when it asks for work without a window, and returns the exit
 * status: 0 done; 1 the study was refused or the output could not be written; 2 a bad command line;
 * 3 the note was written but sections of it were refused (their message is in the note). One French
 * line on standard error says why. Nothing (the window opens) for a plain `ProjectOrvanel [etude.orv]`.
 * Needs the application (fonts, printer).
 */
std::optional<int> runCommandLine(const QStringList& arguments, const QString& version);

} // namespace shell
