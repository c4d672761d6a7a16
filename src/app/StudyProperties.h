#pragma once

#include <string>

namespace app {

/**
 * What identifies a study on paper: the structure, the job, who made and who checked it, the revision
 * and its date, and a free comment. Saved with the study ("proprietes"); the calculation note prints
 * them on its cover and in its headers. Texts are UTF-8; the comment may hold several lines ("\n").
 */
struct StudyProperties {
    std::string ouvrage;      ///< the structure's name
    std::string affaire;      ///< job or reference
    std::string auteur;       ///< author
    std::string verificateur; ///< checker
    std::string indice;       ///< revision ("A", "B" …)
    std::string date;         ///< date of the revision, as typed ("15/12/2026")
    std::string commentaire;  ///< several lines

    friend bool operator==(const StudyProperties&, const StudyProperties&) = default;
};

/** The day's date as a study's default ("dd/mm/yyyy", the French short date). */
std::string todayText();

/** The properties of a new study: every text empty, the date the day's. */
inline StudyProperties startProperties() {
    StudyProperties p;
    p.date = todayText();
    return p;
}

} // namespace app
