// Two doubles worked out side by side, for the engine's batches and the paired exp and sin-cos.
//
// Where the machine has SSE2 and rounds every operation to double, both lanes live in one register
// (GCC's vector extension). Elsewhere — x87 extended precision (i386 without SSE2 math), a machine
// without SSE2 such as arm64, or a build with ORVANEL_PORTABLE_ENGINE — they are two plain doubles
// worked out lane by lane: the same operations in the same order, so both paths give the same values
// up to the precision the machine keeps.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace gmb::lanes {

#if defined(__SSE2__) && FLT_EVAL_METHOD == 0 && !defined(ORVANEL_PORTABLE_ENGINE)

inline constexpr bool Vector = true;

// Two doubles (or their bits) in one register; a comparison gives all ones or all zeros per lane.
using Double2 = double __attribute__((vector_size(16)));
using Bits2 = std::uint64_t __attribute__((vector_size(16)));

#else

inline constexpr bool Vector = false;

// The masks and bit patterns of two lanes.
struct Bits2 {
    std::uint64_t v[2];
    std::uint64_t operator[](int i) const { return v[i]; }
    friend Bits2 operator&(Bits2 a, Bits2 b) { return {{a.v[0] & b.v[0], a.v[1] & b.v[1]}}; }
    friend Bits2 operator|(Bits2 a, Bits2 b) { return {{a.v[0] | b.v[0], a.v[1] | b.v[1]}}; }
    friend Bits2 operator~(Bits2 a) { return {{~a.v[0], ~a.v[1]}}; }
    Bits2& operator&=(Bits2 b) { return *this = *this & b; }
};

// Two doubles; a comparison gives a mask of all ones or all zeros per lane, as the vector type does.
struct Double2 {
    double v[2];
    double operator[](int i) const { return v[i]; }
    friend Double2 operator+(Double2 a, Double2 b) { return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}}; }
    friend Double2 operator-(Double2 a, Double2 b) { return {{a.v[0] - b.v[0], a.v[1] - b.v[1]}}; }
    friend Double2 operator*(Double2 a, Double2 b) { return {{a.v[0] * b.v[0], a.v[1] * b.v[1]}}; }
    friend Bits2 operator<(Double2 a, Double2 b) { return {{mask(a.v[0] < b.v[0]), mask(a.v[1] < b.v[1])}}; }
    friend Bits2 operator>(Double2 a, Double2 b) { return b < a; }
    friend Bits2 operator<=(Double2 a, Double2 b) {
        return {{mask(a.v[0] <= b.v[0]), mask(a.v[1] <= b.v[1])}};
    }
    friend Bits2 operator==(Double2 a, Double2 b) {
        return {{mask(a.v[0] == b.v[0]), mask(a.v[1] == b.v[1])}};
    }
    static constexpr std::uint64_t mask(bool set) { return set ? ~std::uint64_t{0} : 0; }
};

#endif

// x rounded to double. Where doubles are evaluated in extended precision (x87), a sum still in a
// register carries more digits than the 64-bit build computes, and a branch decided on it (the ε weight
// about |y| + |e| = 3b/4) could go the other way; a store to memory rounds it.
inline double rounded(double x) {
    if constexpr (FLT_EVAL_METHOD != 0) {
        volatile double v = x;
        return v;
    }
    return x;
}
inline Double2 rounded(Double2 x) {
    if constexpr (Vector)
        return x;
    else
        return Double2{rounded(x[0]), rounded(x[1])};
}

// Loaded from and stored to any address.
inline Double2 load2(const double* p) {
    Double2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store2(double* p, Double2 v) {
    std::memcpy(p, &v, sizeof v);
}
inline Double2 splat(double x) {
    return Double2{x, x};
}
inline Double2 abs2(Double2 x) {
    constexpr std::uint64_t NoSign = ~(std::uint64_t{1} << 63);
    return std::bit_cast<Double2>(std::bit_cast<Bits2>(x) & Bits2{NoSign, NoSign});
}
// lanes of a where the mask is set, of b elsewhere
inline Double2 select2(Bits2 mask, Double2 a, Double2 b) {
    return std::bit_cast<Double2>((mask & std::bit_cast<Bits2>(a)) | (~mask & std::bit_cast<Bits2>(b)));
}

} // namespace gmb::lanes
