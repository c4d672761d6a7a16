#include "ui/ForwardingSurface.h"
#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kind = ui::RecordingSurface::Op::Kind;

struct Line {
    int x1, y1, x2, y2;
    ui::Pen pen;
    friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> linesOf(const ui::RecordingSurface& s) {
    std::vector<Line> lines;
    for (const auto& op : s.opsOf(Kind::Line))
        lines.push_back({op.x1, op.y1, op.x2, op.y2, op.pen});
    return lines;
}

// A path and a row of segments draw the lines that lineTo and line would, with the pen set before
// them, and leave the pen where a lineTo would; on a surface of its own and through a forwarding one.
TEST(Surface, PathsAndSegmentsDrawTheLinesOfOneByOneCalls) {
    const std::vector<ui::Point> path = {{10, 20}, {30, 25}, {30, 25}, {50, 5}};
    const std::vector<ui::Segment> ticks = {{{0, 0}, {0, 9}}, {{5, 0}, {5, 4}}, {{9, 1}, {9, 7}}};
    const ui::Pen red{ui::colors::Red, 8, ui::PenStyle::Solid};

    ui::RecordingSurface oneByOne;
    oneByOne.setPen(red);
    oneByOne.moveTo(path[0].x, path[0].y);
    for (std::size_t i = 1; i < path.size(); ++i)
        oneByOne.lineTo(path[i].x, path[i].y);
    for (const ui::Segment& t : ticks)
        oneByOne.line(t.a.x, t.a.y, t.b.x, t.b.y);

    auto recorded = std::make_shared<ui::RecordingSurface>();
    ui::RecordingSurface direct;
    ui::ForwardingSurface forwarding(recorded);
    for (ui::Surface* s : {static_cast<ui::Surface*>(&direct), static_cast<ui::Surface*>(&forwarding)}) {
        s->setPen(red);
        s->polyline(path);
        EXPECT_EQ(s->penPos(), path.back());
        s->segments(ticks);
        EXPECT_EQ(s->penPos(), ticks.back().b);
        // nothing to draw: the pen stays; one point: the pen moves there
        s->polyline({});
        s->segments({});
        EXPECT_EQ(s->penPos(), ticks.back().b);
        const ui::Point alone[] = {{7, 8}};
        s->polyline(alone);
        EXPECT_EQ(s->penPos(), alone[0]);
    }
    EXPECT_EQ(linesOf(direct), linesOf(oneByOne));
    EXPECT_EQ(linesOf(*recorded), linesOf(oneByOne));
}

// A surface that thins its paths draws the points it keeps and leaves the pen at the path's last
// point; a surface without a tolerance draws them all (above).
TEST(Surface, PathsAreThinnedWithTheSurfacesTolerance) {
    struct Thinning : ui::RecordingSurface {
        double pathTolerance() const override { return 0.5; }
    } s;
    const std::vector<ui::Point> path = {{0, 0}, {10, 0}, {20, 0}, {20, 0}, {30, 10}, {40, 20}};
    s.polyline(path);
    EXPECT_EQ(s.penPos(), path.back());
    const ui::Pen pen = s.pen();
    EXPECT_EQ(linesOf(s), (std::vector<Line>{{0, 0, 20, 0, pen}, {20, 0, 40, 20, pen}}));
}

} // namespace
