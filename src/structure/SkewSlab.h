#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace structure {

/** A vertex of a cross-section outline: abscissa X and ordinate Z (m), Z upward, in any frame. */
struct SectionVertex {
    double X = 0;
    double Z = 0;
};

/** What a closed polygonal cross-section gives, in the frame of its points. */
struct SectionProperties {
    /** Signed area (m²): positive when the outline runs counter-clockwise (X right, Z up). */
    double area = 0;
    double XG = 0; ///< centroid abscissa (m)
    double YG = 0; ///< centroid ordinate (m)
    /** Second moment about the horizontal axis through the centroid (m⁴), always ≥ 0. */
    double Igx = 0;
    double width = 0;  ///< Xmax − Xmin (m)
    double height = 0; ///< Zmax − Zmin (m)
};

/**
 * Area, centroid and second moment of the closed outline through the points in order (the last one
 * joins the first), by the shoelace sums over the edges; either direction of travel gives the same
 * values, the area's sign apart. Nothing when there are fewer than three points or the outline
 * encloses no area (all points on one line, or repeated).
 */
std::optional<SectionProperties> sectionProperties(std::span<const SectionVertex> outline);

/** π/200: grades to radians. */
inline constexpr double kGradesToRadians = 0.015707963267948967;
inline constexpr double kRadiansToDegrees = 57.29577951308232;
inline constexpr double kRadiansToGrades = 63.66197723675813;

/**
 * Simply supported span with the same mid-span deflection under a uniform load p as a continuous
 * span L with end moments MG, MD (hogging positive): L·(1 − 4.8·(MG + MD)/(p·L²))^¼.
 * Defined for p·L² ≠ 0 and 4.8·(MG + MD) ≤ p·L².
 */
double equivalentSpanMoments(double L, double p, double MG, double MD);

/**
 * Distance between the two points of zero moment of a span L under p with end moments MG, MD
 * (hogging positive): (2/p)·√((p·L/2)² + (MD − MG)²/L² − p·(MG + MD)).
 * Defined for p ≠ 0, L ≠ 0 and a non-negative quantity under the root.
 */
double zeroMomentSpan(double L, double p, double MG, double MD);

/** Constant inertia with the deflection f at mid-span of a simply supported span Leq under p:
 *  5·p·Leq⁴/(384·E·f), E in kPa, p in kN/m, lengths in m, result in m⁴. */
double equivalentInertia(double Leq, double p, double EkPa, double f);

/**
 * Mechanical skew ψ (radians) of a slab of geometric skew Φ (radians) and width-to-span ratio η:
 * Φ when η ≥ 2, otherwise Φ + (π/2 − Φ)·(1 − η/2)².
 */
double mechanicalSkew(double phi, double eta);

/** The inputs of the skew-slab computation, as the page shows them. */
struct SkewSlabData {
    double L = 0;         ///< real (skew) span Lb (m)
    double phiGrades = 0; ///< skew angle Φ between the deck axis and the support axes (grades)
    double MG = 0;        ///< moment on the left support under p (kN·m)
    double MD = 0;        ///< moment on the right support under p (kN·m)
    double p = 0;         ///< uniform load on this span alone (kN/m)
    double LD = 0;        ///< straight deck width 2bd (m)
    bool variableInertia = false;
    double EMPa = 0; ///< Young's modulus, variable inertia only
    double f = 0;    ///< mid-span deflection under p (m), variable inertia only
};

/** Spans, skews and widths of the equivalent straightened slab. */
struct SkewSlabSpans {
    bool hyperstatic = false; ///< end moments given
    double Leq = 0;           ///< equivalent isostatic span L0b (m)
    double Ieq = 0;           ///< equivalent constant inertia (m⁴), variable inertia only
    double EkPa = 0;          ///< Young's modulus (kPa), variable inertia only
    double phi = 0;           ///< Φ (radians)
    double LB = 0;            ///< skew width 2bb = LD / sin Φ (m)
    double Lod = 0;           ///< straight span L0d = Leq·sin Φ (m)
    double eta = 0;           ///< η = LB / L0d
    double psi = 0;           ///< mechanical skew ψ (radians)
    double Lom = 0;           ///< straightened span L0m = Leq·sin ψ (m)
    double LDm = 0;           ///< straightened width 2bm = LD / sin ψ (m)
    double bm = 0;            ///< half of it (m)
    double RapMeca = 0;       ///< 1 / sin ψ
    double theta = 0;         ///< θ = bm / L0m
};

/** Why the spans cannot be computed, in French, naming the input to correct. */
struct SkewSlabRefusal {
    /** The span with end moments divides by p·L² = 0: the program's own division message. */
    bool divisionByZero = false;
    std::string message;
};

/** The message of a span with end moments and p·L² = 0. */
inline constexpr const char* kDivisionMessage = "Division par zéro : Problème des moments ou p=0";

/**
 * Equivalent span (end moments, or the zero-moment distance with variable inertia), straight span,
 * η = LB / L0d, mechanical skew, straightened slab and θ. Every input that leaves a formula
 * undefined or a span or width not positive is refused, nothing computed.
 */
std::variant<SkewSlabSpans, SkewSlabRefusal> skewSlabSpans(const SkewSlabData& d);

/** Everything the skew-slab computation reads, as the page shows it. */
struct SkewSlabInput {
    std::vector<SectionVertex> outline; ///< the points of the real slab's section
    SkewSlabData data;
    bool depthImposed = true; ///< the equivalent slab's depth e is imposed, else its width B = 2bm
    double imposed = 0;       ///< that depth or width (m)
};

/** The equivalent slab: its spans, the real section's properties and the dimension not imposed. */
struct SkewSlabResult {
    SkewSlabSpans spans;
    SectionProperties section;
    double computed = 0; ///< the width 2bm for an imposed depth, the depth e for an imposed width (m)
};

/**
 * The spans, the section of the outline and the equivalent slab's other dimension, from the
 * section's inertia (or the equivalent constant inertia of a variable one). Every input that leaves
 * a formula undefined or a value not finite is refused, in French, naming what to correct.
 */
std::variant<SkewSlabResult, SkewSlabRefusal> equivalentSlab(const SkewSlabInput& in);

/** What the note quotes as the page shows it once the result is written (rounded by the fields). */
struct SkewSlabShown {
    double Leq = 0;   ///< the equivalent span
    double depth = 0; ///< e
    double width = 0; ///< B = 2bm
    std::string constraint; ///< the caption of the imposed dimension's switch
};

/** The note of the computation, line by line, in French. */
std::vector<std::string> skewSlabNote(const SkewSlabInput& in, const SkewSlabResult& r, const SkewSlabShown& shown);

/** Width of the rectangle of depth e with second moment I: 12·I/e³ (defined for e ≠ 0). */
double widthForDepth(double I, double e);
/** Depth of the rectangle of width B with second moment I: (12·I/B)^⅓ (defined for B ≠ 0). */
double depthForWidth(double I, double B);

} // namespace structure
