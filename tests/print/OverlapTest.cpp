// Every page of the print job on reference decks: no text on another text, on the curve, on an axis
// line or on the deck sketch; nothing outside the printable area; every graduation's number on its
// tick.
#include "PrintFixture.h"
#include "print/InfluenceJob.h"

#include "ui/Fakes.h"
#include "ui/NumberText.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

namespace {

using printtest::Kind;
using printtest::Op;

// The 21 standard fibres as fractions of the slab half-width, scaled by engine.b into each job.
constexpr double kFibre[21] = {-1,    -0.8, -0.75, -2.0 / 3, -0.5, -0.4, -1.0 / 3, -0.25, -0.2, -0.125, 0,
                               0.125, 0.2,  0.25,  1.0 / 3,  0.4,  0.5,  2.0 / 3,  0.75,  0.8,  1};

// One reference deck: deck and slab widths in metres, cantilever width on each side, θ, Poisson's
// ratio, whether cantilever tangents are used, and the number of beams.
struct Deck {
    const char* what;
    double Ltab, LDal, enc, theta, poisson;
    bool tangente;
    int poutres; // beams 3 m apart, drawn on the sketch
};

// a line segment with the width of its pen
struct Trait {
    // demiLargeur is half the pen width, and traverse widens the text box by it on every side.
    ui::Point a, b;
    int demiLargeur;
};

bool chevauche(const ui::Rect& a, const ui::Rect& b) {
    // The strict comparisons mean that boxes which only share an edge do not count as overlapping.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// the segment meets the box widened by the pen (Liang–Barsky clipping)
bool traverse(const Trait& t, const ui::Rect& r) {
    // The box is widened by the pen's half-width, so a thick line that passes just beside a text
    // still counts as crossing it.
    const double left = r.left - t.demiLargeur, right = r.right + t.demiLargeur;
    const double top = r.top - t.demiLargeur, bottom = r.bottom + t.demiLargeur;
    const double dx = t.b.x - t.a.x, dy = t.b.y - t.a.y;
    // t0 and t1 bound the part of the segment, as a fraction from a to b, that lies inside the
    // box.
    double t0 = 0, t1 = 1;
    // strict: a segment along an edge of the box only touches it
    for (const auto& [p, q] : {std::pair{-dx, t.a.x - left}, std::pair{dx, right - t.a.x},
                               std::pair{-dy, t.a.y - top}, std::pair{dy, bottom - t.a.y}}) {
        // p is the segment's direction along one edge's normal and q the start's distance inside
        // that edge. When p is 0 the segment runs parallel to the edge, and a q of 0 or less puts
        // it outside or on the edge.
        if (p == 0) {
            if (q <= 0) return false;
            continue;
        }
        // u is where the segment meets that edge: entering edges (p < 0) raise t0 and leaving
        // edges lower t1. For example, (0,0)–(10,0) against the box from x 2 to 4 and y -1 to 1
        // gives t0 0.2 and t1 0.4, so it crosses.
        const double u = q / p;
        if (p < 0)
            t0 = std::max(t0, u);
        else
            t1 = std::min(t1, u);
    }
    // Requiring t0 < t1 strictly means that a segment touching the box at a single point does not
    // cross it.
    return t0 < t1;
}

std::string nom(const ui::Rect& r) {
    std::ostringstream o;
    // Formats a box as its two corners for the failure messages.
    o << "(" << r.left << ", " << r.top << ")–(" << r.right << ", " << r.bottom << ")";
    return o.str();
}

struct Overlap : ::testing::Test {
    void SetUp() override { ui::setDecimalSeparator(','); }

    /** Every collision of the pages recorded, one line each. */
    static std::vector<std::string> collisions(ui::RecordingSurface& s) {
        // Checks page by page: it collects the page's ops, derives each text's ink box, then tests
        // every text against the other texts, the curve, the sketch, the ellipses and the axes.
        std::vector<std::string> out;
        const int pages = s.pageCount();
        for (int page = 1; page <= pages; ++page) {
            struct Texte {
                ui::Rect box;
                std::string text;
            };
            std::vector<Texte> textes;
            std::vector<Trait> courbe, axes, esquisse;
            std::vector<ui::Rect> ovales;
            for (const Op& o : s.ops()) {
                if (o.page != page) continue;
                // nothing outside the printable area, a pen's half-width included
                const int m = (o.kind == Kind::Line ? o.pen.width : 0) / 2;
                if (std::min(o.x1, o.x2) - m < 0 || std::min(o.y1, o.y2) - m < 0 ||
                    std::max(o.x1, o.x2) + m > s.printableWidth() ||
                    std::max(o.y1, o.y2) + m > s.printableHeight())
                    out.push_back("page " + std::to_string(page) + ": outside the printable area: « " +
                                  o.text + " » " + nom({o.x1, o.y1, o.x2, o.y2}));
                if (o.kind == Kind::Ellipse) ovales.push_back({o.x1, o.y1, o.x2, o.y2});
                // Pens of width 5 or 20 are taken as the deck sketch. This test is separate from
                // the chain below, which classifies texts, the width-8 curve and the thin black
                // axis lines.
                if (o.kind == Kind::Line && (o.pen.width == 5 || o.pen.width == 20))
                    esquisse.push_back({{o.x1, o.y1}, {o.x2, o.y2}, o.pen.width / 2});
                if (o.kind == Kind::Text) {
                    textes.push_back({{o.x1, o.y1, o.x2, o.y2}, o.text});
                } else if (o.kind == Kind::TextRect) {
                    // A TextRect records its layout rectangle and not its ink. With the op's font
                    // set, the text is measured and placed centred horizontally and, by its flags,
                    // at the bottom, the vertical centre or the top. For example, a rectangle from
                    // 10 to 4950 holding a 1000-pixel text gives x = 10 + 3940 / 2 = 1980.
                    s.setFont(o.font);
                    const int w = s.textWidth(o.text);
                    const int h = s.textHeight(o.text);
                    const int x = o.x1 + (o.x2 - o.x1 - w) / 2;
                    const int y = (o.flags & ui::AlignBottom)    ? o.y2 - h
                                  : (o.flags & ui::AlignVCenter) ? o.y1 + (o.y2 - o.y1 - h) / 2
                                                                 : o.y1;
                    textes.push_back({{x, y, x + w, y + h}, o.text});
                } else if (o.kind == Kind::Line && o.pen.width == 8) {
                    // The curve's segments are given a half-width of 4 and the axes 0, so a text
                    // may touch an axis line only at its edge.
                    courbe.push_back({{o.x1, o.y1}, {o.x2, o.y2}, 4});
                } else if (o.kind == Kind::Line && o.pen.width == 1 && o.pen.color == ui::colors::Black) {
                    axes.push_back({{o.x1, o.y1}, {o.x2, o.y2}, 0});
                }
            }
            const std::string p = "page " + std::to_string(page) + ": ";
            for (std::size_t i = 0; i < textes.size(); ++i) {
                // Each pair of texts is compared once, starting from j = i + 1.
                for (std::size_t j = i + 1; j < textes.size(); ++j)
                    if (chevauche(textes[i].box, textes[j].box))
                        out.push_back(p + "« " + textes[i].text + " » " + nom(textes[i].box) + " on « " +
                                      textes[j].text + " » " + nom(textes[j].box));
                // For each text, only the first crossing line of each kind is reported, because of
                // the break, so one text yields at most one line per kind.
                for (const Trait& t : courbe)
                    if (traverse(t, textes[i].box)) {
                        out.push_back(p + "the curve crosses « " + textes[i].text + " »");
                        break;
                    }
                for (const Trait& t : esquisse)
                    if (traverse(t, textes[i].box)) {
                        out.push_back(p + "the deck sketch crosses « " + textes[i].text + " »");
                        break;
                    }
                for (const ui::Rect& o : ovales)
                    if (chevauche(o, textes[i].box)) {
                        out.push_back(p + "« " + textes[i].text + " » on a beam or the fibre marker");
                        break;
                    }
                for (const Trait& t : axes)
                    if (traverse(t, textes[i].box)) {
                        out.push_back(p + "an axis line strikes « " + textes[i].text + " » " +
                                      nom(textes[i].box));
                        break;
                    }
            }
        }
        return out;
    }
    /**
     * Every written graduation against its tick, one line per fault: the load positions' numbers in
     * order, each centred on its major tick (within half its width), the two end numbers and 0 also
     * beside it but between the neighbouring numbers' ticks; the values' numbers in order, each
     * centred on the level of a major tick (within half its height) and on one scale.
     */
    static std::vector<std::string> graduationFaults(ui::RecordingSurface& s, double pxPerM) {
        // pxPerM converts the printed load positions in metres into pixels from the centre line
        // xC.
        std::vector<std::string> out;
        const print::PageGeometry g = print::PageGeometry::of(s);
        for (int page = 1; page <= s.pageCount(); ++page) {
            const std::string p = "page " + std::to_string(page) + ": ";
            std::vector<Op> lignes, nombres;
            for (const Op& o : s.ops()) {
                if (o.page != page) continue;
                if (o.kind == Kind::Line && o.pen.width == 1) lignes.push_back(o);
                if (o.kind == Kind::Text && o.font.size == 5) nombres.push_back(o);
            }
            // The horizontal axis is the thin line running exactly from xL to xR. Pages without
            // one, such as flat-line pages, are skipped.
            int ye = -1;
            for (const Op& l : lignes)
                if (l.y1 == l.y2 && l.x1 == g.xL() && l.x2 == g.xR()) ye = l.y1;
            if (ye < 0) continue; // a page without axes
            std::set<int> majeursX, majeursY;
            for (const Op& l : lignes) {
                // Major ticks on the position axis are vertical lines from 55 above to 55 below
                // the axis. Those on the value axis are horizontal lines from 55 left to 55 right
                // of xC.
                if (l.x1 == l.x2 && l.y1 == ye - 55 && l.y2 == ye + 55) majeursX.insert(l.x1);
                if (l.y1 == l.y2 && l.x1 == g.xC() - 55 && l.x2 == g.xC() + 55) majeursY.insert(l.y1);
            }
            std::vector<Op> enX, enY;
            // Size-5 texts are the axis numbers. Those ending 50 pixels left of xL are values.
            // Those whose top lies one text height plus 25 below the axis, and which do not start
            // 50 pixels right of xR, are load positions.
            for (const Op& n : nombres) {
                if (n.x2 == g.xL() - 50)
                    enY.push_back(n);
                else if (n.x1 != g.xR() + 50 && n.y1 == ye + (n.y2 - n.y1) + 25)
                    enX.push_back(n);
            }
            std::sort(enX.begin(), enX.end(), [](const Op& a, const Op& b) { return a.x1 < b.x1; });
            // The expected tick for a number is xC plus its parsed value times pxPerM, rounded. At
            // 437 pixels per metre, « 2 » expects its tick at xC + 874.
            auto tickDe = [&](const Op& n) {
                return g.xC() + static_cast<int>(ui::Round(ui::parseOr0(n.text) * pxPerM));
            };
            for (std::size_t i = 0; i < enX.size(); ++i) {
                const Op& n = enX[i];
                const double v = ui::parseOr0(n.text);
                const int tick = tickDe(n);
                // A tick one pixel either side is accepted, to allow for rounding.
                if (!majeursX.count(tick) && !majeursX.count(tick - 1) && !majeursX.count(tick + 1))
                    out.push_back(p + "« " + n.text + " » has no major tick");
                // Positions must rise from left to right and be separated by at least a quarter of
                // a text height.
                if (i > 0 && !(ui::parseOr0(enX[i - 1].text) < v && enX[i - 1].x2 + (n.y2 - n.y1) / 4 < n.x1))
                    out.push_back(p + "« " + enX[i - 1].text + " » then « " + n.text + " »: out of order");
                const double w = n.x2 - n.x1;
                // A number is on its tick when its centre is within half its width of the tick.
                // Otherwise only the two end numbers and 0 may sit beside their tick, and only if
                // they stay clear of the neighbouring numbers' ticks.
                if (std::abs((n.x1 + n.x2) / 2.0 - tick) <= w / 2) continue;
                const bool exempt = i == 0 || i + 1 == enX.size() || v == 0;
                const bool entreVoisins = (i == 0 || tickDe(enX[i - 1]) < n.x1) &&
                                          (i + 1 == enX.size() || n.x2 < tickDe(enX[i + 1]));
                if (!exempt || !entreVoisins)
                    out.push_back(p + "« " + n.text + " » off its tick at " + std::to_string(tick) + ": " +
                                  nom({n.x1, n.y1, n.x2, n.y2}));
            }
            // Sorted from top to bottom, the values must strictly decrease.
            std::sort(enY.begin(), enY.end(), [](const Op& a, const Op& b) { return a.y1 < b.y1; });
            for (std::size_t i = 0; i < enY.size(); ++i) {
                const Op& n = enY[i];
                const double centre = (n.y1 + n.y2) / 2.0, demi = (n.y2 - n.y1) / 2.0;
                if (i > 0 && !(ui::parseOr0(enY[i - 1].text) > ui::parseOr0(n.text)))
                    out.push_back(p + "« " + enY[i - 1].text + " » above « " + n.text + " »: out of order");
                bool surTick = false;
                // A value number is on a tick when its vertical centre is within half its height
                // of some major tick.
                for (const int y : majeursY)
                    surTick = surTick || std::abs(y - centre) <= demi;
                if (!surTick) out.push_back(p + "« " + n.text + " » on no major tick");
                // one scale: the level the first and last numbers give
                if (enY.size() > 2) {
                    // The first and last numbers fix a linear scale, and every other number must
                    // lie within half its height of it. For example, 2 at 100 and -2 at 500 put 0
                    // at 300. With two numbers or fewer there is nothing to compare.
                    const double v0 = ui::parseOr0(enY.front().text), v1 = ui::parseOr0(enY.back().text);
                    const double c0 = (enY.front().y1 + enY.front().y2) / 2.0;
                    const double c1 = (enY.back().y1 + enY.back().y2) / 2.0;
                    const double attendu = c0 + (ui::parseOr0(n.text) - v0) * (c1 - c0) / (v1 - v0);
                    if (std::abs(attendu - centre) > demi)
                        out.push_back(p + "« " + n.text + " » off the scale");
                }
            }
        }
        return out;
    }
};

TEST_F(Overlap, NoTextOnAnotherOrOnTheCurveOnTheReferenceDecks) {
    // Six decks times three α, two coefficients and two sheets give 72 jobs of 21 pages, and every
    // page of each is checked.
    const Deck decks[] = {
        {"6 m slab", 6, 6, 0.5, 0.8, 0, false, 0},
        {"9 m deck, 4 beams × 3 m", 9, 12, 1.0, 0.5, 0.2, false, 4},
        {"12 m deck, tangent cantilevers", 12, 12, 1.5, 0.35, 0.15, true, 0},
        {"15 m slab", 15, 15, 1.0, 1.2, 0.3, false, 0},
        {"15,2 m deck, tangents, 5 beams", 15.2, 15, 1.2, 0.5, 0, true, 5},
        {"12 m deck, 4 beams × 3 m", 12, 12, 1.5, 0.8, 0.2, false, 4},
    };
    const double alphas[] = {0, 0.5, 1};
    const std::uint8_t coefs[] = {gmb::CoefK, gmb::CoefMu};
    const ui::RecordingSurface::Geometry portrait{};
    // landscape on a printer that cannot print the outer 5 mm of the sheet
    const ui::RecordingSurface::Geometry paysage{7016, 4960, 118, 118};
    for (const Deck& d : decks) {
        for (const double alpha : alphas) {
            for (const std::uint8_t coef : coefs) {
                for (const auto* g : {&portrait, &paysage}) {
                    std::ostringstream what;
                    what << d.what << ", α = " << alpha << ", coefficient " << int(coef)
                         << (g == &portrait ? ", portrait" : ", landscape");
                    SCOPED_TRACE(what.str());
                    gmb::ParamGMB engine;
                    engine.Ltab = d.Ltab;
                    engine.btab = d.Ltab / 2;
                    engine.LDal = d.LDal;
                    engine.b = d.LDal / 2;
                    // Cantilevers of width enc end at enc inside each deck edge, and Intrados is
                    // the width between them. The 9 m deck with enc 1 gives ends at ±3.5 and an
                    // Intrados of 7.
                    engine.XEncG = d.enc - engine.btab;
                    engine.XEncD = engine.btab - d.enc;
                    engine.Intrados = d.Ltab - 2 * d.enc;
                    engine.alpha = alpha;
                    engine.Theta = d.theta;
                    engine.poisson = d.poisson;
                    engine.SATTLER = true;
                    engine.ENCORBTANGENTE = d.tangente;
                    print::PrintSettings settings;
                    // Beams are 3 m apart and are drawn only on decks that have some.
                    settings.b0 = 3;
                    settings.Poutres = static_cast<std::uint8_t>(d.poutres);
                    settings.DessinPoutres = d.poutres > 0;
                    print::CourbesGuyon c{engine, settings};
                    ui::FakeDialogs dialogs;
                    auto surface = std::make_shared<ui::RecordingSurface>(*g);
                    dialogs.printerAnswer = surface;

                    print::InfluenceJob job;
                    job.CoefTheta = d.theta;
                    job.Coef = coef;
                    for (const double f : kFibre)
                        job.fibres.push_back(engine.b * f);
                    job.alpha = ui::generalText(alpha);
                    job.theta = ui::generalText(d.theta);
                    job.poisson = ui::generalText(d.poisson);
                    job.EncG = job.EncD = d.enc;
                    job.GCG = job.GCD = 0.25;
                    job.LTG = job.LTD = 1.5;
                    job.Commentaire = true;
                    // The job must print all 21 pages, otherwise the checks below would look at an
                    // incomplete document.
                    ASSERT_EQ(print::printInfluenceLines(c, engine, dialogs, job), 21);
                    const std::vector<std::string> found = collisions(*surface);
                    EXPECT_TRUE(found.empty()) << found.size() << " collisions, first: " << found.front();
                    const print::PageGeometry geo = print::PageGeometry::of(*surface);
                    // Recomputes the job's horizontal half-window, the wider half-width rounded up
                    // to 0.1 m, to get the pixels per metre. The 15,2 m deck gives max(7.6, 7.5) =
                    // 7.6.
                    const double xmax =
                        print::CourbesGuyon::ArrondiVAL(true, std::max(engine.btab, engine.b), 10);
                    const std::vector<std::string> faults =
                        graduationFaults(*surface, geo.LZONE / (2 * xmax));
                    EXPECT_TRUE(faults.empty())
                        << faults.size() << " graduations wrong, first: " << faults.front();
                }
            }
        }
    }
}

} // namespace
