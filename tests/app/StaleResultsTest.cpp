// Results that know their inputs: once an input they came from changes, a page's results are marked
// stale on the page, and no export button nor print button sends them out under the new inputs.
#include "FormFixture.h"

#include "ui/RecordingSurface.h"

#include "../common/TestFiles.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace app::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class StaleResultsTest : public FormTest {
  protected:
    void SetUp() override {
        form.CoefTheta.setValue(0.5);
        ASSERT_TRUE(dialogs.messages.empty());
        dialogs.saveFileAnswer = (dir.path() / "resultats.xls").string();
    }

    /** The only message shown since the last look, or "" (and a failure) when there is not one. */
    std::string onlyWarning() {
        std::vector<std::string> w = warnings();
        dialogs.messages.clear();
        EXPECT_EQ(w.size(), 1u);
        return w.empty() ? std::string() : w.back();
    }

    testfiles::TempDir dir;
};

struct ExportCase {
    const char* name;
    std::function<ui::Button&(TForm1&)> button;
    std::function<void(TForm1&)> compute; ///< the results, current
    std::function<void(TForm1&)> change;  ///< an input they came from changes
    const char* why;                      ///< what the refusal says changed
    std::function<const std::string&(TForm1&)> line; ///< the page's status line, when it says it
};

TEST_F(StaleResultsTest, EveryExportButtonRefusesResultsWhoseInputsChanged) {
    const auto mainLine = [](TForm1& f) -> const std::string& { return f.EtatCalcul.caption(); };
    // θ1 = 0 stops the recalculation without a word under the inputs: only the refusal says why
    const ExportCase cases[] = {
        {"coefficient table, θ1 emptied", [](TForm1& f) -> ui::Button& { return f.BtnExcelTABLE; },
         [](TForm1&) {}, [](TForm1& f) { f.CoefTheta.setText("0"); }, "θ1", nullptr},
        {"particular values, ν out of its limits", [](TForm1& f) -> ui::Button& { return f.BtnExcelPART; },
         [](TForm1&) {}, [](TForm1& f) { f.CoefPoisson.setText("0,5"); }, "ν", mainLine},
        {"Fourier table, span changed", [](TForm1& f) -> ui::Button& { return f.ONGLETFOURIER.BtnExcelFourier; },
         [](TForm1& f) { f.ONGLETFOURIER.BtnFourier.click(); },
         [](TForm1& f) { f.ONGLETFOURIER.PORTEE.setValue(25); }, "Portée",
         [](TForm1& f) -> const std::string& { return f.ONGLETFOURIER.EtatResultats.caption(); }},
        {"Fourier table, kind of load changed",
         [](TForm1& f) -> ui::Button& { return f.ONGLETFOURIER.BtnExcelFourier; },
         [](TForm1& f) { f.ONGLETFOURIER.BtnFourier.click(); },
         [](TForm1& f) { f.ONGLETFOURIER.NatCharge.setItemIndex(3); }, "« ",
         [](TForm1& f) -> const std::string& { return f.ONGLETFOURIER.EtatResultats.caption(); }},
        {"edge beams, θ1 of the main tab changed", [](TForm1& f) -> ui::Button& { return f.ONGLETRIVES.BtnEXCELRENF; },
         [](TForm1& f) { f.ONGLETRIVES.BtnCALCPOUTRESRIVES.click(); },
         [](TForm1& f) { f.CoefTheta.setValue(0.8); }, "onglet principal",
         [](TForm1& f) -> const std::string& { return f.ONGLETRIVES.EtatResultats.caption(); }},
        // LM1 computed, another vehicle chosen whose computation is refused: the LM1 coefficients must
        // not go out under the new vehicle's name
        {"axles, vehicle changed and its computation refused",
         [](TForm1& f) -> ui::Button& { return f.ONGLETDIFFUSION.BtnExcelCONVOI; },
         [](TForm1& f) { f.ONGLETDIFFUSION.BtnEffetCONVOI.click(); },
         [](TForm1& f) {
             f.ONGLETDIFFUSION.NatES.setItemIndex(10);
             f.ONGLETDIFFUSION.BtnEffetCONVOI.click();
         },
         "« ", [](TForm1& f) -> const std::string& { return f.ONGLETDIFFUSION.EtatResultats.caption(); }},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FakeDialogs d;
        ui::FakeClipboard clip;
        TForm1 f(d, clip);
        f.CoefTheta.setValue(0.5);
        d.saveFileAnswer = (dir.path() / "resultats.xls").string();
        c.compute(f);
        d.messages.clear();
        if (c.line) {
            EXPECT_EQ(c.line(f), "");
        }

        c.change(f);
        d.messages.clear(); // what the change itself says (a refused computation) is not the point
        if (c.line) {
            EXPECT_TRUE(contains(c.line(f), c.why)) << c.line(f);
        }
        c.button(f).click();
        ASSERT_EQ(d.messages.size(), 1u);
        EXPECT_EQ(d.messages[0].kind, ui::FakeDialogs::Kind::Warning);
        EXPECT_TRUE(contains(d.messages[0].text, "Transfert refusé")) << d.messages[0].text;
        EXPECT_TRUE(contains(d.messages[0].text, c.why)) << d.messages[0].text;
        EXPECT_TRUE(d.saveRequests.empty()) << "no file is asked for";
        EXPECT_FALSE(fs::exists(dir.path() / "resultats.xls"));
    }
}

TEST_F(StaleResultsTest, ResultsComputedAgainExportAndTheLineClears) {
    loads::FourierTab& page = form.ONGLETFOURIER;
    page.BtnFourier.click();
    page.PORTEE.setValue(25);
    EXPECT_NE(page.EtatResultats.caption(), "");
    EXPECT_TRUE(contains(page.EtatResultats.caption(), page.BtnFourier.caption()))
        << "the line names the button to press: " << page.EtatResultats.caption();
    page.BtnFourier.click();
    EXPECT_EQ(page.EtatResultats.caption(), "");
    page.BtnExcelFourier.click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    EXPECT_TRUE(fs::exists(dir.path() / "resultats.xls"));
}

TEST_F(StaleResultsTest, AnInputOfAnotherPageOrAMainValueThePagesDoNotReadLeavesResultsCurrent) {
    form.ONGLETFOURIER.BtnFourier.click();
    form.ONGLETRIVES.BtnCALCPOUTRESRIVES.click();
    ASSERT_TRUE(dialogs.messages.empty());
    // the particular fibre of the main tab is not read by the edge beams; the Fourier tab reads
    // nothing of the main tab
    form.Fibrey.setValue(1);
    form.ONGLETDALLE.PORTEEDAL.setValue(12);
    EXPECT_EQ(form.ONGLETRIVES.EtatResultats.caption(), "");
    EXPECT_EQ(form.ONGLETFOURIER.EtatResultats.caption(), "");
    form.CoefAlpha.setValue(0.5);
    EXPECT_EQ(form.ONGLETFOURIER.EtatResultats.caption(), "");
    EXPECT_NE(form.ONGLETRIVES.EtatResultats.caption(), "");
}

TEST_F(StaleResultsTest, BothPrintButtonsAndTheirPreviewsRefuseStaleTables) {
    dialogs.printerAnswer = std::make_shared<ui::RecordingSurface>();
    form.CoefTheta.setText("0");
    ui::Button* const buttons[] = {&form.BtnInfluence, &form.BtnCourbeFibrePart, &form.BtnApercuInfluence,
                                   &form.BtnApercuFibrePart};
    for (ui::Button* b : buttons) {
        SCOPED_TRACE(b->name());
        b->click();
        const std::string w = onlyWarning();
        EXPECT_TRUE(contains(w, "Impression refusée")) << w;
        EXPECT_TRUE(contains(w, "θ1")) << w;
    }
    EXPECT_EQ(dialogs.printerSetups, 0);
    EXPECT_EQ(dialogs.previews, 0);

    // the tables recomputed: the job runs again
    form.CoefTheta.setValue(0.6);
    form.BtnCourbeFibrePart.click();
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(dialogs.printerSetups, 1);
}

} // namespace
} // namespace app::test
