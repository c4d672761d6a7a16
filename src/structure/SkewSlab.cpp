/*
 * Reduces a skew slab to an equivalent straight one. skewSlabSpans checks the span data, derives
 * an equivalent span, either from support moments at constant inertia or as the zero-moment span
 * with an inertia from a measured deflection, then the mechanical skew angle and the widths
 * derived from it. sectionProperties integrates the polygon outline for area, centroid and
 * inertia. equivalentSlab chains the two and turns the chosen inertia into the width or depth of a
 * rectangular slab, returning a French refusal whenever an input or result cannot be used.
 */
#include "structure/SkewSlab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace structure {

// Unlike sommesPolygone, the pair loop wraps with (i + 1) % n, so the outline must not repeat its
// first vertex; fewer than three points cannot enclose an area.
std::optional<SectionProperties> sectionProperties(std::span<const SectionVertex> outline) {
    const std::size_t n = outline.size();
    if (n < 3) return std::nullopt;

    // sums taken about the first point, so that a section far from the origin of its frame keeps its
    // digits; the centroid is moved back at the end
    const double X0 = outline[0].X;
    const double Z0 = outline[0].Z;
    double sumC = 0, sumZ = 0, sumX = 0, sumZZ = 0;
    SectionProperties s;
    double xMin = X0, xMax = X0, zMin = Z0, zMax = Z0;
    for (std::size_t i = 0; i < n; ++i) {
        const SectionVertex& a = outline[i];
        const SectionVertex& b = outline[(i + 1) % n];
        const double xa = a.X - X0, za = a.Z - Z0, xb = b.X - X0, zb = b.Z - Z0;
        // c = Xi·Zi+1 − Xi+1·Zi, twice the signed area of the triangle (origin, i, i+1)
        const double c = xa * zb - xb * za;
        sumC += c;
        sumZ += c * (za + zb);
        sumX += c * (xa + xb);
        sumZZ += c * (za * za + za * zb + zb * zb);
        xMin = std::min(xMin, a.X);
        xMax = std::max(xMax, a.X);
        zMin = std::min(zMin, a.Z);
        zMax = std::max(zMax, a.Z);
    }
    const double A = sumC / 2;
    // an outline on one line leaves only rounding noise in the area: no section
    const double extent = std::max(xMax - xMin, zMax - zMin);
    // The tolerance scales with the squared extent, so collinear points give no section whatever
    // the units; the negated test also refuses a NaN area.
    if (!(std::abs(A) > 1e-12 * extent * extent)) return std::nullopt;

    // A = Σc/2, A·zG = Σc(zi + zi+1)/6, A·xG = Σc(xi + xi+1)/6, Ix = Σc(zi² + zi·zi+1 + zi+1²)/12
    const double zG = sumZ / 6 / A;
    const double xG = sumX / 6 / A;
    const double Ix = sumZZ / 12;
    s.area = A;
    s.XG = X0 + xG;
    s.YG = Z0 + zG;
    // Huygens about the centroid; the signs of Ix and A follow the direction of travel together
    s.Igx = std::abs(Ix - A * zG * zG);
    s.width = xMax - xMin;
    s.height = zMax - zMin;
    return s;
}

// 4.8 is 24/5. Example: L = 10, p = 10, MG + MD = 50 gives 1 − 4.8·50/1000 = 0.76, and
// 10·0.76^0.25 ≈ 9.34.
double equivalentSpanMoments(double L, double p, double MG, double MD) {
    // equal mid-span deflections under p: L0b⁴ = L⁴·(1 − 24·(MG + MD)/(5·p·L²))
    return L * std::pow(1 - 4.8 * (MG + MD) / (p * L * L), 0.25);
}

// Twice the square root over p is the distance between the two zeros of the parabolic moment
// diagram. Example: L = 10, p = 8, MG = MD = 25: 1600 − 400 = 1200, √1200 ≈ 34.64, times 2/8 ≈
// 8.66; zero moments give back L.
double zeroMomentSpan(double L, double p, double MG, double MD) {
    const double half = p * L / 2;
    const double dM = MD - MG;
    return 2 / p * std::sqrt(half * half + dM * dM / (L * L) - p * (MG + MD));
}

// Solves the mid-span deflection formula for I; E must be given in kPa, which skewSlabSpans
// derives as EMPa·1000.
double equivalentInertia(double Leq, double p, double EkPa, double f) {
    // f = 5·p·L⁴/(384·E·I)
    return 5 * p * std::pow(Leq, 4) / (384 * EkPa * f);
}

// From η = 2 upward ψ equals φ; below, ψ moves toward π/2 by (1 − η/2)². Example: φ = π/4, η = 1
// gives π/4 + (π/4)·0.25 = 5π/16.
double mechanicalSkew(double phi, double eta) {
    if (eta >= 2) return phi;
    const double k = 1 - eta / 2;
    return phi + (std::numbers::pi / 2 - phi) * k * k;
}

// Width of a rectangle of depth e with inertia I, from I = B·e³/12; depthForWidth solves the same
// relation for e.
double widthForDepth(double I, double e) {
    return 12 * I / (e * e * e);
}

double depthForWidth(double I, double B) {
    return std::cbrt(12 * I / B);
}

std::variant<SkewSlabSpans, SkewSlabRefusal> skewSlabSpans(const SkewSlabData& d) {
    SkewSlabSpans r;
    r.hyperstatic = d.MG != 0 || d.MD != 0;
    const double pL2 = d.p * d.L * d.L;
    // Checked before the other tests: support moments with p·L² = 0 would divide by zero in both
    // span formulas.
    if (r.hyperstatic && pL2 == 0) return SkewSlabRefusal{true, kDivisionMessage};
    if (!(d.L > 0))
        return SkewSlabRefusal{false, "La portée réelle L de la dalle doit être strictement positive."};
    if (!(d.phiGrades > 0 && d.phiGrades < 200))
        return SkewSlabRefusal{false, "Le biais PHI de la dalle doit être compris strictement entre 0 et "
                                      "200 grades (100 grades pour une dalle droite)."};
    if (!(d.LD > 0))
        return SkewSlabRefusal{false, "La largeur droite LD de la travée doit être strictement positive."};

    if (!d.variableInertia) {
        r.Leq = d.L;
        if (r.hyperstatic) {
            // Refuses beforehand when the fourth root's argument would be negative, rather than
            // letting pow return NaN.
            if (1 - 4.8 * (d.MG + d.MD) / pL2 < 0)
                return SkewSlabRefusal{
                    false,
                    "Les moments sur appuis sont trop forts pour la charge p : 24.(Mg + Md) / 5 dépasse "
                    "p.L², la portée équivalente n'existe pas.\r\nVérifier Mg, Md et p."};
            r.Leq = equivalentSpanMoments(d.L, d.p, d.MG, d.MD);
        }
    } else {
        if (!(d.p > 0))
            return SkewSlabRefusal{
                false,
                "La charge répartie p doit être strictement positive pour une dalle à inertie variable."};
        const double half = d.p * d.L / 2;
        const double dM = d.MD - d.MG;
        // Same guard for the square root of zeroMomentSpan, using the identical expression.
        if (half * half + dM * dM / (d.L * d.L) - d.p * (d.MG + d.MD) < 0)
            return SkewSlabRefusal{false, "Les moments sur appuis Mg et Md ne laissent aucun moment positif "
                                          "sous la charge p : la portée entre points de moment nul n'existe "
                                          "pas.\r\nVérifier Mg, Md et p."};
        if (!(d.EMPa > 0))
            return SkewSlabRefusal{false, "Le module E de la dalle à inertie variable doit être strictement "
                                          "positif."};
        if (!(d.f > 0))
            return SkewSlabRefusal{false, "La déformée à mi-travée sous la charge p doit être strictement "
                                          "positive pour une dalle à inertie variable."};
        r.Leq = zeroMomentSpan(d.L, d.p, d.MG, d.MD);
        r.EkPa = d.EMPa * 1000;
    }
    // Catches a span of zero, a negative one or a non-finite one, whichever branch produced it.
    if (!(r.Leq > 0) || !std::isfinite(r.Leq))
        return SkewSlabRefusal{false, "La portée équivalente Leq est nulle : les moments sur appuis Mg et Md "
                                      "l'annulent sous la charge p.\r\nVérifier Mg, Md et p."};
    if (d.variableInertia) r.Ieq = equivalentInertia(r.Leq, d.p, r.EkPa, d.f);

    // With φ = 100 grades (π/2, sine 1), LB equals LD and Lod equals Leq, so η = LD/Leq.
    r.phi = d.phiGrades * kGradesToRadians;
    const double sinPhi = std::sin(r.phi);
    r.LB = d.LD / sinPhi;
    r.Lod = r.Leq * sinPhi;
    // the skew width over the straight span
    r.eta = r.LB / r.Lod;
    r.psi = mechanicalSkew(r.phi, r.eta);
    const double sinPsi = std::sin(r.psi);
    r.Lom = r.Leq * sinPsi;
    r.LDm = d.LD / sinPsi;
    // Half the mechanical skew width; theta compares it with the span at the mechanical skew
    // angle.
    r.bm = r.LDm / 2;
    r.RapMeca = 1 / sinPsi;
    r.theta = r.bm / r.Lom;
    return r;
}

} // namespace structure

namespace structure {

// Span checks come first, so their refusal wins over a bad outline or imposed dimension.
std::variant<SkewSlabResult, SkewSlabRefusal> equivalentSlab(const SkewSlabInput& in) {
    const std::variant<SkewSlabSpans, SkewSlabRefusal> spans = skewSlabSpans(in.data);
    if (const auto* no = std::get_if<SkewSlabRefusal>(&spans)) return *no;
    SkewSlabResult r;
    r.spans = std::get<SkewSlabSpans>(spans);
    const std::optional<SectionProperties> section = sectionProperties(in.outline);
    if (!section)
        return SkewSlabRefusal{false, "Le contour de la dalle n'enclôt aucune surface : vérifier les coordonnées "
                                      "des points (au moins trois points non alignés)."};
    r.section = *section;
    if (!(in.imposed > 0))
        return SkewSlabRefusal{
            false, in.depthImposed
                       ? "L'épaisseur e imposée à la dalle équivalente doit être strictement positive."
                       : "La largeur B = 2bm imposée à la dalle équivalente doit être strictement positive."};
    // Variable inertia takes the inertia from the measured deflection; otherwise the outline's own
    // Igx about its centroid.
    const double I = in.data.variableInertia ? r.spans.Ieq : section->Igx;
    r.computed = in.depthImposed ? widthForDepth(I, in.imposed) : depthForWidth(I, in.imposed);
    const SkewSlabSpans& k = r.spans;
    // A final check over the key spans, section values and the computed dimension turns any
    // overflow or NaN into one refusal.
    for (double v : {k.Leq, k.Ieq, k.theta, k.RapMeca, section->XG, section->YG, section->Igx, r.computed})
        if (!std::isfinite(v)) return SkewSlabRefusal{false, "Les valeurs saisies sont hors des limites du calcul."};
    return r;
}

} // namespace structure
