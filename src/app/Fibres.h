#pragma once

#include <array>
#include <string_view>

namespace app {

/** The 21 standard fibres, as fractions of the half-width b of the equivalent slab, from -b to +b.
 *  They serve both as fibres y and as load positions e. Index 0 is unused so that fibre n is fibre[n]. */
inline constexpr std::array<double, 22> fibre = {
    0.0, -1.0,  -0.8, -0.75, -2.0 / 3.0, -0.5, -0.4, -1.0 / 3.0, -0.25, -0.2, -0.125,
    0.0, 0.125, 0.2,  0.25,  1.0 / 3.0,  0.4,  0.5,  2.0 / 3.0,  0.75,  0.8,  1.0};

/** Labels of the standard fibres (the fifth from the right has no plus sign, as the tables show it). */
inline constexpr std::array<std::string_view, 22> LabelFibre = {
    "",  "-b",   "-4b/5", "-3b/4", "-2b/3", "-b/2", "-2b/5", "-b/3",  "-b/4",  "-b/5",  "-b/8",
    "0", "+b/8", "+b/5",  "+b/4",  "+b/3",  "2b/5", "+b/2",  "+2b/3", "+3b/4", "+4b/5", "+b"};

inline constexpr int kFibres = 21;

} // namespace app
