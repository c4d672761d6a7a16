// The program's command line: the window (with a study to open), or a command run without a window on
// a study (--verifier, --classeur, --note), or the help and version texts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace shell {

/** Exit statuses of the commands, as --help and the manual page state them. */
inline constexpr int kExitOk = 0;      ///< done
inline constexpr int kExitRefused = 1; ///< the study could not be opened, or a page refused its inputs
inline constexpr int kExitUsage = 2;   ///< unknown option, missing or extra file, two commands at once
inline constexpr int kExitWrite = 3;   ///< the output file could not be written (it is left as it was)

/** What the arguments ask. A command names its files in any order with its option: the study first,
 *  then the output. */
struct Invocation {
    enum class Action { Window, Help, Version, Verifier, Classeur, Note };
    Action action = Action::Window;
    std::vector<std::string> files; ///< the study to open, then the output file
    std::vector<std::string> sections; ///< --sections of the note, in order; none: the tabs that changed
    bool a3 = false;                   ///< --papier A3 (A4 otherwise)
    bool envelope = false;             ///< --enveloppe: the axles' most unfavourable position too
    std::string usageError;         ///< set when the arguments are refused (French; exit kExitUsage)

    /** Runs without a window: every action but the window (the help and version texts included). */
    bool headless() const { return action != Action::Window || !usageError.empty(); }
};

/** Reads the program's arguments, UTF-8, the program's name first (as argv). */
Invocation parseArguments(const std::vector<std::string>& arguments);

/** The text of --help: usage, commands, options, exit statuses. */
std::string helpText();

/** Without a window, the toolkit's notices (a missing runtime folder …) stay off standard error. */
void quietQt();

/**
 * Runs what `invocation` asks, other than the window, and returns the exit status. Results and texts go
 * to `out`, each refusal and error to `err` (one line each, in French). `version` is the program's. The
 * study is opened as the window opens it and each page computes as its button does; nothing is asked.
 * The note needs the application (fonts, the PDF writer).
 */
int runCommand(const Invocation& invocation, const std::string& version, std::ostream& out,
               std::ostream& err);

} // namespace shell
