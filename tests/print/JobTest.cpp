/*
 * Runs the influence-line print job end to end and checks what it puts on a recording surface. The
 * fixture builds the default deck, a CourbesGuyon bound to that deck and to the print settings,
 * and fake dialogs whose printer answer is a RecordingSurface. Each test calls answer() before
 * run() or a direct print call, because run() reads the ops from the shared printer pointer and
 * records nothing without one. The cases cover pages and their order, silent and warned refusals,
 * interruption and aborted documents, titles, the horizontal window, the tangents left on the
 * engine, page ranges and preview. pagesToPrint is also tested alone on ranges, order and copies.
 */
#include "PrintFixture.h"
#include "print/InfluenceJob.h"

#include "ui/Fakes.h"
#include "ui/Faults.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using printtest::Kind;
using printtest::Op;

// The 21 standard fibres as fractions of the slab half-width b, symmetric about the axis with
// index 10 at 0. The expected headings, -5m first and 5m last, show that the default deck's b is
// 5.
constexpr double kFibre[21] = {-1,    -0.8, -0.75, -2.0 / 3, -0.5, -0.4, -1.0 / 3, -0.25, -0.2, -0.125, 0,
                               0.125, 0.2,  0.25,  1.0 / 3,  0.4,  0.5,  2.0 / 3,  0.75,  0.8,  1};

// engine and settings are declared before c because members are initialised in declaration order
// and c is constructed from both.
struct Job : ::testing::Test {
    gmb::ParamGMB engine = printtest::defaultDeck();
    print::PrintSettings settings;
    print::CourbesGuyon c{engine, settings};
    ui::FakeDialogs dialogs;
    std::shared_ptr<ui::RecordingSurface> printer;
    std::vector<Op> recorded;

    // The expected texts, such as "Y = 7,5m" and "θ1 = 0,5", are written with a comma as the
    // decimal separator.
    void SetUp() override { ui::setDecimalSeparator(','); }

    // Builds a job with coefficient K and CoefTheta 0.5. The α, θ and ν strings are shown as typed
    // in the page headings, while CoefTheta is the value the job tests: 0 refuses silently and a
    // negative value refuses with a warning.
    print::InfluenceJob job(std::vector<double> fibres) const {
        print::InfluenceJob j;
        j.CoefTheta = 0.5;
        j.Coef = gmb::CoefK;
        j.fibres = std::move(fibres);
        j.alpha = "1";
        j.theta = "0,5";
        j.poisson = "0";
        j.EncG = j.EncD = 1;
        j.GCG = j.GCD = 0.25;
        j.LTG = j.LTD = 1.5;
        j.Commentaire = true;
        return j;
    }
    std::vector<double> standardFibres() const {
        std::vector<double> ys;
        for (double f : kFibre)
            ys.push_back(engine.b * f);
        return ys;
    }
    // Each call makes a fresh surface, so the ops of an earlier run never add up. The default
    // geometry is the portrait sheet, and a Geometry argument gives another sheet.
    void answer(const ui::RecordingSurface::Geometry& g = {}) {
        printer = std::make_shared<ui::RecordingSurface>(g);
        dialogs.printerAnswer = printer;
    }
    // When the printer was reset, as in the cancel case, recorded is emptied rather than keeping
    // the previous run's ops.
    int run(const print::InfluenceJob& j) {
        const int pages = print::printInfluenceLines(c, engine, dialogs, j);
        recorded = printer ? printer->ops() : std::vector<Op>{};
        return pages;
    }
    // The bool comparison adds 1 for each op of the kind and 0 otherwise.
    int count(Kind kind) const {
        int n = 0;
        for (const Op& o : recorded)
            n += o.kind == kind;
        return n;
    }
    // rfind with position 0 only matches at the start, so this is a starts-with test on every
    // recorded text.
    std::vector<std::string> pageHeadings() const {
        std::vector<std::string> out;
        for (const Op& o : recorded)
            if (o.text.rfind("EXAMEN DE LA FIBRE", 0) == 0) out.push_back(o.text);
        return out;
    }
};

// Twenty-one fibres give 21 pages. The first page needs no NewPage, hence 20, and the single
// EndDoc must close the document as the last op.
TEST_F(Job, AllStandardFibresOnePageEachInOrder) {
    answer();
    EXPECT_EQ(run(job(standardFibres())), 21);
    EXPECT_EQ(dialogs.printerSetups, 1);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.front().kind, Kind::BeginDoc);
    EXPECT_EQ(recorded.back().kind, Kind::EndDoc);
    EXPECT_EQ(count(Kind::NewPage), 20);
    EXPECT_EQ(count(Kind::EndDoc), 1);
    const auto headings = pageHeadings();
    ASSERT_EQ(headings.size(), 21u);
    EXPECT_EQ(headings.front(), "EXAMEN DE LA FIBRE TRANSVERSALE Y = -5m");
    EXPECT_EQ(headings[10], "EXAMEN DE LA FIBRE TRANSVERSALE Y = 0m");
    EXPECT_EQ(headings.back(), "EXAMEN DE LA FIBRE TRANSVERSALE Y = 5m");
    // each heading on its own page
    int page = 0;
    // The counter rises by one for each heading, so headings must fall on pages 1, 2, 3 and so on
    // in fibre order, one per page.
    for (const Op& o : recorded)
        if (o.text.rfind("EXAMEN", 0) == 0) {
            EXPECT_EQ(o.page, ++page);
        }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A fibre beyond the slab's edge at 5 still gets its own page, and the heading writes 7.5 with a
// comma.
TEST_F(Job, ParticularFibreOutsideTheSlabStillGivesOnePage) {
    answer();
    EXPECT_EQ(run(job({7.5})), 1);
    EXPECT_EQ(count(Kind::NewPage), 0);
    EXPECT_EQ(pageHeadings(), std::vector<std::string>{"EXAMEN DE LA FIBRE TRANSVERSALE Y = 7,5m"});
}

// With CoefTheta 0 the job returns before the printer setup dialog and shows no message. After
// that, a null printer answer stands for the cancelled setup: the dialog is shown once and nothing
// is recorded.
TEST_F(Job, NothingPrintedWithoutThetaOrWhenTheSetUpIsCancelled) {
    auto j = job(standardFibres());
    j.CoefTheta = 0;
    answer();
    EXPECT_EQ(run(j), 0);
    EXPECT_EQ(dialogs.printerSetups, 0); // silent: no dialog, no message
    EXPECT_TRUE(dialogs.messages.empty());

    dialogs.printerAnswer.reset(); // the user cancels
    printer.reset();
    EXPECT_EQ(run(job(standardFibres())), 0);
    EXPECT_EQ(dialogs.printerSetups, 1);
    EXPECT_TRUE(recorded.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// FakeDialogs is reset for each case so the setup count and the warnings start from zero. Each of
// the three engine states is refused before the printer setup with the same single warning.
TEST_F(Job, EngineWithoutCoefficientsIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        double Theta, b;
    } const cases[] = {{"never calculated", 0, 0}, {"no slab width", 0.5, 0}, {"θ beyond the engine", 60, 5}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        dialogs = ui::FakeDialogs{};
        engine.Theta = t.Theta;
        engine.b = t.b;
        answer();
        EXPECT_EQ(run(job({0.0})), 0);
        EXPECT_EQ(dialogs.printerSetups, 0);
        EXPECT_EQ(dialogs.textsOf(ui::FakeDialogs::Kind::Warning),
                  std::vector<std::string>{print::kSansCoefficientsMessage});
    }
}

TEST_F(Job, AFailingPageStillEndsTheDocument) {
    int calls = 0;
    // The coefficient source counts its calls and throws after 7000, which the NewPage bounds
    // below place after the first page and before the last.
    c.setCoefSource([&](const gmb::ParamGMB& p, double y, double e, std::uint8_t k) {
        if (++calls > 7000) throw ui::ArithmeticFault(ui::ArithmeticFault::Kind::DivisionByZero);
        return gmb::CoefGMB(p, y, e, k);
    });
    answer();
    // printInfluenceLines is called directly because run() would not reach its snapshot of the ops
    // once the exception escapes.
    EXPECT_THROW(print::printInfluenceLines(c, engine, dialogs, job(standardFibres())), ui::ArithmeticFault);
    recorded = printer->ops();
    // Even when a page throws, the document is ended exactly once and counted as aborted.
    EXPECT_EQ(count(Kind::EndDoc), 1);
    EXPECT_EQ(printer->documentsAborted(), 1) << "a failed document is dropped, not half-printed";
    EXPECT_EQ(recorded.back().kind, Kind::EndDoc);
    EXPECT_GE(count(Kind::NewPage), 1);
    EXPECT_LT(count(Kind::NewPage), 20);
}

// The surface keeps the pages started before the interruption, with at least 1. For example, an
// interruption after 3 pages leaves 3 pages, reports 0 printed and drops one document. With -1 all
// 21 pages are printed and nothing is dropped. Each run registers one long work titled for the job
// with a total of 21.
TEST_F(Job, RunsAsALongWorkThatInterrompreDrops) {
    struct Case {
        int interruptAt; // pages done when the user presses "Interrompre"; -1: never
        int printed;     // pages the job reports
        int aborted;     // documents dropped
    } const cases[] = {{-1, 21, 0}, {0, 0, 1}, {3, 0, 1}, {20, 0, 1}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.interruptAt);
        dialogs = ui::FakeDialogs{};
        dialogs.interruptAt = t.interruptAt;
        answer();
        EXPECT_EQ(run(job(standardFibres())), t.printed);
        ASSERT_EQ(dialogs.longWorks.size(), 1u);
        EXPECT_EQ(dialogs.longWorks[0],
                  (std::pair<std::string, int>{"Impression des lignes d'influence", 21}));
        EXPECT_EQ(printer->documentsEnded(), 1);
        EXPECT_EQ(printer->documentsAborted(), t.aborted);
        EXPECT_EQ(printer->pageCount(), t.interruptAt < 0 ? 21 : std::max(1, t.interruptAt));
    }
}

// A title with several fibres gives their count and their first and last y. A title with one fibre
// gives its y with a comma. The suggested file is passed to the document dialog unchanged.
TEST_F(Job, TheDocumentIsNamedAfterTheStudyTheCoefficientAndTheFibres) {
    struct Case {
        std::vector<double> fibres;
        std::uint8_t coef;
        const char* title;
    } const cases[] = {
        {standardFibres(), gmb::CoefK,
         "pont.orv - Lignes d'influence du coefficient K, 21 fibres, y = -5 à 5 m"},
        {{2.5}, gmb::CoefMu, "pont.orv - Lignes d'influence du coefficient μ, fibre y = 2,5 m"},
    };
    for (const Case& t : cases) {
        dialogs = ui::FakeDialogs{};
        answer();
        print::InfluenceJob j = job(t.fibres);
        j.Coef = t.coef;
        j.etude = "pont.orv";
        j.fichierPropose = "/etudes/pont-lignes-influence.pdf";
        run(j);
        ASSERT_EQ(dialogs.documents.size(), 1u);
        EXPECT_EQ(dialogs.documents[0].title, t.title);
        EXPECT_EQ(dialogs.documents[0].suggestedFile, "/etudes/pont-lignes-influence.pdf");
    }
}

// XMax is the larger of the deck and slab half-widths, rounded up to 0.1 m. For example, 10 and
// 10.1 give 5 and 5.05, so 5.1, while 9.93 and 8 give 4.965 and 4, so 5.0. The window is
// symmetric, so LX is twice XMax.
TEST_F(Job, HorizontalWindowIsTheWiderHalfWidthRoundedUpToTenCentimetres) {
    struct Case {
        double Ltab, LDal, XMax;
    } const cases[] = {{10, 10, 5.0}, {10, 10.1, 5.1}, {12, 10, 6.0}, {9.93, 8, 5.0}, {7, 10.02, 5.1}};
    for (const Case& t : cases) {
        engine.Ltab = t.Ltab;
        engine.btab = t.Ltab / 2;
        engine.LDal = t.LDal;
        engine.b = t.LDal / 2;
        engine.XEncG = -engine.btab;
        engine.XEncD = engine.btab;
        answer();
        run(job({0.0}));
        EXPECT_NEAR(c.fenetre.XMax, t.XMax, 1e-12) << t.Ltab << " / " << t.LDal;
        EXPECT_EQ(c.fenetre.XMin, -c.fenetre.XMax);
        EXPECT_EQ(c.fenetre.LX, 2 * c.fenetre.XMax);
    }
}

TEST_F(Job, TangentsFollowEachFibreAndKeepTheLastOnes) {
    struct Case {
        const char* what;
        double XEncG, XEncD;
        bool set;
    } const cases[] = {
        {"both cantilevers", -4, 4, true},
        {"left cantilever only", -4, 5, true}, // the right tangent is taken at the deck edge
        {"no cantilever", -5, 5, false},
    };
    // The tangent fields are seeded with 99 so that an untouched field shows. After the fibres
    // -2.5 and 1.25 they must equal CalculTangentes on the last fibre, 1.25. With the cantilever
    // ends at the deck edges ±5 they stay 99.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        engine.XEncG = t.XEncG;
        engine.XEncD = t.XEncD;
        engine.ENCORBTANGENTE = true;
        engine.PenteG = engine.OrdG = engine.PenteD = engine.OrdD = 99;
        answer();
        run(job({-2.5, 1.25}));
        gmb::ParamGMB last = engine;
        gmb::CalculTangentes(last, 1.25, gmb::CoefK);
        if (t.set) {
            EXPECT_EQ(engine.PenteG, last.PenteG);
            EXPECT_EQ(engine.OrdG, last.OrdG);
            EXPECT_EQ(engine.PenteD, last.PenteD);
            EXPECT_EQ(engine.OrdD, last.OrdD);
        } else {
            EXPECT_EQ(engine.PenteG, 99);
            EXPECT_EQ(engine.OrdD, 99);
        }
    }
}

// The job samples through one engine context per page, built before the page's tangent lines are
// written: its pages are those of the free CoefGMB reading the same set, cantilever lines included.
TEST_F(Job, PagesAreThoseOfTheFreeEngineFunction) {
    engine.XEncG = -4;
    engine.XEncD = 3.5;
    engine.ENCORBTANGENTE = true;
    engine.alpha = 0.4;
    engine.SATTLER = true;
    const std::vector<double> fibres = {-2.5, 0.0, 1.25, 4.5};
    answer();
    run(job(fibres));
    const std::vector<Op> throughContexts = recorded;

    // An explicit source that calls CoefGMB stands in for the per-page engine context. The second
    // run must then match the first op for op in kind, page, coordinates and text.
    c.setCoefSource(
        [](const gmb::ParamGMB& p, double y, double e, std::uint8_t k) { return gmb::CoefGMB(p, y, e, k); });
    answer();
    run(job(fibres));
    ASSERT_EQ(recorded.size(), throughContexts.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const Op &a = throughContexts[i], &b = recorded[i];
        EXPECT_TRUE(a.kind == b.kind && a.page == b.page && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
                    a.y2 == b.y2 && a.text == b.text)
            << "op " << i << " on page " << a.page << ": " << a.text << " / " << b.text;
    }
}

// LZONE is measured from each job's own surface: the second job on a landscape sheet does not keep
// the 4370 of the portrait run.
TEST_F(Job, EachJobMeasuresItsOwnPage) {
    answer();
    run(job({0.0}));
    EXPECT_EQ(c.geo.LZONE, 4370);
    answer({7016, 4960, 0, 0, -1, -1, 600, 600}); // landscape
    run(job({0.0}));
    EXPECT_EQ(c.geo.LZONE, 6426);
    EXPECT_EQ(c.geo.HZONE, 4015);
}

} // namespace

// The selection is read as from, to, copies, collate and reverse. A "to" of 0 runs to the last
// page, a range past the end is clamped, and a range wholly outside gives nothing. Uncollated
// copies repeat each page in turn, and reverse starts from the last page of the range.
TEST(PagesToPrint, RangeOrderAndCopiesAsTheDialogChose) {
    struct Case {
        const char* what;
        int count;
        ui::PageSelection selection;
        std::vector<int> pages;
    } const cases[] = {
        {"every page once", 4, {}, {1, 2, 3, 4}},
        {"pages 2 to 3", 21, {2, 3}, {2, 3}},
        {"from 20 to the end", 21, {20, 0}, {20, 21}},
        {"a range beyond the document is clamped", 3, {2, 9}, {2, 3}},
        {"a range outside the document prints nothing", 1, {2, 3}, {}},
        {"last page first", 3, {0, 0, 1, true, true}, {3, 2, 1}},
        {"two collated copies", 3, {0, 0, 2, true, false}, {1, 2, 3, 1, 2, 3}},
        {"two copies of each page", 3, {0, 0, 2, false, false}, {1, 1, 2, 2, 3, 3}},
        {"range, reversed, uncollated", 21, {4, 5, 2, false, true}, {5, 5, 4, 4}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(print::pagesToPrint(t.count, t.selection), t.pages);
    }
}

// Pages 2 and 3 are the fibres 5 × -0.8 = -4 and 5 × -0.75 = -3.75, with one NewPage between them.
// The dialog is still offered all 21 pages. A range that misses a one-page document returns 0 and
// records not even BeginDoc.
TEST_F(Job, OnlyThePagesOfTheDialogsRangeArePrinted) {
    answer();
    printer->setPageSelection({2, 3});
    EXPECT_EQ(run(job(standardFibres())), 2);
    EXPECT_EQ(dialogs.pageCounts, std::vector<int>{21}) << "the dialog offers the document's pages";
    EXPECT_EQ(count(Kind::NewPage), 1);
    EXPECT_EQ(pageHeadings(), (std::vector<std::string>{"EXAMEN DE LA FIBRE TRANSVERSALE Y = -4m",
                                                        "EXAMEN DE LA FIBRE TRANSVERSALE Y = -3,75m"}));

    // nothing of the document in the range: no empty document either
    recorded.clear();
    answer();
    printer->setPageSelection({5, 6});
    EXPECT_EQ(run(job({0.0})), 0);
    EXPECT_TRUE(recorded.empty());
}

// A negative θ is refused before the printer setup with its own warning, whose text must not
// mention "rouge".
TEST_F(Job, NegativeThetaSaysSoInsteadOfBlamingRedFields) {
    engine.Theta = -0.5; // what the recalculation leaves for θ1 = -0,5
    auto j = job({0.0});
    j.CoefTheta = -0.5;
    answer();
    EXPECT_EQ(run(j), 0);
    EXPECT_EQ(dialogs.printerSetups, 0);
    EXPECT_EQ(dialogs.textsOf(ui::FakeDialogs::Kind::Warning),
              std::vector<std::string>{print::kThetaNegatifMessage});
    EXPECT_EQ(std::string(print::kThetaNegatifMessage).find("rouge"), std::string::npos);
}

// The preview draws all 21 pages on its own surface whatever page range the printer holds, and it
// ends that document. Only with previewPrints set does it go through the printer setup; it then
// prints the single page of the one-fibre job and returns 1.
TEST_F(Job, PreviewDrawsEveryPageAndPrintsOnlyWhenAsked) {
    answer();
    printer->setPageSelection({2, 2}); // the last print dialog's range does not cut the preview
    EXPECT_EQ(print::previewInfluenceLines(c, engine, dialogs, job(standardFibres())), 0);
    ASSERT_TRUE(dialogs.previewSurface);
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_EQ(dialogs.printerSetups, 0) << "closing the preview prints nothing";
    EXPECT_EQ(dialogs.previewSurface->pageCount(), 21);
    EXPECT_EQ(dialogs.previewSurface->documentsEnded(), 1);

    dialogs.previewPrints = true; // "Imprimer…" in the preview
    printer->setPageSelection({});
    EXPECT_EQ(print::previewInfluenceLines(c, engine, dialogs, job({1.0})), 1);
    EXPECT_EQ(dialogs.printerSetups, 1);
    EXPECT_EQ(printer->pageCount(), 1);
}
