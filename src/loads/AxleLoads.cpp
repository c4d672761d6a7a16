/*
 * Places a load set across the deck and sums its coefficients per fibre. familyOf and maxLanes
 * sort a load kind into wheels, roller or strips and a lane limit. layoutAxles builds the
 * footprints from position e with their 45° spread zones clamped to the deck. countedLoads keeps
 * the zones and multipliers of the loads not in the void, and axleCoefficients passes them to the
 * engine for each coefficient and each slice of fibres, then adds up the weighted zone values.
 */
#include "loads/AxleLoads.h"

#include "ui/NumberText.h"

#include <algorithm>

namespace loads {

Family familyOf(int kind) {
    if (kind == kKindUDL) return Family::Strips;
    // Kinds 13 and 14 form the roller family.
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
    // The clamp keeps the lane count within the three-entry gap, load and width tables.
    out.lanes = family == Family::Roller ? 1 : std::clamp(lanes, 1, 3);
    const int n = out.lanes;
    const double btab = deck.btab;
    // 45° through the pavement on both sides and through half the slab on both sides
    const double thickness = 2 * in.ec + in.ed;
    // With Lr 0.25, ec 0.1 and ed 0.2, the thickness is 0.4 and the impact width 0.65.
    out.impact = in.Lr + thickness;
    const double gaps[3] = {0, in.e1, in.e2};
    const double loadsKN[3] = {in.P1, in.P2, in.P3};
    // Multipliers are relative to the first lane's load: P1 60 and P2 40 give 0.667 for lane 1; a
    // zero P1 gives every lane 0 and avoids the division.
    const auto multiplier = [&](int lane) { return in.P1 != 0 ? loadsKN[lane] / in.P1 : 0.0; };

    out.zeroGap = (n > 1 && in.e1 == 0) || (n == 3 && in.e2 == 0);

    if (family == Family::Wheeled) {
        out.count = 2 * n;
        // Each later axle starts gaps[i] after the previous right wheel: with e 0, Les 2 and e1 1,
        // the wheels are at 0 and 2, then 3 and 5.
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
                // A wheel just touching the deck edge counts as in the void; a wheel partly beyond
                // a carriageway limit is on the footway.
                z.inVoid = z.right <= -btab || z.left >= btab;
                z.onFootway = !z.inVoid && (z.left < deck.BCHAUSG || z.right > deck.BCHAUSD);
            }
            left += in.Les;
        }
        out.leftEnd = in.e - in.Lr / 2;
        out.rightEnd = out.loads[2 * n - 1].right;
    } else {
        out.count = n;
        // Strips lie side by side: the first is Lr wide, the next e1, then e2.
        const double widths[3] = {in.Lr, in.e1, in.e2};
        double left = in.e;
        for (int i = 0; i < n; ++i) {
            LoadZone& z = out.loads[i];
            z.left = left;
            z.right = left + widths[i];
            z.centre = left + widths[i] / 2;
            // each strip spreads from its own width
            spread(z, z.centre, widths[i] + thickness, btab);
            // Roller loads all weigh 1, whatever the lane loads.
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

std::vector<double> axleFibres(const gmb::ParamGMB& p) {
    std::vector<double> y(kAxleFibres);
    // the fibre is taken as displayed, rounded to the grid's five decimals
    for (int f = 0; f < kAxleFibres; ++f)
        y[f] = ui::parseOr0(ui::formatFloat("%.5f", -p.btab + p.Ltab * f / (kAxleFibres - 1)));
    return y;
}

CountedLoads countedLoads(const AxleLayout& L) {
    CountedLoads out;
    for (int i = 0; i < L.count; ++i) {
        const LoadZone& z = L.loads[i];
        // Void loads are dropped, and zones and weights stay aligned by index.
        if (z.inVoid) continue;
        out.zones.push_back({z.zoneLeft, z.zoneRight});
        out.weights.push_back(z.CoefM);
    }
    return out;
}

std::optional<FiveCoefficients> axleCoefficients(const gmb::ParamGMB& p, const AxleLayout& L,
                                                  std::span<const double> y, bool tcheb,
                                                  const Progress& progress) {
    const CountedLoads loads = countedLoads(L);
    const gmb::ContexteGMB ctx(p);
    const std::size_t nz = loads.zones.size();
    const int fibres = static_cast<int>(y.size());
    // Holds nz values per fibre, fibre after fibre, and is reused for each coefficient.
    std::vector<double> out(y.size() * nz);
    FiveCoefficients sums;
    // the fibres go by in slices, so that a caller can show how far it is and stop it
    constexpr int kSlice = 21;
    const int total = 5 * fibres;
    for (int c = 0; c < 5; ++c) {
        sums[c].assign(y.size(), 0.0);
        for (int first = 0; first < fibres; first += kSlice) {
            const int count = std::min(kSlice, fibres - first);
            // With no counted zone, the engine is not called and the sums stay zero.
            if (nz > 0)
                ctx.Zones(y.subspan(first, count), loads.zones, static_cast<std::uint8_t>(c), tcheb,
                          std::span<double>(out).subspan(first * nz, count * nz));
            // Progress counts fibres done over all five coefficients; a false return abandons the
            // work and returns nothing.
            if (progress && !progress(c * fibres + first + count, total)) return std::nullopt;
        }
        for (int f = 0; f < fibres; ++f)
            for (std::size_t z = 0; z < nz; ++z)
                sums[c][f] += loads.weights[z] * out[f * nz + z];
    }
    return sums;
}

} // namespace loads
