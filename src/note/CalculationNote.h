// The calculation note of a study: every chosen tab computed from the study's inputs on a window of
// its own, out of sight, and set as a document (cover, contents, one section per tab).
#pragma once

#include "note/Document.h"
#include "note/PdfOutline.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {
class TForm1;
}
namespace pages {
class Page;
struct PageGroup;
} // namespace pages

namespace note {

/** The sections, by the names the command line takes, in the order of the tabs (and of the note). */
inline constexpr std::array<const char*, 6> kSectionNames = {"principal", "fourier", "rives",
                                                             "rigidites", "dalle",   "essieux"};

/** What the note holds. */
struct Choice {
    std::vector<std::string> sections; ///< names of kSectionNames, any order
    // the main tab's parts
    bool tableK = true;
    bool valeursT1 = true;
    bool lignesStandard = true;    ///< the influence lines of the 21 standard fibres
    bool ligneParticuliere = false; ///< the influence line of the particular fibre
    /** The axles' most unfavourable position (their envelope), computed as its button computes it:
     *  chosen when the window shows one computed from its current inputs. */
    bool enveloppe = false;
};

/** A section that could not be computed from its inputs, with the program's French message. */
struct Refusal {
    std::string section; ///< the tab's caption
    std::string message;
};

/** The sections whose inputs differ from the start values, in the order of kSectionNames. */
std::vector<std::string> changedSections(app::TForm1& form);

/** The caption of a section's tab ("CALCULS COEFFICIENTS GMB"), for the dialog. */
std::string sectionCaption(app::TForm1& form, const std::string& name);

/**
 * The note of a study. Its text is opened in a window of the note's own (without a display, as a
 * study is opened: the main tab recalculated), each chosen page's button is pressed there as the user
 * would press it, and what the pages then show is set as the note's sections: the inputs as shown,
 * then the results, or the refusal in a framed box. The window shown to the user is never touched.
 *
 * The note keeps its window: the document's drawings draw from it until the note is gone.
 */
class CalculationNote {
  public:
    /** Throws std::runtime_error (the study's French refusal) when the text cannot be opened, and
     *  std::invalid_argument for a section name not in kSectionNames. `progress` is told how many
     *  sections are done out of how many, and again while a long one (the axles) runs; a false
     *  answer stops (Interrupted is thrown). Nothing here touches a window: the note may be computed
     *  apart from the window's thread. */
    CalculationNote(const std::string& studyText, const std::string& fileName, const std::string& version,
                    const Choice& choice, const std::function<bool(int, int)>& progress = {});
    ~CalculationNote();
    CalculationNote(const CalculationNote&) = delete;
    CalculationNote& operator=(const CalculationNote&) = delete;

    const Document& document() const { return doc_; }
    const std::vector<Refusal>& refusals() const { return refusals_; }
    /** Title, author, subject and creator of the PDF. */
    PdfInfo info() const;

    /** The user stopped the work. */
    struct Interrupted {};

  private:
    class Capture;
    struct Blank;
    /** The main tab: its inputs by group, then the parts chosen (the opening of the study computed
     *  its tables). */
    void principal(const Choice& choice);
    /** Any other page: its inputs as shown, its button pressed through compute(), its results as
     *  shown, or its refusal when nothing it shows changed. */
    void pageSection(pages::Page& page, const Choice& choice);
    /** The axles' envelope, after their coefficients: its grid among the results, or its refusal. */
    void envelope(Section& section);
    /** A group of a page's controls: its fields in one block, its grids, reports and drawings. */
    void shown(Section& section, const pages::PageGroup& group);
    /** The section's refusal: its box, and the entry the dialog lists. */
    void refuse(Section& section, const std::string& message);
    /** The warnings given with results, in boxes. */
    void warnings(Section& section);

    std::unique_ptr<Capture> dialogs_;
    std::unique_ptr<Blank> clipboard_;
    std::unique_ptr<app::TForm1> copy_;
    Document doc_;
    std::vector<Refusal> refusals_;
    std::vector<std::string> said_;
};

} // namespace note
