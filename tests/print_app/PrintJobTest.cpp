/*
 * Tests the main form's print buttons end to end. Each click asks the fake dialogs for a printer
 * setup, which returns a recording surface, and the test then reads the texts and page operations
 * recorded on it. SetUp gives θ a nonzero value because printing is refused while θ1 is zero. The
 * tests also cover refusal and cancellation, how the form's choices reach the pages, and the
 * tangents left in the engine after a print run.
 */
#include "app/TForm1.h"

#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = ui::RecordingSurface::Op::Kind;

struct PrintJob : ::testing::Test {
    // Members are built in declaration order, so the decimal comma is set before the form is
    // constructed and formats its values.
    struct Comma {
        Comma() { ui::setDecimalSeparator(','); }
    } comma;
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form{dialogs, clipboard};
    std::shared_ptr<ui::RecordingSurface> printer = std::make_shared<ui::RecordingSurface>();

    void SetUp() override {
        // This is the surface the fake printer setup hands back; resetting it stands for a
        // cancelled setup.
        dialogs.printerAnswer = printer;
        form.CoefTheta.setValue(0.5);
    }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& t : printer->texts())
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }
    int count(Kind kind) const { return static_cast<int>(printer->opsOf(kind).size()); }
};

TEST_F(PrintJob, AllFibresButtonPrintsTheStandardFibresOfTheSlab) {
    form.BtnInfluence.click();
    EXPECT_EQ(dialogs.printerSetups, 1);
    // There are 21 fibres, one per page, from −b to +b. That gives 20 page breaks between 21
    // pages, inside one document.
    EXPECT_EQ(printer->pageCount(), 21);
    EXPECT_EQ(count(Kind::NewPage), 20);
    EXPECT_EQ(printer->documentsEnded(), 1);
    const auto fibres = startingWith("EXAMEN DE LA FIBRE TRANSVERSALE Y = ");
    ASSERT_EQ(fibres.size(), 21u);
    const double b = form.param.b;
    EXPECT_EQ(fibres.front(), "EXAMEN DE LA FIBRE TRANSVERSALE Y = " + ui::generalText(-b) + "m");
    EXPECT_EQ(fibres.back(), "EXAMEN DE LA FIBRE TRANSVERSALE Y = " + ui::generalText(b) + "m");
    // α, θ and ν as the table shows them
    const auto line3 = startingWith("alpha");
    ASSERT_EQ(line3.size(), 21u);
    // The third header line quotes α, θ and ν from the cells of table K, so its formatting matches
    // the table.
    EXPECT_EQ(line3[0], "alpha α = " + form.K.cell(4, 0) + " - Theta θ1 = " + form.K.cell(6, 0) +
                            " (harmonique m = 1) - Poisson ν = " + form.K.cell(2, 0));
    EXPECT_EQ(startingWith("Tablier: " + ui::generalText(form.param.Ltab) + "m - Chaussée: ").size(), 21u);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Setting Leq to 8 gives b = 4, so the fibre at 4.5 lies outside the slab and still prints, with a
// decimal comma.
TEST_F(PrintJob, ParticularFibreButtonPrintsOnePageEvenOutsideTheSlab) {
    form.Leq.setValue(8); // slab narrower than the 10 m deck: b = 4
    ASSERT_EQ(form.param.b, 4);
    form.Fibrey.setValue(4.5);
    form.BtnCourbeFibrePart.click();
    EXPECT_EQ(printer->pageCount(), 1);
    EXPECT_EQ(startingWith("EXAMEN DE LA FIBRE"),
              std::vector<std::string>{"EXAMEN DE LA FIBRE TRANSVERSALE Y = 4,5m"});
}

TEST_F(PrintJob, NoThetaOrCancelledSetUpPrintsNothing) {
    form.CoefTheta.setValue(0);
    form.BtnInfluence.click();
    form.BtnCourbeFibrePart.click();
    // With θ zero, both buttons refuse before any printer setup is asked for.
    EXPECT_EQ(dialogs.printerSetups, 0);
    // each refused with the reason the tables are not current
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const ui::FakeDialogs::Message& m : dialogs.messages) {
        EXPECT_EQ(m.text.rfind("Impression refusée", 0), 0u) << m.text;
        EXPECT_NE(m.text.find("θ1 est nul"), std::string::npos) << m.text;
    }
    dialogs.messages.clear();

    form.CoefTheta.setValue(0.5);
    // When the setup is cancelled it is still asked for once, but nothing is recorded and no
    // message is shown.
    dialogs.printerAnswer.reset();
    form.BtnInfluence.click();
    EXPECT_EQ(dialogs.printerSetups, 1);
    EXPECT_TRUE(printer->ops().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PrintJob, CommentsCheckBoxAndCoefficientChoiceReachThePages) {
    // Item 1 selects μ, as the title shows. With comments unchecked, no line starting with "Coef"
    // is printed.
    form.Coef.setItemIndex(1);
    form.CommentairesGraphe.setChecked(false);
    form.BtnCourbeFibrePart.click();
    EXPECT_EQ(startingWith("COURBE D'INFLUENCE DU COEFFICIENT μ ").size(), 1u);
    EXPECT_TRUE(startingWith("Coef").empty());
    form.CommentairesGraphe.setChecked(true);
    form.BtnCourbeFibrePart.click();
    EXPECT_FALSE(startingWith("Coef").empty());
}

TEST_F(PrintJob, TangentsKeepTheLastPrintedFibre) {
    form.TANGENTE.setChecked(true);
    form.Fibrey.setValue(-1.5);
    form.Coef.setItemIndex(0);
    // The whole-slab run ends at the fibre +b, so the tangents left in form.param and in the
    // engine are those of +b, not of the Fibrey value of −1.5.
    form.BtnInfluence.click(); // last fibre +b
    gmb::ParamGMB expected = form.param;
    gmb::CalculTangentes(expected, form.param.b, 0);
    EXPECT_EQ(form.param.PenteG, expected.PenteG);
    EXPECT_EQ(form.param.OrdD, expected.OrdD);
    EXPECT_EQ(form.courbes.engine().PenteG, expected.PenteG);
}

} // namespace
