/*
 * Tests one fibre page of CourbesGuyon through the printtest::Page fixture, which holds the
 * engine, the settings, c and a recording surface. ZEROAXE and Extremum are run on known lines
 * injected with setCoefSource to check the axis crossings, the mean of each zone and the sampled
 * extremes, and an empty source goes back to the engine's coefficients. PrintFibre is then checked
 * on the recorded ops: headings, date and summary, comment lines, values at notable points,
 * drawing order and frames, curve colours, flat and unrepresentable lines, and curve thinning on a
 * surface with a path tolerance.
 */
#include "PrintFixture.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using printtest::Kind;
using printtest::Op;

using Crossings = printtest::Page;

TEST_F(Crossings, ZeroaxeInterpolatesAndOpensTheNextZone) {
    // samples 5 mm apart at −0.2 and +0.6: the line crosses a quarter of the spacing right of the first
    c.ligne.ZEROAXE(1.0, -0.2, 1.005, 0.6);
    EXPECT_TRUE(c.ligne.ExistZEROG);
    EXPECT_FALSE(c.ligne.ExistZEROD);
    EXPECT_NEAR(c.ligne.ZEROG, 1.00125, 1e-12);
    EXPECT_EQ(c.ligne.AireC, 0.6);
    // The second crossing, 2 + 0.005 × 0.3 / 0.4 = 2.00375, opens the right-hand zone with -0.1.
    c.ligne.ZEROAXE(2.0, 0.3, 2.005, -0.1);
    EXPECT_TRUE(c.ligne.ExistZEROD);
    EXPECT_NEAR(c.ligne.ZEROD, 2.00375, 1e-12);
    EXPECT_EQ(c.ligne.AireD, -0.1);
    // a third crossing replaces the second and restarts the right-hand sum
    c.ligne.ZEROAXE(3.0, -0.5, 3.005, 0.5);
    EXPECT_NEAR(c.ligne.ZEROG, 1.00125, 1e-12);
    EXPECT_NEAR(c.ligne.ZEROD, 3.0025, 1e-12);
    EXPECT_EQ(c.ligne.AireD, 0.5);
}

TEST_F(Crossings, ExtremaCrossingsAndMeansOfKnownLines) {
    const double r = std::sqrt(4.1);
    // mean of 4.1 − e² over [lo, hi]
    auto meanParabola = [](double lo, double hi) {
        return 4.1 - (hi * hi * hi - lo * lo * lo) / (3 * (hi - lo));
    };
    struct Case {
        const char* what;
        double btab, b;
        std::function<double(double)> line;
        bool zeroG, zeroD;
        double ZEROG, ZEROD, AIreG, AireC, AireD, tol;
    } const cases[] = {
        // sampled over the wider deck, averaged over the slab's 10 m: 12.005 / 10
        {"constant, deck wider than slab", 6, 5, [](double) { return 1.0; }, false, false, -6, 6, 1.2005, 0,
         0, 1e-9},
        {"rising line", 5, 5, [](double e) { return e - 1.0025; }, true, false, 1.0025, 5, -3.00125, 1.99875,
         0, 0.01},
        {"quarter-spacing crossing", 5, 5, [](double e) { return 160 * (e - 1.00125); }, true, false, 1.00125,
         5, 160 * (-3.000625), 160 * 1.999375, 0, 1.0},
        {"parabola, two crossings", 5, 5, [](double e) { return 4.1 - e * e; }, true, true, -r, r,
         meanParabola(-5, -r), meanParabola(-r, r), meanParabola(r, 5), 0.02},
        // +1 then exactly 0 then −1: neither step is a strict change of sign
        {"a sample exactly 0", 5, 5, [](double e) { return e < -0.0026 ? 1.0 : (e < 0.0024 ? 0.0 : -1.0); },
         false, false, -5, 5, 0, 0, 0, 1e-9},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        engine.btab = t.btab;
        engine.b = t.b;
        // The source ignores the fibre and the coefficient and returns the case's line at load
        // position e.
        c.setCoefSource([&t](const gmb::ParamGMB&, double, double e, std::uint8_t) { return t.line(e); });
        c.Extremum(0, 0);
        EXPECT_EQ(c.ligne.ExistZEROG, t.zeroG);
        EXPECT_EQ(c.ligne.ExistZEROD, t.zeroD);
        EXPECT_NEAR(c.ligne.ZEROG, t.ZEROG, 1e-5);
        EXPECT_NEAR(c.ligne.ZEROD, t.ZEROD, 1e-5);
        EXPECT_NEAR(c.ligne.AIreG, t.AIreG, t.tol);
        EXPECT_NEAR(c.ligne.AireC, t.AireC, t.tol);
        EXPECT_NEAR(c.ligne.AireD, t.AireD, t.tol);
    }
}

TEST_F(Crossings, ExtremesAreTheSampledOnes) {
    c.setCoefSource([](const gmb::ParamGMB&, double, double e, std::uint8_t) { return 4.1 - e * e; });
    c.Extremum(0, 0);
    // The extremes are sample values: 4.1 at the sample e = 0 and 4.1 - 25 = -20.9 at the edges
    // ±5.
    EXPECT_NEAR(c.ligne.MaxV, 4.1, 1e-9);
    EXPECT_NEAR(c.ligne.MinV, -20.9, 1e-9);
}

TEST_F(Crossings, MeanOfKOverTheSlabIsOne) {
    // by the theory of the method, whatever the fibre, when the deck and the slab coincide
    for (double y : {-5.0, -2.5, 0.0, 1.25, 5.0}) {
        // K of the engine itself has no crossing, so AIreG holds the whole-width mean, which must
        // be within 0.003 of 1.
        c.Extremum(y, gmb::CoefK);
        EXPECT_FALSE(c.ligne.ExistZEROG) << y;
        EXPECT_NEAR(c.ligne.AIreG, 1.0, 0.003) << y;
    }
}

TEST_F(Crossings, CrossingsOfTheEngineLineBracketItsSignChanges) {
    // μ of the axis fibre is positive under the load and negative towards both edges
    c.Extremum(0, gmb::CoefMu);
    ASSERT_TRUE(c.ligne.ExistZEROG);
    ASSERT_TRUE(c.ligne.ExistZEROD);
    EXPECT_NEAR(c.ligne.ZEROG, -c.ligne.ZEROD, 1e-6);
    // One millimetre either side of each crossing, the engine's μ must have opposite signs.
    for (double z : {c.ligne.ZEROG, c.ligne.ZEROD}) {
        const double left = gmb::CoefGMB(engine, 0, z - 0.001, gmb::CoefMu);
        const double right = gmb::CoefGMB(engine, 0, z + 0.001, gmb::CoefMu);
        EXPECT_LT(left * right, 0) << z;
    }
    EXPECT_GT(c.ligne.AireC, 0);
    EXPECT_LT(c.ligne.AIreG, 0);
    EXPECT_LT(c.ligne.AireD, 0);
}

struct FibrePage : printtest::Page {
    // xL and yT are the top-left corner of the drawing zone: page margin plus inner margin.
    int xL() const { return c.geo.MargeGaucheP + c.geo.MIG; }
    int yT() const { return c.geo.MargeHauteP + c.geo.MIH; }
    std::vector<Op> textsAtY(int y) const {
        std::vector<Op> out;
        for (const Op& t : ops(Kind::Text))
            if (t.y1 == y) out.push_back(t);
        return out;
    }
    // Returns the first Text or TextRect op whose text starts with the prefix, or null.
    const Op* textStarting(const std::string& prefix) const {
        for (const Op& t : surface.ops())
            if ((t.kind == Kind::Text || t.kind == Kind::TextRect) && t.text.rfind(prefix, 0) == 0) return &t;
        return nullptr;
    }
    void print(double y, std::uint8_t coef = gmb::CoefK, bool commentaire = true) {
        // Prints one page for fibre y with α "1", θ "0,5" and ν "0", the default deck's widths and
        // 1 m cantilevers. commentaire switches the comment lines on or off.
        c.PrintFibre(
            {"1", "0,5", "0", coef, y, engine.Ltab, engine.LDal, 1, 1, 0.25, 1.5, 1.5, 0.25, commentaire});
    }
};

TEST_F(FibrePage, HeadingsDateAndSummary) {
    print(-2.5);
    const Op* h1 = textStarting("COURBE D'INFLUENCE DU COEFFICIENT ");
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h1->text, "COURBE D'INFLUENCE DU COEFFICIENT K DE REPARTITION TRANSVERSALE SELON LA POSITION "
                        "LATERALE e DE LA CHARGE");
    EXPECT_EQ(h1->kind, Kind::TextRect);
    // The long title is one centred single line of size-8 text.
    EXPECT_EQ(h1->flags, ui::AlignHCenter | ui::AlignTop | ui::SingleLine);
    EXPECT_EQ(h1->font.size, 8);
    // the band (5 to 224) cannot hold 80 + 80 + 70 pixels of heading: the block starts at the top
    EXPECT_EQ((ui::Rect{h1->x1, h1->y1, h1->x2, h1->y2}), (ui::Rect{10, 0, 4950, 224}));
    EXPECT_TRUE(hasText("EXAMEN DE LA FIBRE TRANSVERSALE Y = -2,5m"));
    const Op* h3 = textStarting("alpha");
    ASSERT_NE(h3, nullptr);
    EXPECT_EQ(h3->text, "alpha α = 1 - Theta θ1 = 0,5 (harmonique m = 1) - Poisson ν = 0");
    EXPECT_EQ(h3->flags, ui::AlignHCenter | ui::AlignBottom | ui::SingleLine);
    EXPECT_EQ(h3->font.color, ui::colors::Blue);

    // the date, right-aligned on the zone in the top band; the day may turn while the test runs
    const std::string today = ui::shortDate(ui::today());
    const Op* date = textStarting(today.substr(0, 2));
    ASSERT_NE(date, nullptr);
    // The date ends on the zone's right edge, xL + LZONE.
    EXPECT_EQ(date->x2, xL() + c.geo.LZONE);
    EXPECT_EQ(date->font.size, 8);

    const Op* summary = textStarting("Tablier: ");
    ASSERT_NE(summary, nullptr);
    // The extremes are rounded to 6 places, as in the comment line that follows.
    const std::string expected = "Tablier: 10m - Chaussée: 7m - Coefficients extrêmes: " +
                                 ui::generalText(ui::roundTo(c.ligne.MinV, 6)) + " Min. / " +
                                 ui::generalText(ui::roundTo(c.ligne.MaxV, 6)) + " MAX.";
    EXPECT_EQ(summary->text, expected);
    EXPECT_EQ(summary->font.color, ui::colors::Blue);
    EXPECT_EQ(summary->font.size, 7);

    const Op* onFibre = textStarting("Excentrement e=y K=");
    ASSERT_NE(onFibre, nullptr);
    EXPECT_EQ(onFibre->text,
              "Excentrement e=y K=" + ui::generalText(ui::roundTo(gmb::CoefGMB(engine, -2.5, -2.5, 0), 6)));
    EXPECT_EQ(onFibre->x1, xL());
    EXPECT_EQ(onFibre->y2, yT() - 10);
}

TEST_F(FibrePage, HarmonicAndCrossBeamSymbolsInTheHeadings) {
    // The harmonic m appears as θ3 and as "m = 3", and the coefficient's symbol is taken from
    // settings.SYMB, set here at index 3.
    engine.m = 3;
    settings.SYMB[3] = "υ";
    c.PrintFibre({"0,5", "0,8", "0,2", gmb::CoefTranchant, 1, 10, 10, 1, 1, 0.25, 1.5, 1.5, 0.25, false});
    EXPECT_TRUE(hasText("alpha α = 0,5 - Theta θ3 = 0,8 (harmonique m = 3) - Poisson ν = 0,2"));
    ASSERT_NE(textStarting("COURBE D'INFLUENCE DU COEFFICIENT υ DE"), nullptr);
    ASSERT_NE(textStarting("Excentrement e=y υ="), nullptr);
}

TEST_F(FibrePage, CommentLinesFollowTheCrossings) {
    struct Case {
        const char* what;
        std::uint8_t coef;
        std::function<double(double)> line; // empty: the engine
        bool commentaire;
        std::vector<std::string> starts; // lines 11 to 15, "" where none
    } const cases[] = {
        {"K, no crossing", gmb::CoefK, {}, true, {"Coefficient moyen = 1", "", "", "", ""}},
        {"one crossing",
         gmb::CoefK,
         [](double e) { return e - 1.0025; },
         true,
         {"Coef moyen à gauche = -3", "Coef.nul position e = 1,0025m", "Coef moyen à droite = 2", "", ""}},
        {"μ, two crossings",
         gmb::CoefMu,
         {},
         true,
         {"Coef moyen à gauche = -", "Coef.nul position e = -",
          "Coef moyen  central = ", "Coef.nul position e = ", "Coef moyen à droite = -"}},
        {"no comments", gmb::CoefMu, {}, false, {"", "", "", "", ""}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // Each case starts on a cleared surface. An empty std::function selects the engine's own
        // coefficients again.
        surface.clear();
        if (t.line)
            c.setCoefSource([&t](const gmb::ParamGMB&, double, double e, std::uint8_t) { return t.line(e); });
        else
            c.setCoefSource({});
        print(0, t.coef, t.commentaire);
        surface.setFont("Arial", 7);
        // Comment line n lies at yT + n × h in the size-7 font. Only texts starting in the zone's
        // first tenth are counted, so the values written further right are left out.
        const int h = surface.textHeight("X");
        for (int n = 11; n <= 15; ++n) {
            std::vector<Op> at;
            for (const Op& o : textsAtY(yT() + n * h))
                if (o.x1 < xL() + c.geo.LZONE / 10) at.push_back(o);
            const std::string& want = t.starts[n - 11];
            if (want.empty()) {
                EXPECT_TRUE(at.empty()) << "line " << n << ": " << (at.empty() ? "" : at[0].text);
            } else {
                ASSERT_EQ(at.size(), 1u) << "line " << n;
                EXPECT_EQ(at[0].text.rfind(want, 0), 0u) << at[0].text;
                // The x of each comment line uses integer division: a 4370-pixel zone and a
                // 1000-pixel text give xL + 3370 / 20 = xL + 168.
                EXPECT_EQ(at[0].x1, xL() + (c.geo.LZONE - (at[0].x2 - at[0].x1)) / 20);
            }
        }
    }
}

TEST_F(FibrePage, ValuesAtTheNotablePointsOfTheSection) {
    const int H = surface.printableHeight();
    surface.setFont("Arial", 7);
    const int h = surface.textHeight("X");
    struct Case {
        double encG, encD, intrados;
        std::size_t rootValues;
    } const cases[] = {{1, 1, 8, 2}, {1, 0, 9, 1}, {0, 0, 10, 0}};
    // One value is written at the level of the cantilever roots for each cantilever of nonzero
    // width: two, one, then none.
    for (const Case& t : cases) {
        surface.clear();
        engine.Intrados = t.intrados;
        engine.XEncG = -5 + t.encG;
        engine.XEncD = 5 - t.encD;
        c.PrintFibre({"1", "0,5", "0", 0, 2.5, 10, 10, t.encG, t.encD, 0.25, 1.5, 1.5, 0.25, false});
        EXPECT_EQ(textsAtY(H - static_cast<int>(std::lround(1.25 * h)) - 25).size(), t.rootValues) << t.encG;
    }
    // the deck edges: inside their point by 25 pixels, the right one ending there
    const std::string left = ui::generalText(ui::roundTo(gmb::CoefGMB(engine, 2.5, -5, 0), 6));
    const std::string right = ui::generalText(ui::roundTo(gmb::CoefGMB(engine, 2.5, 5, 0), 6));
    bool sawLeft = false, sawRight = false;
    for (const Op& o : ops(Kind::Text)) {
        // 236 and 4606 are the zone frame's left and right edges. The left edge value starts 25
        // pixels inside the frame, and the right one ends 25 pixels inside it.
        if (o.text == left && o.x1 == 236 + 25) sawLeft = true;
        if (o.text == right && o.x2 == 4606 - 25) sawRight = true;
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
}

TEST_F(FibrePage, TextsFirstThenAxesCurveAndSketchOverThem) {
    print(0);
    const auto& all = surface.ops();
    std::size_t lastText = 0, firstCurve = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind == Kind::Text || all[i].kind == Kind::TextRect) {
            // Size-5 axis numbers are drawn with the axes, so only the other texts must all come
            // before the first curve segment. Every text has a solid white background.
            if (all[i].font.size != 5) lastText = i; // the axis numbers come with the axes
            EXPECT_EQ(all[i].brush, (ui::Brush{ui::colors::White, ui::BrushStyle::Solid})) << all[i].text;
        }
        if (all[i].kind == Kind::Line && all[i].pen.width == 8) firstCurve = std::min(firstCurve, i);
    }
    EXPECT_LT(lastText, firstCurve);
    // two frames, page and zone
    const auto frames = ops(Kind::Rectangle);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ((ui::Rect{frames[0].x1, frames[0].y1, frames[0].x2, frames[0].y2}),
              (ui::Rect{1, 1, 4960, 7015}));
    EXPECT_EQ((ui::Rect{frames[1].x1, frames[1].y1, frames[1].x2, frames[1].y2}),
              (ui::Rect{236, 236, 4606, 6307}));
}

TEST_F(FibrePage, CurveIsGreenOnlyWhereTheValueIsNotTheSlabsOwn) {
    struct Case {
        const char* what;
        double b; // slab half-width; the deck's is 5
        bool tangente;
        double greenLeftOf, greenRightOf; // metres
    } const cases[] = {
        {"slab = deck, no tangent", 5, false, -5, 5},
        {"slab wider than the deck", 5.5, false, -5, 5},
        {"tangent over the cantilevers", 5, true, -4, 4},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        surface.clear();
        engine.b = t.b;
        engine.LDal = 2 * t.b;
        engine.ENCORBTANGENTE = t.tangente;
        if (t.tangente) gmb::CalculTangentes(engine, 0, 0);
        // The window is set to the slab half-width rounded up to 0.1 m, so 5.5 stays 5.5 and 5
        // stays 5.
        setWindowX(print::CourbesGuyon::ArrondiVAL(true, t.b, 10));
        print(0);
        int green = 0, red = 0;
        for (const Op& l : ops(Kind::Line)) {
            if (l.pen.width != 8) continue;
            // each segment takes the colour of its right-hand end
            const double e = (l.x2 - c.fenetre.Origine.x) * c.fenetre.LX / c.geo.LZONE;
            const bool outside = e < t.greenLeftOf - 0.003 || e > t.greenRightOf + 0.003;
            const bool inside = e > t.greenLeftOf + 0.003 && e < t.greenRightOf - 0.003;
            if (l.pen.color == ui::colors::Green) {
                ++green;
                EXPECT_FALSE(inside) << e;
            } else {
                ++red;
                EXPECT_EQ(l.pen.color, ui::colors::Red);
                EXPECT_FALSE(outside) << e;
            }
        }
        // The curve is always mostly red, and green appears only when the slab is wider than the
        // deck or the cantilevers use tangents.
        EXPECT_GT(red, 700);
        EXPECT_EQ(green > 0, t.b > 5 || t.tangente);
    }
}

TEST_F(FibrePage, FlatLineSaysSoOnItsPage) {
    struct Case {
        const char* what;
        double y, value;
        std::uint8_t coef;
        const char* message;
    } const cases[] = {
        {"constant K", 0, 0.25, gmb::CoefK,
         "Coefficient K constant, égal à 0,25 pour toute position e de la charge."},
        // μ is exactly 0 on a free edge
        {"μ on the right edge", 5, 0, gmb::CoefMu,
         "Coefficient μ nul pour toute position e de la charge : la fibre y = 5m est un bord libre de la "
         "dalle."},
        {"μ on the left edge", -5, 0, gmb::CoefMu,
         "Coefficient μ nul pour toute position e de la charge : la fibre y = -5m est un bord libre de la "
         "dalle."},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        surface.clear();
        // The constant source makes the line flat. LY 0 means no vertical scale, so no axes and no
        // curve are drawn, and only the headings and the message are written.
        c.setCoefSource([&t](const gmb::ParamGMB&, double, double, std::uint8_t) { return t.value; });
        print(t.y, t.coef);
        EXPECT_EQ(c.fenetre.LY, 0);
        EXPECT_TRUE(hasText(t.message));
        EXPECT_TRUE(hasText("EXAMEN DE LA FIBRE TRANSVERSALE Y = " + ui::generalText(t.y) + "m"));
        EXPECT_TRUE(hasText("alpha α = 1 - Theta θ1 = 0,5 (harmonique m = 1) - Poisson ν = 0"));
        EXPECT_TRUE(ops(Kind::Line).empty()) << "no axes and no curve on a flat line";
    }
    // the engine's own μ on the edge of the slab
    surface.clear();
    // The engine's μ on the fibre y = 5 must be recognised as flat in the same way.
    c.setCoefSource({});
    print(5, gmb::CoefMu);
    EXPECT_EQ(c.fenetre.LY, 0);
    EXPECT_TRUE(hasText("Coefficient μ nul pour toute position e de la charge : la fibre y = 5m est un bord "
                        "libre de la dalle."));
}

} // namespace

namespace {

TEST_F(FibrePage, ALineNoPageCanShowSaysSoInsteadOfHanging) {
    // coefficients of a deck left half-computed: not finite, or so large that value 0 lies billions
    // of pixels off the page
    struct Case {
        const char* what;
        std::function<double(double)> line; // of e
    } const cases[] = {
        {"not a number", [](double) { return std::nan(""); }},
        {"infinite at one point",
         [](double e) { return e > 2 ? std::numeric_limits<double>::infinity() : 0.5; }},
        {"a line from 1e12 to 1e12 + 0,01", [](double e) { return 1e12 + 0.001 * e; }},
    };
    const std::string message =
        "Coefficient K non représentable pour cette fibre : les données du tablier donnent des valeurs non "
        "finies ou hors de toute échelle. Vérifier les données puis relancer l'impression.";
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        surface.clear();
        c.setCoefSource([&t](const gmb::ParamGMB&, double, double e, std::uint8_t) { return t.line(e); });
        print(0, gmb::CoefK);
        EXPECT_TRUE(hasText(message));
        EXPECT_TRUE(ops(Kind::Line).empty()) << "no axes and no curve";
    }
}

// A printer's surface leaves out the curve's points it cannot tell from their neighbours: on the
// default deck and on a 100 m one (three samples to a dot), every text, frame, tick and sketch line
// is drawn as on a surface that draws every point, and the curve keeps its ends, its colours and
// every sample within the device's tolerance (a printer's: one dot), with far fewer points.
TEST_F(FibrePage, ThinningLeavesTheTextsAndMovesTheCurveWithinTheTolerance) {
    constexpr double kTolerance = 1.0;
    struct Printer : ui::RecordingSurface {
        // A surface with a path tolerance of one pixel, on which the curve is thinned.
        double pathTolerance() const override { return kTolerance; }
    };
    struct Case {
        const char* what;
        double halfWidth;
        double y;
        std::size_t fewer; // at least that many times fewer segments than the 1 000 or 10 000 samples
    } const cases[] = {{"default deck, axis", 5, 0, 10},
                       {"default deck, edge", 5, -5, 10},
                       {"100 m deck, fibre at 40 m", 50, 40, 20},
                       {"100 m deck, axis", 50, 0, 20}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // Deck and slab coincide, with 1 m cantilevers on each side.
        engine.Ltab = engine.LDal = 2 * t.halfWidth;
        engine.btab = engine.b = t.halfWidth;
        engine.XEncG = -(t.halfWidth - 1);
        engine.XEncD = t.halfWidth - 1;
        engine.Intrados = 2 * t.halfWidth - 2;
        setWindowX(t.halfWidth);
        surface.clear();
        print(t.y);
        Printer printer;
        // The same page is printed once on the plain surface and once on the tolerant one.
        // InitPrint(surface) then switches back so the next case prints on the plain surface
        // again.
        c.InitPrint(printer);
        print(t.y);
        c.InitPrint(surface);

        const auto isCurve = [](const Op& o) { return o.kind == Kind::Line && o.pen.width == 8; };
        std::vector<Op> all, allThinned, curve, thinned;
        for (const Op& o : surface.ops())
            (isCurve(o) ? curve : all).push_back(o);
        for (const Op& o : printer.ops())
            (isCurve(o) ? thinned : allThinned).push_back(o);
        // Everything but the curve must be identical in order, text and position on both surfaces.
        ASSERT_EQ(all.size(), allThinned.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].kind, allThinned[i].kind) << i;
            EXPECT_EQ(all[i].text, allThinned[i].text) << i;
            EXPECT_EQ((ui::Rect{all[i].x1, all[i].y1, all[i].x2, all[i].y2}),
                      (ui::Rect{allThinned[i].x1, allThinned[i].y1, allThinned[i].x2, allThinned[i].y2}))
                << all[i].text;
        }
        ASSERT_FALSE(thinned.empty());
        // Thinning must cut the segments by at least the case's factor, and it must keep both end
        // points of the curve.
        EXPECT_GT(curve.size(), t.fewer * thinned.size()) << thinned.size() << " of " << curve.size();
        EXPECT_EQ((ui::Point{thinned.front().x1, thinned.front().y1}),
                  (ui::Point{curve.front().x1, curve.front().y1}));
        EXPECT_EQ((ui::Point{thinned.back().x2, thinned.back().y2}),
                  (ui::Point{curve.back().x2, curve.back().y2}));
        // each sample lies within the tolerance of a thinned segment of its colour
        for (const Op& sample : curve) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const Op& l : thinned) {
                if (!(l.pen.color == sample.pen.color)) continue;
                // Each sample's right end is projected onto the segment, with its parameter
                // clamped to the segment's ends, to find its distance. A zero-length segment uses
                // its start.
                const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len2 = dx * dx + dy * dy;
                const double u =
                    len2 > 0
                        ? std::clamp(((sample.x2 - l.x1) * dx + (sample.y2 - l.y1) * dy) / len2, 0.0, 1.0)
                        : 0;
                nearest = std::min(nearest, std::hypot(sample.x2 - l.x1 - u * dx, sample.y2 - l.y1 - u * dy));
            }
            ASSERT_LE(nearest, kTolerance + 1e-9) << sample.x2 << " " << sample.y2;
        }
    }
}

} // namespace
