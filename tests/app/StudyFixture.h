#pragma once

// What the study tests share: files, what a window shows, and a study touching every kind of input.
#include "FormFixture.h"

#include "../common/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace app::test {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Every input's text as the user sees it, page by page. The standard fibres are not typed: they are the
// row headings of the last complete run, like the tables, so the fibre grid counts only when it is open.
inline std::vector<std::string> shown(TForm1& f) {
    std::vector<std::string> out;
    for (const StudyPage& p : f.studyPages())
        for (ui::Control* c : p.inputs) {
            std::string v = p.name + "." + c->name() + "=";
            if (auto* e = dynamic_cast<ui::NumEdit*>(c)) v += e->text();
            if (auto* s = dynamic_cast<ui::SpinEdit*>(c)) v += s->text();
            if (auto* b = dynamic_cast<ui::CheckBox*>(c)) v += b->checked() ? "oui" : "non";
            if (auto* t = dynamic_cast<ui::Toggle*>(c)) v += t->caption();
            if (auto* r = dynamic_cast<ui::RadioGroup*>(c)) v += r->selectedText();
            if (auto* g = dynamic_cast<ui::StringGrid*>(c); g && (g != &f.TabFibres || !f.Ystandards.checked()))
                for (int row = 0; row < g->rowCount(); ++row)
                    for (int col = 0; col < g->colCount(); ++col)
                        v += g->cell(col, row) + "|";
            out.push_back(v);
        }
    return out;
}

// Two screens input by input: a mismatch names the control instead of a truncated list.
inline void expectSameScreens(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]);
}

inline std::vector<std::string> cells(const ui::StringGrid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            out.push_back(g.cell(c, r));
    return out;
}

class StudyTest : public FormTest {
  protected:
    testfiles::TempDir dir{"orvanel_etude"};
    fs::path file(const std::string& name) const { return dir.path() / name; }

    // A study with something changed on every kind of input of the main tab and the Fourier tab.
    static void changeEverything(TForm1& f) {
        f.CoefTheta.setText("0,65");
        f.CoefPoisson.setValue(0.2);
        f.CoefAlpha.setValue(0.35);
        f.Largeur.setValue(11.5);
        f.Leq.setValue(11.5);
        f.Coef.setItemIndex(1);
        f.BasculENTRETOISES.setOn(!f.BasculENTRETOISES.on());
        f.TCHEB.setChecked(false);
        f.TANGENTE.setChecked(true);
        f.Precision.setValue(5);
        f.Harmonique.setItemIndex(2);
        f.Ystandards.setChecked(false);
        ASSERT_TRUE(f.TabFibres.commitEdit(1, 16, "3,2"));
        f.ONGLETFOURIER.NatCharge.setItemIndex(3);
        f.ONGLETFOURIER.PORTEE.setValue(24);
        f.ONGLETFOURIER.NEssieux.setValue(4);
        ASSERT_TRUE(f.ONGLETFOURIER.ConvFourier.commitEdit(1, 2, "120"));
        ASSERT_TRUE(f.ONGLETFOURIER.ConvFourier.commitEdit(2, 2, "1,5"));
        // beyond the start deck's half-width: allowed by the study's wider deck
        f.ONGLETRIVES.We.setValue(5.5);
        f.ONGLETRIVES.WIP1.setValue(0.42);
        ASSERT_TRUE(f.ONGLETRIGIDITES.GEOM.commitEdit(1, 3, "0,3500"));
        f.ONGLETRIGIDITES.FormulALPHA.setItemIndex(0);
        f.ONGLETRIGIDITES.TORSIONSETRA.setOn(!f.ONGLETRIGIDITES.TORSIONSETRA.on());
        f.ONGLETDALLE.POINTS.setValue(5);
        ASSERT_TRUE(f.ONGLETDALLE.GEOMDAL.commitEdit(1, 5, "2,5"));
        f.ONGLETDALLE.PORTEEDAL.setValue(21);
        f.ONGLETDALLE.ToggleDal.setOn(!f.ONGLETDALLE.ToggleDal.on());
        f.ONGLETDIFFUSION.NatES.setItemIndex(2);
        f.ONGLETDIFFUSION.Nes.setValue(2);
        ASSERT_TRUE(f.ONGLETDIFFUSION.TES.commitEdit(1, 1, "130"));
        f.ONGLETDIFFUSION.LimitesEnveloppe.setItemIndex(2);
        f.ONGLETDIFFUSION.LimiteGauche.setValue(-4.25);
        f.ONGLETDIFFUSION.LimiteDroite.setValue(3.75);
        f.ONGLETDIFFUSION.PasEnveloppe.setValue(0.025);
        f.ONGLETDIFFUSION.FibreExaminee.setValue(-1.5);
    }
};

} // namespace app::test
