// Inline exp and sin-cos for the engine's hot path, one argument or two at a time.
//
// The library's functions cost a call, a wrapper and, for sin and cos, a general argument reduction;
// these are inlined, free of branches in their range and accurate to about one unit in the last place
// (the tests check them against the library). Pairs run in the two lanes of one SSE2 register where the
// engine has one (engine/Lanes.h), one after the other elsewhere, and give bit for bit the results of the
// single versions. Outside their range (and for NaN) they hand over to the library, as they do
// everywhere when doubles are evaluated in extended precision (x87), where the rounding tricks below
// would not hold.
#pragma once

#include "engine/Lanes.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

namespace gmb::fastmath {

struct SinCos {
    double sin, cos;
};

namespace detail {

// The kernels need every operation rounded to double, as SSE2 does (x87 keeps extended precision).
inline constexpr bool Kernels = FLT_EVAL_METHOD == 0;

using lanes::Bits2;
using lanes::Double2;

inline std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}
inline Bits2 bits(Double2 x) {
    return std::bit_cast<Bits2>(x);
}
inline double fromBits(std::uint64_t b) {
    return std::bit_cast<double>(b);
}
inline Double2 fromBits(Bits2 b) {
    return std::bit_cast<Double2>(b);
}

// 2^(j/64), j = 0 … 63, correctly rounded.
inline constexpr std::array<double, 64> Exp2Table = {
    0x1.0000000000000p+0, 0x1.02c9a3e778061p+0, 0x1.059b0d3158574p+0, 0x1.0874518759bc8p+0,
    0x1.0b5586cf9890fp+0, 0x1.0e3ec32d3d1a2p+0, 0x1.11301d0125b51p+0, 0x1.1429aaea92de0p+0,
    0x1.172b83c7d517bp+0, 0x1.1a35beb6fcb75p+0, 0x1.1d4873168b9aap+0, 0x1.2063b88628cd6p+0,
    0x1.2387a6e756238p+0, 0x1.26b4565e27cddp+0, 0x1.29e9df51fdee1p+0, 0x1.2d285a6e4030bp+0,
    0x1.306fe0a31b715p+0, 0x1.33c08b26416ffp+0, 0x1.371a7373aa9cbp+0, 0x1.3a7db34e59ff7p+0,
    0x1.3dea64c123422p+0, 0x1.4160a21f72e2ap+0, 0x1.44e086061892dp+0, 0x1.486a2b5c13cd0p+0,
    0x1.4bfdad5362a27p+0, 0x1.4f9b2769d2ca7p+0, 0x1.5342b569d4f82p+0, 0x1.56f4736b527dap+0,
    0x1.5ab07dd485429p+0, 0x1.5e76f15ad2148p+0, 0x1.6247eb03a5585p+0, 0x1.6623882552225p+0,
    0x1.6a09e667f3bcdp+0, 0x1.6dfb23c651a2fp+0, 0x1.71f75e8ec5f74p+0, 0x1.75feb564267c9p+0,
    0x1.7a11473eb0187p+0, 0x1.7e2f336cf4e62p+0, 0x1.82589994cce13p+0, 0x1.868d99b4492edp+0,
    0x1.8ace5422aa0dbp+0, 0x1.8f1ae99157736p+0, 0x1.93737b0cdc5e5p+0, 0x1.97d829fde4e50p+0,
    0x1.9c49182a3f090p+0, 0x1.a0c667b5de565p+0, 0x1.a5503b23e255dp+0, 0x1.a9e6b5579fdbfp+0,
    0x1.ae89f995ad3adp+0, 0x1.b33a2b84f15fbp+0, 0x1.b7f76f2fb5e47p+0, 0x1.bcc1e904bc1d2p+0,
    0x1.c199bdd85529cp+0, 0x1.c67f12e57d14bp+0, 0x1.cb720dcef9069p+0, 0x1.d072d4a07897cp+0,
    0x1.d5818dcfba487p+0, 0x1.da9e603db3285p+0, 0x1.dfc97337b9b5fp+0, 0x1.e502ee78b3ff6p+0,
    0x1.ea4afa2a490dap+0, 0x1.efa1bee615a27p+0, 0x1.f50765b6e4540p+0, 0x1.fa7c1819e90d8p+0,
};

inline double exp2Table(std::uint64_t j) {
    return Exp2Table[j];
}
inline Double2 exp2Table(Bits2 j) {
    return Double2{Exp2Table[j[0]], Exp2Table[j[1]]};
}

// sin(jπ/32), j = 0 … 63, correctly rounded; cos(jπ/32) is entry j + 16 (mod 64).
// clang-format off
inline constexpr std::array<double, 64> SinTable = {
                   0x0p+0,  0x1.917a6bc29b42cp-4,  0x1.8f8b83c69a60bp-3,  0x1.294062ed59f06p-2,
     0x1.87de2a6aea963p-2,  0x1.e2b5d3806f63bp-2,  0x1.1c73b39ae68c8p-1,  0x1.44cf325091dd6p-1,
     0x1.6a09e667f3bcdp-1,  0x1.8bc806b151741p-1,  0x1.a9b66290ea1a3p-1,  0x1.c38b2f180bdb1p-1,
     0x1.d906bcf328d46p-1,  0x1.e9f4156c62ddap-1,  0x1.f6297cff75cb0p-1,  0x1.fd88da3d12526p-1,
     0x1.0000000000000p+0,  0x1.fd88da3d12526p-1,  0x1.f6297cff75cb0p-1,  0x1.e9f4156c62ddap-1,
     0x1.d906bcf328d46p-1,  0x1.c38b2f180bdb1p-1,  0x1.a9b66290ea1a3p-1,  0x1.8bc806b151741p-1,
     0x1.6a09e667f3bcdp-1,  0x1.44cf325091dd6p-1,  0x1.1c73b39ae68c8p-1,  0x1.e2b5d3806f63bp-2,
     0x1.87de2a6aea963p-2,  0x1.294062ed59f06p-2,  0x1.8f8b83c69a60bp-3,  0x1.917a6bc29b42cp-4,
                   0x0p+0, -0x1.917a6bc29b42cp-4, -0x1.8f8b83c69a60bp-3, -0x1.294062ed59f06p-2,
    -0x1.87de2a6aea963p-2, -0x1.e2b5d3806f63bp-2, -0x1.1c73b39ae68c8p-1, -0x1.44cf325091dd6p-1,
    -0x1.6a09e667f3bcdp-1, -0x1.8bc806b151741p-1, -0x1.a9b66290ea1a3p-1, -0x1.c38b2f180bdb1p-1,
    -0x1.d906bcf328d46p-1, -0x1.e9f4156c62ddap-1, -0x1.f6297cff75cb0p-1, -0x1.fd88da3d12526p-1,
    -0x1.0000000000000p+0, -0x1.fd88da3d12526p-1, -0x1.f6297cff75cb0p-1, -0x1.e9f4156c62ddap-1,
    -0x1.d906bcf328d46p-1, -0x1.c38b2f180bdb1p-1, -0x1.a9b66290ea1a3p-1, -0x1.8bc806b151741p-1,
    -0x1.6a09e667f3bcdp-1, -0x1.44cf325091dd6p-1, -0x1.1c73b39ae68c8p-1, -0x1.e2b5d3806f63bp-2,
    -0x1.87de2a6aea963p-2, -0x1.294062ed59f06p-2, -0x1.8f8b83c69a60bp-3, -0x1.917a6bc29b42cp-4,
};
// clang-format on

inline double sinTable(std::uint64_t j) {
    return SinTable[j];
}
inline Double2 sinTable(Bits2 j) {
    return Double2{SinTable[j[0]], SinTable[j[1]]};
}

// Adding and subtracting 1.5·2^52 rounds a double below 2^51 in magnitude to the nearest integer k; the
// bits of the sum minus those of 1.5·2^52 are then k in two's complement.
inline constexpr double RoundToInteger = 0x1.8p52;

// Ranges where the kernels hold: e^x stays a normal number; k·(π/32 part) is exact.
inline constexpr double ExpLimit = 708;
inline constexpr double SinCosLimit = 1e5;

// e^x = 2^m · 2^(j/64) · e^r with x = (64m + j)·ln2/64 + r, |r| ≤ ln2/128; e^r by its series to r^5
// (the next term is below 4e-17). The factor 2^m is added to the binary exponent.
template <class V, class B> V expKernel(V x) {
    constexpr double SixtyFourOverLn2 = 0x1.71547652b82fep+6;
    // ln2/64 in two parts, the first of 32 bits so that k·part is exact for |k| < 2^21
    constexpr double Ln2Over64a = 0x1.62e42feep-7;
    constexpr double Ln2Over64b = 0x1.a39ef35793c76p-39;
    const V shifted = x * SixtyFourOverLn2 + RoundToInteger;
    const V k = shifted - RoundToInteger;
    const B kBits = bits(shifted) - bits(RoundToInteger);
    const V r = (x - k * Ln2Over64a) - k * Ln2Over64b;
    const V p = r + r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120))));
    const V t = exp2Table(kBits & 63);
    // (k >> 6) << 52 is m·2^52 modulo 2^64 for negative k as well
    return fromBits(bits(t + t * p) + ((kBits >> 6) << 52));
}

// x = k·π/32 + r with |r| ≤ π/64, then sin x = sin(kπ/32)·cos r + cos(kπ/32)·sin r and
// cos x = cos(kπ/32)·cos r − sin(kπ/32)·sin r, the first factors from the table (k mod 64) and sin r,
// cos r by their series to r^7 and r^8 (the next terms are below 5e-18).
template <class V, class B> void sinCosKernel(V x, V& sinX, V& cosX) {
    constexpr double ThirtyTwoOverPi = 0x1.45f306dc9c883p+3;
    // π/32 in two parts, the first of 33 bits so that k·part is exact for |k| < 2^20
    constexpr double PiOver32a = 0x1.921fb544p-4;
    constexpr double PiOver32b = 0x1.0b4611a626331p-38;
    const V shifted = x * ThirtyTwoOverPi + RoundToInteger;
    const V k = shifted - RoundToInteger;
    const B kBits = bits(shifted) - bits(RoundToInteger);
    const V r = (x - k * PiOver32a) - k * PiOver32b;
    const V z = r * r;
    const V sinR = r + r * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
    const V cosR = 1 - 0.5 * z + z * z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320)));
    const V sinK = sinTable(kBits & 63), cosK = sinTable((kBits + 16) & 63);
    sinX = sinK * cosR + cosK * sinR;
    cosX = cosK * cosR - sinK * sinR;
}

} // namespace detail

// e^x, |x| < 708 by the kernel.
inline double exp(double x) {
    if (!detail::Kernels || !(std::fabs(x) < detail::ExpLimit)) [[unlikely]]
        return std::exp(x);
    return detail::expKernel<double, std::uint64_t>(x);
}

// e^a and e^b. (A template only so that the vector kernel is not instantiated on the portable path.)
template <class V = detail::Double2, class B = detail::Bits2>
std::pair<double, double> exp(double a, double b) {
    if constexpr (!lanes::Vector) {
        return {exp(a), exp(b)};
    } else {
        if (!detail::Kernels || !(std::fabs(a) < detail::ExpLimit && std::fabs(b) < detail::ExpLimit))
            [[unlikely]]
            return {exp(a), exp(b)};
        const V e = detail::expKernel<V, B>(V{a, b});
        return {e[0], e[1]};
    }
}

// sin x and cos x, |x| < 1e5 by the kernel.
inline SinCos sinCos(double x) {
    if (!detail::Kernels || !(std::fabs(x) < detail::SinCosLimit)) [[unlikely]]
        return {std::sin(x), std::cos(x)};
    double s, c;
    detail::sinCosKernel<double, std::uint64_t>(x, s, c);
    return {s, c};
}

// sin and cos of a and b (a template for the same reason).
template <class V = detail::Double2, class B = detail::Bits2>
std::pair<SinCos, SinCos> sinCos(double a, double b) {
    if constexpr (!lanes::Vector) {
        return {sinCos(a), sinCos(b)};
    } else {
        if (!detail::Kernels || !(std::fabs(a) < detail::SinCosLimit && std::fabs(b) < detail::SinCosLimit))
            [[unlikely]]
            return {sinCos(a), sinCos(b)};
        V s, c;
        detail::sinCosKernel<V, B>(V{a, b}, s, c);
        return {SinCos{s[0], c[0]}, SinCos{s[1], c[1]}};
    }
}

} // namespace gmb::fastmath
