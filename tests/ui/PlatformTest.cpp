/*
 * Checks the platform-neutral parts of the UI layer with no window system behind them.
 * RecordingSurface stores each drawing call with the pen, brush, font and page in effect at that
 * moment. dispatch and guarded run a handler and turn a thrown fault into one Error message on a
 * Dialogs object. FakeDialogs answers with whatever the test has put in its fields and keeps every
 * request. The printer test joins these: the program side sees only a Surface from printerSetup,
 * while the test reads the shared RecordingSurface behind it.
 */
#include "ui/Dispatch.h"
#include "ui/Fakes.h"
#include "ui/Faults.h"
#include "ui/NumEdit.h"
#include "ui/RecordingSurface.h"
#include "ui/StringGrid.h"
#include "ui/Workbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kind = ui::FakeDialogs::Kind;
using Op = ui::RecordingSurface::Op;

// A default-built surface has no border, so the printable area is the whole page.
TEST(RecordingSurface, GeometryIsConfigurable) {
    ui::RecordingSurface a4; // A4 at 600 dpi, no border
    EXPECT_EQ(a4.pageWidth(), 4960);
    EXPECT_EQ(a4.printableHeight(), 7016);
    EXPECT_EQ(a4.offsetX(), 0);

    ui::RecordingSurface::Geometry g;
    g.offsetX = 100;
    g.offsetY = 120;
    g.dpiX = 300;
    ui::RecordingSurface bordered(g);
    // Each offset is taken off both sides of the page: 4960 - 2 * 100 across and 7016 - 2 * 120
    // down.
    EXPECT_EQ(bordered.printableWidth(), 4960 - 200);
    EXPECT_EQ(bordered.printableHeight(), 7016 - 240);
    EXPECT_EQ(bordered.dpiX(), 300);
    // Only dpiX was set, so dpiY keeps the default 600.
    EXPECT_EQ(bordered.dpiY(), 600);
}

TEST(RecordingSurface, RecordsEachCallWithThePenBrushAndFontInEffect) {
    ui::RecordingSurface s;
    s.beginDoc();
    s.setPen({ui::colors::Blue, 5, ui::PenStyle::Solid});
    s.moveTo(10, 20);
    s.lineTo(30, 40);
    s.lineTo(50, 40); // from where the last line ended
    s.setPenColor(ui::colors::Red);
    s.setPenStyle(ui::PenStyle::Dash); // keeps its width
    s.setBrush({ui::colors::Red, ui::BrushStyle::Solid});
    s.ellipse(0, 0, 40, 40);
    s.newPage();
    s.setFont("Arial", 7);
    s.setFontColor(ui::colors::Blue);
    s.textOut(100, 200, "EXAMEN");
    s.drawText({10, 0, 4950, 236}, "titre", ui::AlignHCenter | ui::AlignTop | ui::SingleLine);
    s.endDoc();

    // opsOf keeps recording order. lines[1] is therefore the second lineTo, which starts where the
    // first one ended, and lines[0] carries the pen set before the first moveTo.
    const auto lines = s.opsOf(Op::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ((std::vector<int>{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
              (std::vector<int>{30, 40, 50, 40}));
    EXPECT_EQ(lines[0].pen, (ui::Pen{ui::colors::Blue, 5, ui::PenStyle::Solid}));
    EXPECT_EQ(s.penPos(), (ui::Point{50, 40}));

    const Op ellipse = s.opsOf(Op::Kind::Ellipse).at(0);
    // setPenColor and setPenStyle each replace only their own part of the pen. The ellipse
    // therefore gets red and dash but keeps the width 5 from the first setPen.
    EXPECT_EQ(ellipse.pen, (ui::Pen{ui::colors::Red, 5, ui::PenStyle::Dash}));
    EXPECT_EQ(ellipse.brush.color, ui::colors::Red);
    // Pages are numbered from 1 and newPage moves to the next one. The ellipse drawn before
    // newPage is on page 1; the text drawn after it is on page 2.
    EXPECT_EQ(ellipse.page, 1);

    const Op text = s.opsOf(Op::Kind::Text).at(0);
    EXPECT_EQ(text.page, 2);
    EXPECT_EQ(text.font.size, 7);
    EXPECT_EQ(text.font.color, ui::colors::Blue);
    // texts(page) gathers the strings of textOut and drawText alike, in the order they were drawn.
    EXPECT_EQ(s.texts(2), (std::vector<std::string>{"EXAMEN", "titre"}));
    EXPECT_TRUE(s.texts(1).empty());
    EXPECT_EQ(s.pageCount(), 2);
    // endDoc leaves the document and adds one to documentsEnded.
    EXPECT_FALSE(s.inDocument());
    EXPECT_EQ(s.documentsEnded(), 1);
}

TEST(RecordingSurface, TextMetricFollowsFontSizeAndResolution) {
    ui::RecordingSurface s; // 600 dpi: 8 pt is 66.7 pixels
    s.setFont("Arial", 8);
    // The test pins the exact metric at 8 pt: a height of 80 and a width of 100 for three
    // characters.
    EXPECT_EQ(s.textHeight("x"), 80);
    EXPECT_EQ(s.textWidth("abc"), 100);
    EXPECT_EQ(s.textWidth("θ=é"), 100); // characters, not bytes
    // An empty string has zero width, so callers can lay out empty labels without a special case.
    EXPECT_EQ(s.textWidth(""), 0);
    s.setFont("Arial", 8, true);
    EXPECT_GT(s.textWidth("abc"), 100);
}

// dispatch returns false when the handler throws. Steps before the throw keep their effect and
// steps after it never run. Exactly one Error message carries the fault's text.
TEST(Dispatch, AFaultEndsTheHandlerAndShowsTheErrorBox) {
    ui::FakeDialogs dialogs;
    std::vector<std::string> done;
    const bool ok = ui::dispatch(dialogs, [&] {
        done.push_back("written before");
        ui::checkedDiv(1.0, 0.0);
        done.push_back("never");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(done, (std::vector<std::string>{"written before"}));
    EXPECT_EQ(dialogs.messages, (std::vector<ui::FakeDialogs::Message>{{Kind::Error, "Division par zéro"}}));

    // A handler that returns normally makes dispatch return true and adds no message to the same
    // dialogs.
    EXPECT_TRUE(ui::dispatch(dialogs, [] {}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Each case gets a fresh FakeDialogs, so textsOf(Error) holds exactly that fault's message. A
// std::exception that is not one of the known faults is shown with a fixed prefix before its
// what().
TEST(Dispatch, EachKindOfFaultHasItsMessage) {
    struct Case {
        std::function<void()> handler;
        std::string message;
    };
    // The grid has 2 columns and 19 rows, and cell (1, 3) holds text that does not parse as a
    // number.
    ui::StringGrid grid("GEOM", 2, 19);
    grid.setCell(1, 3, "abc");
    const std::vector<Case> cases = {
        {[] { ui::checkedSqrt(-1); }, "Racine carrée d'un nombre négatif"},
        {[&] { grid.getFloat(1, 3); }, "Cell does not contain a float value"},
        {[] { ui::NumEdit("Leq").setValue(std::nan("")); }, "Opération en virgule flottante incorrecte"},
        {[] { throw std::out_of_range("indice"); }, "Erreur inattendue : indice"},
    };
    for (const Case& c : cases) {
        ui::FakeDialogs dialogs;
        ui::dispatch(dialogs, c.handler);
        EXPECT_EQ(dialogs.textsOf(Kind::Error), (std::vector<std::string>{c.message}));
    }
}

// guarded wraps each onChange handler separately, yet a fault raised in the inner handler still
// produces only one box.
TEST(Dispatch, ANestedFaultEndsTheWholeChainWithOneBox) {
    ui::FakeDialogs dialogs;
    ui::NumEdit theta("CoefTheta", ui::NumEdit::Kind::Real, 5);
    ui::NumEdit leq("Leq", ui::NumEdit::Kind::Real, 3);
    std::vector<std::string> log;
    leq.onChange = ui::guarded(dialogs, [&] {
        log.push_back("leq");
        ui::checkedDiv(1, leq.value());
    });
    theta.onChange = ui::guarded(dialogs, [&] {
        log.push_back("theta");
        // setValue runs leq's onChange before it returns, and that handler divides by zero. The
        // fault passes up through this handler as well, so the push_back below it is skipped.
        leq.setValue(0);
        log.push_back("after the correction"); // not reached: the fault ends the outer handler too
    });

    theta.setText("0,4");
    EXPECT_EQ(log, (std::vector<std::string>{"theta", "leq"}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // The value written before the fault stays in the field, shown with the field's three
    // decimals.
    EXPECT_EQ(leq.text(), "0,000"); // what was written stays

    log.clear(); // the next event runs normally
    // The 10 typed here gives a non-zero divisor, so leq's handler completes and no new box
    // appears.
    leq.setText("10");
    EXPECT_EQ(log, (std::vector<std::string>{"leq"}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// saveFile returns nullopt until saveFileAnswer is set. saveRequests records every call, including
// the one answered with nullopt, so the second request sits at index 1.
TEST(FakeDialogs, AnswersAsTheTestSays) {
    ui::FakeDialogs dialogs;
    ui::Dialogs& d = dialogs;
    EXPECT_EQ(d.saveFile("Titre", "TABLES", "", "XLS"), std::nullopt);
    dialogs.saveFileAnswer = "/tmp/a.xls";
    EXPECT_EQ(d.saveFile("Titre", "TABLES", "", "XLS"), "/tmp/a.xls");
    EXPECT_EQ(dialogs.saveRequests.at(1).defaultExtension, "XLS");

    // printerSetup returns null until printerAnswer is set. After that, drawing through the
    // returned Surface lands in the shared RecordingSurface that the test still holds.
    EXPECT_EQ(d.printerSetup(), nullptr);
    auto printer = std::make_shared<ui::RecordingSurface>();
    dialogs.printerAnswer = printer;
    {
        std::unique_ptr<ui::Surface> job = d.printerSetup();
        ASSERT_NE(job, nullptr);
        job->beginDoc();
        job->setPenWidth(8);
        job->line(1, 2, 3, 4);
        job->setFont("Arial", 8);
        EXPECT_EQ(job->textHeight("x"), 80); // the metrics are the printer's
        job->endDoc();
    } // the program releases its surface; the test keeps the recording
    EXPECT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(printer->opsOf(Op::Kind::Line).at(0).pen.width, 8);
    // printerSetups counts both calls, including the one that returned null.
    EXPECT_EQ(dialogs.printerSetups, 2);

    d.warning("ATTENTION");
    d.information("info");
    d.openFile("/tmp/a.xls");
    EXPECT_EQ(dialogs.textsOf(Kind::Warning), (std::vector<std::string>{"ATTENTION"}));
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"/tmp/a.xls"}));
}

// typeName gives a fixed name for each Kind, separate from the message returned by what().
TEST(WorkbookError, NamesItsType) {
    const ui::WorkbookError e(ui::WorkbookError::Kind::FileAccess,
                              "Le fichier est ouvert dans une autre application.");
    EXPECT_STREQ(e.typeName(), "ErreurAccesFichier");
    EXPECT_STREQ(e.what(), "Le fichier est ouvert dans une autre application.");
}

} // namespace
