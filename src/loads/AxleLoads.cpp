#include "AxleLoads.h"

#include <algorithm>

namespace loads {

Family familyOf(int kind) {
    if (kind == kKindUDL) return Family::Strips;
    if (kind == 13 || kind == 14) return Family::Roller;
    return Family::Wheeled;
}

int maxLanes(int kind) {
    if (kind == kKindUDL || kind == kKindBc || kind == kKindLM1) return 3;
    if (kind == kKindBt) return 2;
    return 1;
}

namespace {

/** An end of a spread zone kept on the deck [-btab, +btab]. */
double clampToDeck(double x, double btab) {
    return std::clamp(x, -btab, btab);
}

void spread(LoadZone& z, double centre, double impact, double btab) {
    z.zoneLeft = clampToDeck(centre - impact / 2, btab);
    z.zoneRight = clampToDeck(centre + impact / 2, btab);
}

} // namespace

AxleLayout layoutAxles(const AxleInput& in, Family family, int lanes, const DeckEdges& deck) {
    AxleLayout out;
    out.family = family;
    out.lanes = family == Family::Roller ? 1 : std::clamp(lanes, 1, 3);
    const int n = out.lanes;
    const double btab = deck.btab;
    // 45° through the pavement on both sides and through half the slab on both sides
    const double thickness = 2 * in.ec + in.ed;
    out.impact = in.Lr + thickness;
    const double gaps[3] = {0, in.e1, in.e2};
    const double loadsKN[3] = {in.P1, in.P2, in.P3};
    const auto multiplier = [&](int lane) { return in.P1 != 0 ? loadsKN[lane] / in.P1 : 0.0; };

    out.zeroGap = (n > 1 && in.e1 == 0) || (n == 3 && in.e2 == 0);

    if (family == Family::Wheeled) {
        out.count = 2 * n;
        double left = in.e; // axis of the left wheel of the current axle
        for (int i = 0; i < n; ++i) {
            left += gaps[i];
            for (int side = 0; side < 2; ++side) {
                LoadZone& z = out.loads[2 * i + side];
                z.centre = left + side * in.Les;
                z.left = z.centre - in.Lr / 2;
                z.right = z.centre + in.Lr / 2;
                spread(z, z.centre, out.impact, btab);
                z.CoefM = multiplier(i);
                z.inVoid = z.right <= -btab || z.left >= btab;
                z.onFootway = !z.inVoid && (z.left < deck.BCHAUSG || z.right > deck.BCHAUSD);
            }
            left += in.Les;
        }
        out.leftEnd = in.e - in.Lr / 2;
        out.rightEnd = out.loads[2 * n - 1].right;
    } else {
        out.count = n;
        const double widths[3] = {in.Lr, in.e1, in.e2};
        double left = in.e;
        for (int i = 0; i < n; ++i) {
            LoadZone& z = out.loads[i];
            z.left = left;
            z.right = left + widths[i];
            z.centre = left + widths[i] / 2;
            // each strip spreads from its own width
            spread(z, z.centre, widths[i] + thickness, btab);
            z.CoefM = family == Family::Roller ? 1.0 : multiplier(i);
            left = z.right;
        }
        out.leftEnd = in.e;
        out.rightEnd = left;
    }
    out.RoueTrotG = deck.BCHAUSG > out.leftEnd;
    out.RoueTrotD = out.rightEnd > deck.BCHAUSD;
    return out;
}

} // namespace loads
