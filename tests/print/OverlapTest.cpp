// Every page of the print job on reference decks: no text on another text, on the curve or on an
// axis line.
#include "PrintFixture.h"
#include "print/InfluenceJob.h"

#include "ui/Fakes.h"
#include "ui/NumberText.h"

#include <memory>
#include <sstream>

namespace {

using printtest::Kind;
using printtest::Op;

constexpr double kFibre[21] = {-1,    -0.8, -0.75, -2.0 / 3, -0.5, -0.4, -1.0 / 3, -0.25, -0.2, -0.125, 0,
                               0.125, 0.2,  0.25,  1.0 / 3,  0.4,  0.5,  2.0 / 3,  0.75,  0.8,  1};

struct Deck {
    const char* what;
    double Ltab, LDal, enc, theta, poisson;
    bool tangente;
    int poutres; // beams 3 m apart, drawn on the sketch
};

// a line segment with the width of its pen
struct Trait {
    ui::Point a, b;
    int demiLargeur;
};

bool chevauche(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// the segment meets the box widened by the pen (Liang–Barsky clipping)
bool traverse(const Trait& t, const ui::Rect& r) {
    const double left = r.left - t.demiLargeur, right = r.right + t.demiLargeur;
    const double top = r.top - t.demiLargeur, bottom = r.bottom + t.demiLargeur;
    const double dx = t.b.x - t.a.x, dy = t.b.y - t.a.y;
    double t0 = 0, t1 = 1;
    // strict: a segment along an edge of the box only touches it
    for (const auto& [p, q] : {std::pair{-dx, t.a.x - left}, std::pair{dx, right - t.a.x},
                               std::pair{-dy, t.a.y - top}, std::pair{dy, bottom - t.a.y}}) {
        if (p == 0) {
            if (q <= 0) return false;
            continue;
        }
        const double u = q / p;
        if (p < 0)
            t0 = std::max(t0, u);
        else
            t1 = std::min(t1, u);
    }
    return t0 < t1;
}

std::string nom(const ui::Rect& r) {
    std::ostringstream o;
    o << "(" << r.left << ", " << r.top << ")–(" << r.right << ", " << r.bottom << ")";
    return o.str();
}

struct Overlap : ::testing::Test {
    void SetUp() override { ui::setDecimalSeparator(','); }

    /** Every collision of the pages recorded, one line each. */
    static std::vector<std::string> collisions(ui::RecordingSurface& s) {
        std::vector<std::string> out;
        const int pages = s.pageCount();
        for (int page = 1; page <= pages; ++page) {
            struct Texte {
                ui::Rect box;
                std::string text;
            };
            std::vector<Texte> textes;
            std::vector<Trait> courbe, axes;
            for (const Op& o : s.ops()) {
                if (o.page != page) continue;
                if (o.kind == Kind::Text) {
                    textes.push_back({{o.x1, o.y1, o.x2, o.y2}, o.text});
                } else if (o.kind == Kind::TextRect) {
                    s.setFont(o.font);
                    const int w = s.textWidth(o.text);
                    const int h = s.textHeight(o.text);
                    const int x = o.x1 + (o.x2 - o.x1 - w) / 2;
                    const int y = (o.flags & ui::AlignBottom)    ? o.y2 - h
                                  : (o.flags & ui::AlignVCenter) ? o.y1 + (o.y2 - o.y1 - h) / 2
                                                                 : o.y1;
                    textes.push_back({{x, y, x + w, y + h}, o.text});
                } else if (o.kind == Kind::Line && o.pen.width == 8) {
                    courbe.push_back({{o.x1, o.y1}, {o.x2, o.y2}, 4});
                } else if (o.kind == Kind::Line && o.pen.width == 1 && o.pen.color == ui::colors::Black) {
                    axes.push_back({{o.x1, o.y1}, {o.x2, o.y2}, 0});
                }
            }
            const std::string p = "page " + std::to_string(page) + ": ";
            for (std::size_t i = 0; i < textes.size(); ++i) {
                for (std::size_t j = i + 1; j < textes.size(); ++j)
                    if (chevauche(textes[i].box, textes[j].box))
                        out.push_back(p + "« " + textes[i].text + " » " + nom(textes[i].box) + " on « " +
                                      textes[j].text + " » " + nom(textes[j].box));
                for (const Trait& t : courbe)
                    if (traverse(t, textes[i].box)) {
                        out.push_back(p + "the curve crosses « " + textes[i].text + " »");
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
};

TEST_F(Overlap, NoTextOnAnotherOrOnTheCurveOnTheReferenceDecks) {
    const Deck decks[] = {
        {"6 m slab", 6, 6, 0.5, 0.8, 0, false, 0},
        {"9 m deck, 4 beams × 3 m", 9, 12, 1.0, 0.5, 0.2, false, 4},
        {"12 m deck, tangent cantilevers", 12, 12, 1.5, 0.35, 0.15, true, 0},
        {"15 m slab", 15, 15, 1.0, 1.2, 0.3, false, 0},
        {"15,2 m deck, tangents, 5 beams", 15.2, 15, 1.2, 0.5, 0, true, 5},
    };
    const double alphas[] = {0, 0.5, 1};
    const std::uint8_t coefs[] = {gmb::CoefK, gmb::CoefMu};
    const ui::RecordingSurface::Geometry portrait{};
    const ui::RecordingSurface::Geometry paysage{7016, 4960};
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
                    engine.XEncG = d.enc - engine.btab;
                    engine.XEncD = engine.btab - d.enc;
                    engine.Intrados = d.Ltab - 2 * d.enc;
                    engine.alpha = alpha;
                    engine.Theta = d.theta;
                    engine.poisson = d.poisson;
                    engine.SATTLER = true;
                    engine.ENCORBTANGENTE = d.tangente;
                    print::PrintSettings settings;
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
                    ASSERT_EQ(print::printInfluenceLines(c, engine, dialogs, job), 21);
                    const std::vector<std::string> found = collisions(*surface);
                    EXPECT_TRUE(found.empty()) << found.size() << " collisions, first: " << found.front();
                }
            }
        }
    }
}

} // namespace
