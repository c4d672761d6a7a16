#include "app/MainTab.h"

#include "ui/NumberText.h"

#include <string>

namespace app {

void MainTab::TabFibresCanEditCell(int /*ACol*/, int ARow, bool& CanEdit) const {
    // the beam rows hold automatic abscissae; the fixed cells stay as the grid answered
    const long long poutres = NPoutres.intValue();
    if (CoefAlpha.value() != 1 && poutres != 0 && CheckAbsPoutre.checked() && 2 < ARow && ARow <= 2 + poutres)
        CanEdit = false;
}

void MainTab::TabFibresCellValidate(int ACol, int ARow, std::string& Value, bool& Valid) {
    // within the deck shown (the last complete run may have had another width)
    const double btab = Largeur.value() / 2;
    const std::optional<double> v = ui::tryParse(Value);
    Valid = v && -btab <= *v && *v <= btab;
    // a refused fibre is neither stored nor computed: the results stay those of the fibre shown, and
    // the reason is said under the tables while the user stays in the cell
    if (!Valid) {
        const std::string range = "(" + ui::generalText(-btab) + " … " + ui::generalText(btab) + " m)";
        EtatCalcul.setCaption(v ? "Fibre " + ui::generalText(*v) + " hors du tablier réel " + range + " : refusée."
                                : "Fibre « " + Value + " » : saisissez un nombre du tablier réel " + range + ".");
        return;
    }
    TabFibres.setCell(ACol, ARow, Value);
    T1.setCell(0, ARow, Value);
    CALCUL(&TabFibres);
}

std::string MainTab::KGridHint(int ACol, int ARow) const {
    if (ACol == 0)
        return ARow <= 2 ? "TABLE DES COEFFICIENTS GMB"
                         : "Indication des fibres y étudiées\r\nPositions relatives / axe du tablier\r\n"
                           "Tablier de largeur 2b";
    switch (ARow) {
    case 0:
        return "Données initiales des calculs";
    case 1:
        return "Excentrement relatif e des\r\ncharges ponctuelles par\r\nrapport à l'axe du tablier\r\n"
               "Tablier de largeur 2b";
    case 2:
        return "Excentrement e charge ponctuelle\r\nposition absolue de la fibre e / axe";
    default:
        return "fibre standard sollicitée y=" + K.cell(0, ARow) + "\r\n" +
               "abscisse charge unitaire  e=" + K.cell(ACol, 1) + "\r\n" + "Valeur du coefficient";
    }
}

std::string MainTab::T1GridHint(int ACol, int ARow) const {
    if (ARow < 2 || ACol <= 0) return {};
    return "Fibre y = " + T1.cell(0, ARow) + "\r\n" +
           "Un clic de souris copie la valeur de la cellule dans le presse papier";
}

void MainTab::HarmoniqueClick() {
    // the recalculation reads the harmonic and relabels θ with the values it shows
    CALCUL(&Harmonique);
}

} // namespace app
