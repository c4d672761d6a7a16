/*
 * Grid-cell handlers of the main tab: they lock the beam rows of TabFibres, check and store an
 * edited fibre and recalculate, build the hints of K and T1, and map the Harmonique item to the
 * harmonic m.
 */
#include "app/MainTab.h"

#include "ui/NumberText.h"

#include <string>

namespace app {

void MainTab::TabFibresCanEditCell(int /*ACol*/, int ARow, bool& CanEdit) const {
    // the beam rows hold automatic abscissae; the fixed cells stay as the grid answered
    const long long poutres = NPoutres.intValue();
    // Beam rows start at row 3: with 4 beams, rows 3–6 are locked, and only when CoefAlpha is not
    // 1 and CheckAbsPoutre is checked.
    if (CoefAlpha.value() != 1 && poutres != 0 && CheckAbsPoutre.checked() && 2 < ARow && ARow <= 2 + poutres)
        CanEdit = false;
}

void MainTab::TabFibresCellValidate(int ACol, int ARow, std::string& Value, bool& Valid) {
    const std::optional<double> v = ui::tryParse(Value);
    // With btab 5, fibres from -5 to 5 are accepted; unparsable text is refused.
    Valid = v && -param.btab <= *v && *v <= param.btab;
    // a refused fibre is neither stored nor computed: the results stay those of the fibre shown
    if (!Valid) return;
    // The fibre is copied into column 0 of T1, in the same row.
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
        // The fibre y comes from column 0 of this row, and the load e from row 1 of this column.
        return "fibre standard sollicitée y=" + K.cell(0, ARow) + "\r\n" +
               "abscisse charge unitaire  e=" + K.cell(ACol, 1) + "\r\n" + "Valeur du coefficient";
    }
}

std::string MainTab::T1GridHint(int ACol, int ARow) const {
    // Rows 0–1 and the fibre column have no hint.
    if (ARow < 2 || ACol <= 0) return {};
    return "Fibre y = " + T1.cell(0, ARow) + "\r\n" +
           "Un clic de souris copie la valeur de la cellule dans le presse papier";
}

void MainTab::HarmoniqueClick() {
    static constexpr std::uint8_t harmonics[] = {1, 3, 5, 7, 9};
    const int item = Harmonique.itemIndex();
    // Items 0–4 give m = 1, 3, 5, 7, 9 (item 2 gives 5); any other index, such as -1 with no item
    // chosen, gives 1.
    param.m = item >= 0 && item < 5 ? harmonics[item] : 1;
    K.setCell(5, 0, "Theta θ" + ui::intText(param.m));
    CALCUL(&Harmonique);
}

} // namespace app
