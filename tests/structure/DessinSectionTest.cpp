/*
 * Tests drawSection on a recording surface at 96 dpi. Every drawn op must stay inside the page and
 * no two text boxes may overlap. The start section must be drawn to one scale across and up, with
 * its labels, its lines and three ellipses. A section that cannot be drawn must produce no lines
 * or ellipses, only text saying why. Each test builds its section from sectionDepart, changes at
 * most a field or two, draws it and inspects the recorded ops.
 */
#include "structure/DessinSection.h"

#include "pages/Chart.h"
#include "ui/Locale.h"
#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace structure;
using Op = ui::RecordingSurface::Op;

// Fills all kEntreesSection inputs through the 1-based entree accessor, so v[0] goes to row 1;
// tests then override single named fields.
SectionPoutreDalle sectionDepart() {
    SectionPoutreDalle s;
    const double v[kEntreesSection] = {35220, 35220, 3,   0.1775, 0.2375, 1.8, 0.1, 0.05, 0.5,
                                       0,     0.15,  0.2, 1.1,    0.4,    0,   0.2, 0.5,  0.5};
    for (int row = 1; row <= kEntreesSection; ++row)
        entree(s, row) = v[row - 1];
    return s;
}

/** A screen-sized area at 96 dpi, as the page shows it. */
ui::RecordingSurface ecran(int w, int h) {
    ui::RecordingSurface::Geometry g;
    g.pageWidth = w;
    g.pageHeight = h;
    g.dpiX = g.dpiY = 96;
    return ui::RecordingSurface(g);
}

// Keeps both kinds of text op, plain and rectangle-bound, because both take up space that the
// overlap check must compare.
std::vector<Op> textes(const ui::RecordingSurface& s) {
    std::vector<Op> out;
    for (const Op& op : s.ops())
        if (op.kind == Op::Kind::Text || op.kind == Op::Kind::TextRect) out.push_back(op);
    return out;
}

class DessinSectionTest : public ::testing::Test {
  protected:
    // Set once for the suite because expected labels such as "0,5 m" are written with a comma as
    // the decimal separator.
    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }
};

TEST_F(DessinSectionTest, EverythingStaysInsideTheAreaAndNoLabelCoversAnother) {
    SectionPoutreDalle tallNarrow = sectionDepart();
    tallNarrow.LDAL = 0.6;
    tallNarrow.LTET = 0.6;
    SectionPoutreDalle wideFlat = sectionDepart();
    wideFlat.LDAL = 12;
    SectionPoutreDalle thinSlab = sectionDepart();
    thinSlab.EDALG = thinSlab.EDALD = 0.01; // Gd and G nearly on the slab's underside
    struct Case {
        const char* name;
        SectionPoutreDalle s;
        int w, h;
    } cases[] = {
        {"start section", sectionDepart(), 330, 300},
        {"tall and narrow", tallNarrow, 330, 300},
        {"wide and flat", wideFlat, 330, 300},
        {"thin slab in a small area", thinSlab, 160, 120},
    };
    for (const Case& c : cases) {
        ui::RecordingSurface s = ecran(c.w, c.h);
        drawSection(s, {c.s, {}});
        ASSERT_FALSE(s.ops().empty()) << c.name;
        for (const Op& op : s.ops()) {
            // A line's stroke reaches half its pen width past its end points: a 3 px pen gives
            // half = 1, so x1 = 1 passes while x1 = 0 fails.
            const int half = op.kind == Op::Kind::Line ? op.pen.width / 2 : 0;
            EXPECT_GE(std::min(op.x1, op.x2) - half, 0) << c.name << " " << op.text;
            EXPECT_GE(std::min(op.y1, op.y2) - half, 0) << c.name << " " << op.text;
            EXPECT_LE(std::max(op.x1, op.x2) + half, c.w) << c.name << " " << op.text;
            EXPECT_LE(std::max(op.y1, op.y2) + half, c.h) << c.name << " " << op.text;
        }
        const std::vector<Op> t = textes(s);
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t j = i + 1; j < t.size(); ++j) {
                // Strict comparisons treat each text op's (x1,y1)-(x2,y2) as a box, so boxes that
                // only share an edge, one ending at x = 50 and the next starting at 50, do not
                // count as overlapping.
                const bool overlap =
                    t[i].x1 < t[j].x2 && t[j].x1 < t[i].x2 && t[i].y1 < t[j].y2 && t[j].y1 < t[i].y2;
                EXPECT_FALSE(overlap) << c.name << ": " << t[i].text << " / " << t[j].text;
            }
    }
}

TEST_F(DessinSectionTest, TheStartSectionShowsItsElementsToScale) {
    ui::RecordingSurface s = ecran(330, 300);
    drawSection(s, {sectionDepart(), {}});

    const std::vector<std::string> t = s.texts();
    for (const char* label : {"Gp", "Gd", "G", "axe neutre Z = 1,587 m", "0,5 m"})
        EXPECT_NE(std::find(t.begin(), t.end(), label), t.end()) << label;
    EXPECT_EQ(s.opsOf(Op::Kind::Ellipse).size(), 3u);

    // 18 edges of the beam, 4 of the slab, the dashed axis, the scale bar and its two ticks
    std::vector<Op> poutre, dalle, axe;
    // Lines are sorted by pen into beam colour, slab colour and dashed style; a line matching
    // several tests lands in each matching list.
    for (const Op& op : s.opsOf(Op::Kind::Line)) {
        if (op.pen.color == pages::chart::kCurveColors[0]) poutre.push_back(op);
        if (op.pen.style == ui::PenStyle::Dash) axe.push_back(op);
        if (op.pen.color == pages::chart::kCurveColors[2]) dalle.push_back(op);
    }
    EXPECT_EQ(poutre.size(), 18u);
    EXPECT_EQ(dalle.size(), 4u);
    ASSERT_EQ(axe.size(), 1u);

    // one scale across and up: the slab is 3 m wide and the beam 2 m high
    const auto [minX, maxX] = std::minmax({dalle[0].x1, dalle[0].x2});
    // Takes the horizontal extent of the first slab line as the slab's 3 m width; if it spans 300
    // px, pxParMetre is 100 and the 2 m beam must measure about 200 px from top to bottom.
    const double pxParMetre = (maxX - minX) / 3.0;
    // haut starts far beyond any page coordinate so the first beam line sets it; bas starts at 0
    // and grows to the largest y, the underside.
    int bas = 0, haut = 1 << 20;
    for (const Op& op : poutre) {
        bas = std::max({bas, op.y1, op.y2});
        haut = std::min({haut, op.y1, op.y2});
    }
    EXPECT_NEAR((bas - haut) / pxParMetre, 2.0, 0.02);
    // the axis lies between the beam's centroid and the slab's, 1.587 m above the underside
    EXPECT_NEAR((bas - axe[0].y1) / pxParMetre, 1.587, 0.02);
}

TEST_F(DessinSectionTest, ASectionThatCannotBeDrawnSaysWhy) {
    SectionPoutreDalle sansLargeur = sectionDepart();
    sansLargeur.LDAL = 0;
    struct Case {
        // Pairs a section with a message; the HAME case keeps the drawable start section, so its
        // failure must come from the message.
        CroquisSection c;
        const char* mot;
    } cases[] = {
        {{sectionDepart(), "La valeur de HAME « abc » n'est pas un nombre."}, "HAME"},
        {{sansLargeur, {}}, "LDAL"},
    };
    for (const Case& c : cases) {
        ui::RecordingSurface s = ecran(330, 300);
        drawSection(s, c.c);
        EXPECT_TRUE(s.opsOf(Op::Kind::Line).empty());
        EXPECT_TRUE(s.opsOf(Op::Kind::Ellipse).empty());
        const std::vector<std::string> t = s.texts();
        ASSERT_EQ(t.size(), 2u);
        // rfind starting at position 0 can only match at the start, so this checks that the second
        // text begins with the prefix.
        EXPECT_EQ(t[1].rfind("Section non dessinable :", 0), 0u) << t[1];
        EXPECT_NE(t[1].find(c.mot), std::string::npos) << t[1];
    }
}

} // namespace
