#pragma once

#include <stdexcept>
#include <string>

namespace xls {

// Every failure of the reader and the writer. kind() names the cause for the error box
// ("EClasseurChiffre", ...); what() is the French sentence shown to the user.
class Error : public std::runtime_error {
  public:
    Error(std::string kind, const std::string& message)
        : std::runtime_error(message), kind_(std::move(kind)) {}

    const std::string& kind() const noexcept { return kind_; }

  private:
    std::string kind_;
};

namespace kind {
inline constexpr const char* FichierVerrouille = "EFichierVerrouille";     // open in another application
inline constexpr const char* FichierLectureSeule = "EFichierLectureSeule"; // read-only file
inline constexpr const char* ClasseurChiffre = "EClasseurChiffre";         // FILEPASS
inline constexpr const char* ClasseurProtege = "EClasseurProtege";         // structure protected
inline constexpr const char* ClasseurMacros = "EClasseurMacros";           // VBA project
inline constexpr const char* ClasseurPartage = "EClasseurPartage";         // shared workbook
inline constexpr const char* ClasseurSigne = "EClasseurSigne";             // digital signature
inline constexpr const char* FormatAncien = "EFormatAncien";               // BIFF2..BIFF5
inline constexpr const char* FormatInconnu = "EFormatInconnu";             // not an .xls workbook
inline constexpr const char* FichierEndommage = "EFichierEndommage";       // inconsistent structure
inline constexpr const char* FeuilleNonRemplacable = "EFeuilleNonRemplacable";
inline constexpr const char* LimiteDepassee = "ELimiteDepassee";
inline constexpr const char* DonneesInvalides = "EDonneesInvalides"; // grid not shaped as declared
inline constexpr const char* Lecture = "ELecture";
inline constexpr const char* Ecriture = "EEcriture";
inline constexpr const char* Verification = "EVerification"; // our own output failed its check
} // namespace kind

} // namespace xls
