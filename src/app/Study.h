#pragma once

#include "app/StudyProperties.h"
#include "ui/Control.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/** The inputs of one tab page, saved and reopened under the page's name. */
struct StudyPage {
    std::string name;    ///< "ONGLETPRINCIPAL": the key of the page in the file
    std::string caption; ///< the tab's caption, for messages
    std::vector<ui::Control*> inputs;
};

/** A study that cannot be opened: the French sentence says what and where. */
class StudyError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/**
 * Studies: every input of every page as a JSON text, values as the controls show them (a field's text,
 * a check box's state, a choice's index, the input cells of a grid: its editable columns below the fixed
 * rows, when the grid is enabled), under the controls' names. No result is stored: the program
 * recomputes them.
 *
 * The file says its kind ("format": "ORVANEL étude"), its version (major.minor) and the program's.
 * A newer minor version opens (its unknown members are kept and written back); a newer major does not.
 */
namespace study {

inline constexpr const char* kFormat = "ORVANEL étude";
inline constexpr int kMajor = 1;
// 1.1: the study's properties ("proprietes"), which 1.0 files do not hold
inline constexpr int kMinor = 1;

/** One value to give a control, checked against it: the member of the control's kind. */
struct Assignment {
    using Cells = std::vector<std::vector<std::string>>;
    ui::Control* control = nullptr;
    std::string text; ///< a field's text
    bool on = false;  ///< a check box or a toggle
    int index = 0;    ///< a choice
    Cells cells;      ///< a grid's input cells, row by row
};

/** The text of a study of `pages`. `base` is the text of the study opened last ("" for none): its
 *  members this program does not know are kept. */
std::string write(const std::vector<StudyPage>& pages, const std::string& base,
                  const std::string& programVersion, const StudyProperties& properties = {});

/** The properties a study holds; a study without them (format 1.0) has the start values: every text
 *  empty but the date, the day's. Throws StudyError when they are not an object of texts. */
StudyProperties readProperties(const std::string& text, const std::string& fileName);

/** The properties in a form to compare, as snapshot() does for the inputs. */
std::string snapshot(const StudyProperties& properties);

/** Reads and checks a study for `pages`; nothing is changed. `fileName` names the file in messages.
 *  Throws StudyError. */
std::vector<Assignment> read(const std::string& text, const std::vector<StudyPage>& pages,
                             const std::string& fileName);

/** Gives each control its value, in order (a grid: the cells that exist once the controls before it
 *  have taken theirs). Raises the controls' events as the user's input does. */
void apply(const std::vector<Assignment>& plan);

/** What the inputs show, in a form to compare (equal when every input shows the same). */
std::string snapshot(const std::vector<StudyPage>& pages);

} // namespace study

} // namespace app
