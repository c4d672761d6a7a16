/*
 * Finds the heading of the help notes that fits what the user asked help on, and opens the help
 * tab there. sectionAide checks the caller's control names, in the order given, against a fixed
 * table of control and page names. If none matches it tries the page's name, and if that fails too
 * it uses "ASTUCES". AideF1 makes the help tab the active one. It then returns the index of the
 * first notes line equal to that heading.
 */
#include "app/TForm1.h"

#include <string_view>

namespace app {

namespace {

// Several controls share one heading. Names are compared by exact string equality, so a control
// missing from the table falls through to its groups or its page.
struct Section {
    std::string_view controle; ///< a control's name, or a page's (its other controls)
    const char* titre;         ///< heading of the notes
};

// the notes' section of each control of the first tab, then of each page
constexpr Section kSections[] = {
    {"CoefTheta", "PARAMETRES CONSTITUTIFS DU TABLIER"},
    {"CoefPoisson", "PARAMETRES CONSTITUTIFS DU TABLIER"},
    {"CoefAlpha", "PARAMETRES CONSTITUTIFS DU TABLIER"},
    {"BoxTablier", "PARAMETRES CONSTITUTIFS DU TABLIER"},
    {"Largeur", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"Leq", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"LTG", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"LTD", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"GCG", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"GCD", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"EncG", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"EncD", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"BoxLargeurs", "INFORMATIONS UTILES A L'USAGE DU PROGRAMME"},
    {"Entraxe", "PONT A POUTRES MULTIPLES"},
    {"NPoutres", "PONT A POUTRES MULTIPLES"},
    {"CheckAbsPoutre", "PONT A POUTRES MULTIPLES"},
    {"CheckDessinPoutres", "PONT A POUTRES MULTIPLES"},
    {"BoxPoutres", "PONT A POUTRES MULTIPLES"},
    {"TabFibres", "SAISIE DES ABSCISSES LATERALES DES FIBRES Y"},
    {"Fibrey", "CALCUL CHARGE PONCTUELLE EXCENTREE OU REPARTIE"},
    {"excentrement", "CALCUL CHARGE PONCTUELLE EXCENTREE OU REPARTIE"},
    {"eGauche", "CALCUL CHARGE PONCTUELLE EXCENTREE OU REPARTIE"},
    {"eDROITE", "CALCUL CHARGE PONCTUELLE EXCENTREE OU REPARTIE"},
    {"T1", "CALCUL CHARGE PONCTUELLE EXCENTREE OU REPARTIE"},
    {"BOXTABPART", "CALCUL CHARGE PONCTUELLE EXCENTREE OU REPARTIE"},
    {"EntraxeConvoi", "CHARGES PONCTUELLES SUR CHAUSSEE"},
    {"EcartBordure", "CHARGES PONCTUELLES SUR CHAUSSEE"},
    {"EcartCamions", "CHARGES PONCTUELLES SUR CHAUSSEE"},
    {"ConvoiBox", "CHARGES PONCTUELLES SUR CHAUSSEE"},
    {"Harmonique", "HARMONIQUES (IMPAIRES) - DECOMPOSITION EN SERIE DE FOURIER"},
    {"Coef", "CHOIX TABLE GMB"},
    {"BasculENTRETOISES", "CHOIX TABLE GMB"},
    {"BasculV", "CHOIX TABLE GMB"},
    {"BoxPart", "CHOIX TABLE GMB"},
    {"BtnExcelPART", "TRANSFERT EXCEL"},
    {"BtnExcelTABLE", "TRANSFERT EXCEL"},
    {"BoxExcel", "TRANSFERT EXCEL"},
    {"Precision", "PRECISION"},
    {"Ystandards", "FIBRES STANDARDS"},
    {"SATTLERALPHA", "METHODOLOGIE INTERPOLATION DE SATTLER"},
    {"TCHEB", "METHODOLOGIE  D'APPROXIMATION DE TCHEBYCHEV"},
    {"TANGENTE", "METHODOLOGIE ENCORBELLEMENTS TANGENTE"},
    {"BtnInfluence", "LIGNES D'INFLUENCE"},
    {"BtnCourbeFibrePart", "LIGNES D'INFLUENCE"},
    {"BtnApercuInfluence", "LIGNES D'INFLUENCE"},
    {"BtnApercuFibrePart", "LIGNES D'INFLUENCE"},
    {"CommentairesGraphe", "LIGNES D'INFLUENCE"},
    {"BoxInfluence", "LIGNES D'INFLUENCE"},
    {"ONGLETTABLE", "CHOIX TABLE GMB"},
    {"ONGLETFOURIER", "DECOMPOSITION DES CHARGES EN SERIES SINUSOIDALES DE FOURIER"},
    {"ONGLETRIVES", "IMPACT POUTRES RENFORCEES EN RIVE"},
    {"ONGLETRIGIDITES", "DETERMINATION DES RIGIDITES DES POUTRES DALLES"},
    {"ONGLETDALLE",
     "DETERMINATION DE L'ENTRETOISEMENT DES DALLES BIAISES OU DROITES ET DES DALLES CONTINUES"},
    {"ONGLETDIFFUSION", "IMPACTS CHARGES FIBRE MOYENNE DALLE"},
};

} // namespace

// The caller's order decides the result, not the table's order. For example, with the controls
// {"Xyz", "BoxPoutres"}, "Xyz" is absent and "BoxPoutres" gives "PONT A POUTRES MULTIPLES". An
// empty list goes straight to the page.
std::string TForm1::sectionAide(const std::vector<std::string>& controles, const std::string& page) const {
    // the innermost named control first, then its groups, then the page
    for (const std::string& nom : controles)
        for (const Section& s : kSections)
            if (s.controle == nom) return s.titre;
    // The page is tried only when no control matched. For example, the page "ONGLETRIVES" with
    // unknown controls gives "IMPACT POUTRES RENFORCEES EN RIVE".
    for (const Section& s : kSections)
        if (s.controle == page) return s.titre;
    // Used for any page absent from the table when none of its controls is listed.
    return "ASTUCES";
}

int TForm1::AideF1(const std::vector<std::string>& controles, const std::string& page) {
    const std::string titre = sectionAide(controles, page);
    // The tab is switched before the line is searched, so help opens even when no line matches.
    ONGLETS.setActiveIndex(ONGLETS.indexOf("ONGLETAIDE"));
    const std::vector<std::string>& lignes = MemoNotes.lines();
    // A line matches only when the whole line equals the heading; the first such line wins.
    for (std::size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i] == titre) return static_cast<int>(i);
    // Without a match the caller gets the notes' first line, the same index a heading on that line
    // would give.
    return 0;
}

} // namespace app
