#pragma once

#include "app/StudyProperties.h"
#include "ui/Control.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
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
    /** "L'étude « fileName » ne peut pas être ouverte : " then `reason`. */
    StudyError(const std::string& fileName, const std::string& reason);
    /** The reason alone ("la valeur de « Alpha » … est hors de ses limites (0 à 1)."), to say it of
     *  a study being saved. */
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

/**
 * Studies: every input of every page as a JSON text, values as the controls show them (a field's text,
 * a check box's state, a choice's index, the input cells of a grid: its editable columns below the fixed
 * rows, when the grid is enabled), under the controls' names. No result is stored: the program
 * recomputes them.
 *
 * The file says its kind ("format": "ORVANEL étude"), its version (major.minor) and the program's.
 * A newer minor version opens (its unknown members, objects included, are kept and written back); a
 * newer major does not. A member that is absent or null leaves the control at its start value.
 */
namespace study {

inline constexpr const char* kFormat = "ORVANEL étude";
inline constexpr int kMajor = 1;
// 1.1: the study's properties ("proprietes"), which 1.0 files do not hold
inline constexpr int kMinor = 1;

/** What a study may hold: a study is about a hundred inputs and a few short grids, so these bounds
 *  only refuse files that are not studies, before they cost time or stack. */
inline constexpr int kMaxDepth = 64;        ///< nested objects and arrays
inline constexpr int kMaxMembers = 500;     ///< members of one object, elements of one array
inline constexpr int kMaxValues = 20000;    ///< values in the whole file

/** A study file read and checked as a whole (kind, version, shape); each control's value is checked
 *  when it is given (give). */
class Document {
  public:
    /** Throws StudyError; `fileName` names the file in messages. */
    Document(const std::string& text, const std::string& fileName);
    ~Document();
    Document(Document&&) noexcept;
    const std::string& fileName() const { return fileName_; }
    /** The value of `control` in `page`: null when the file holds none (or null). Throws StudyError
     *  when the page is not an object. */
    const nlohmann::ordered_json* find(const StudyPage& page, const std::string& control) const;
  private:
    std::unique_ptr<nlohmann::ordered_json> doc_;
    std::string fileName_;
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

/**
 * Gives `control` of `page` its value in `doc`, if the file holds one, checked as typing it would be
 * now: a field's number within the limits it has at this moment, a choice among its items, each grid
 * cell through the grid's own validation (onValidateCell), rows and columns within the grid. Raises
 * the control's events as the user's input does. Throws StudyError naming the control and its tab.
 */
void give(const Document& doc, const StudyPage& page, ui::Control& control);

/** Runs a step of giving `page` a study (its recalculation): a fault a handler raises there refuses the
 *  study, naming the page. */
void run(const Document& doc, const StudyPage& page, const std::function<void()>& step);

/** What the inputs show, in a form to compare (equal when every input shows the same). */
std::string snapshot(const std::vector<StudyPage>& pages);

} // namespace study

} // namespace app
