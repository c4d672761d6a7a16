/*
 * Checks the hints, clipboard copies and edits of the main window's coefficient grid K,
 * particular-values grid T1 and fibre grid TabFibres. Each test starts from the fixture's window,
 * with its comma separator, after θ1 is set to 0.5. Clicks and drags go to the recording
 * clipboard, whose text and write count are compared. The fibre tests uncheck Ystandards first,
 * because the fibre grid refuses edits while standard fibres are checked.
 */
#include "FormFixture.h"

namespace app::test {
namespace {

class GridHandlersTest : public FormTest {
  protected:
    void SetUp() override { form.CoefTheta.setValue(0.5); }
};

TEST_F(GridHandlersTest, CoefficientTableHints) {
    struct Case {
        int col, row;
        const char* hint;
    };
    const char* const fibres = "Indication des fibres y étudiées\r\nPositions relatives / axe du tablier\r\n"
                               "Tablier de largeur 2b";
    // Rows 0 and 2 of column 0 share the table title, and rows 3 and 24 share the fibre hint.
    // Coefficient cells such as (2, 5) and (21, 24) name their fibre and load abscissa.
    const Case cases[] = {
        {0, 0, "TABLE DES COEFFICIENTS GMB"},
        {0, 2, "TABLE DES COEFFICIENTS GMB"},
        {0, 3, fibres},
        {0, 24, fibres},
        {1, 0, "Données initiales des calculs"},
        {21, 1,
         "Excentrement relatif e des\r\ncharges ponctuelles par\r\nrapport à l'axe du tablier\r\n"
         "Tablier de largeur 2b"},
        {5, 2, "Excentrement e charge ponctuelle\r\nposition absolue de la fibre e / axe"},
        {2, 5,
         "fibre standard sollicitée y=-3b/4\r\nabscisse charge unitaire  e=-4b/5\r\nValeur du coefficient"},
        {21, 24,
         "fibre standard sollicitée y=0,0000\r\nabscisse charge unitaire  e=+b\r\nValeur du coefficient"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form.K.cellHint(c.col, c.row), c.hint) << "(" << c.col << ", " << c.row << ")";
}

TEST_F(GridHandlersTest, ParticularValuesHints) {
    // Title cells and the column of fibres in T1 have no hint. Value cells name their fibre and
    // offer the copy.
    for (const auto& [col, row] : {std::pair{0, 0}, {3, 0}, {3, 1}, {0, 5}, {0, 23}})
        EXPECT_EQ(form.T1.cellHint(col, row), "") << "(" << col << ", " << row << ")";
    EXPECT_EQ(form.T1.cellHint(3, 2),
              "Fibre y = -5,0000\r\nUn clic de souris copie la valeur de la cellule dans le presse papier");
    EXPECT_EQ(form.T1.cellHint(19, 23),
              "Fibre y = y 0,0000m\r\nUn clic de souris copie la valeur de la cellule dans le presse papier");
}

TEST_F(GridHandlersTest, ClickCopiesACellAndDragCopiesABlock) {
    form.K.clickCell(1, 3);
    EXPECT_EQ(clipboard.text, "2,1362");
    // The rectangle lists row 3 before row 2, yet the copied block runs from row 2 to row 3, with
    // tabs between columns and a newline between rows.
    form.T1.dragSelect({13, 3, 14, 2}, 14, 3);
    EXPECT_EQ(clipboard.text, form.T1.cell(13, 2) + "\t" + form.T1.cell(14, 2) + "\n" + form.T1.cell(13, 3) +
                                  "\t" + form.T1.cell(14, 3));
    form.TabFibres.clickCell(1, 2);
    EXPECT_EQ(clipboard.text, "-5,0000");
    // Each click or drag counts as one write, so the three copies give 3.
    EXPECT_EQ(clipboard.writes, 3);
}

TEST_F(GridHandlersTest, StandardFibresLockTheGridAndResetIt) {
    EXPECT_FALSE(form.TabFibres.canEditCell(1, 5)) << "standard fibres at start";
    form.Ystandards.setChecked(false);
    EXPECT_TRUE(form.TabFibres.canEditCell(1, 5));
    EXPECT_EQ(form.TabFibres.cell(1, 5), "-3,3333") << "unchecking keeps the standard values";

    EXPECT_TRUE(form.TabFibres.commitEdit(1, 5, "1,2345"));
    EXPECT_EQ(form.T1.cell(0, 5), "1,2345");
    // An accepted fibre is shown in T1 column 0, and its coefficient is recomputed by CoefGMB at
    // that y.
    EXPECT_EQ(form.T1.cell(1, 5), ui::fixedText(gmb::CoefGMB(form.param, 1.2345, 0, 0), 4));

    // a wider slab moves no abscissa already entered
    form.Leq.setValue(12);
    EXPECT_EQ(form.TabFibres.cell(1, 2), "-5,0000");

    // Rechecking rebuilds every standard fibre from the 12 m width, so the abscissa -5,0000 in row
    // 2 also becomes -6,0000.
    form.Ystandards.setChecked(true);
    EXPECT_EQ(form.TabFibres.cell(1, 5), "-4,0000") << "the standard fibre of the new width";
    EXPECT_EQ(form.TabFibres.cell(1, 2), "-6,0000");
    EXPECT_EQ(form.T1.cell(0, 5), "-4,0000");
    EXPECT_FALSE(form.TabFibres.canEditCell(1, 5));
}

TEST_F(GridHandlersTest, EditedFibreMustLieInTheRealDeck) {
    form.Ystandards.setChecked(false);
    struct Case {
        const char* text;
        bool valid;
        const char* t1;
    };
    // The real deck here spans -5 to 5 m. So 5,0001 is refused, a dot separator is accepted, and
    // empty or non-numeric text is refused.
    const Case cases[] = {
        {"5", true, "5"},          {"-5,0000", true, "-5,0000"}, {"5,0001", false, "-3,7500"},
        {"abc", false, "-3,7500"}, {"", false, "-3,7500"},       {"2.5", true, "2.5"}};
    for (const Case& c : cases) {
        // Each case resets the cell and plants "mark" in T1, so a recalculation shows as a changed
        // cell.
        form.TabFibres.setCell(1, 4, "-3,7500");
        form.CoefPoisson.setValue(0.2);
        form.T1.setCell(1, 4, "mark");
        EXPECT_EQ(form.TabFibres.commitEdit(1, 4, c.text), c.valid) << c.text;
        if (c.valid) {
            EXPECT_NE(form.T1.cell(1, 4), "mark") << c.text << ": recalculated";
            EXPECT_EQ(form.T1.cell(0, 4), ui::fixedText(*ui::tryParse(c.text), 4)) << c.text;
        } else {
            // a refused fibre is neither stored nor computed
            EXPECT_EQ(form.TabFibres.cell(1, 4), "-3,7500") << c.text;
            EXPECT_EQ(form.T1.cell(1, 4), "mark") << c.text << ": no recalculation";
            EXPECT_EQ(form.T1.cell(0, 4), c.t1) << c.text;
        }
        // Setting ν back to 0 makes the next case's 0.2 a new value again.
        form.CoefPoisson.setValue(0);
    }
    // Refused fibres raise no error dialog.
    EXPECT_TRUE(errors().empty());
}

} // namespace
} // namespace app::test
