#pragma once

#include <cstdint>

namespace ui {

/** An opaque RGB colour, as the models hold it; the view maps it onto its own type. */
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    /** From 0xRRGGBB. */
    static constexpr Color fromRgb(std::uint32_t rgb) {
        return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb)};
    }
    /** As 0xRRGGBB. */
    constexpr std::uint32_t rgb() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }

    friend constexpr bool operator==(Color, Color) = default;
};

/** The colours the program names. The system ones hold the usual desktop values. */
namespace colors {
inline constexpr Color Black = Color::fromRgb(0x000000);
inline constexpr Color White = Color::fromRgb(0xFFFFFF);
inline constexpr Color Red = Color::fromRgb(0xFF0000);
inline constexpr Color Green = Color::fromRgb(0x008000);
inline constexpr Color Lime = Color::fromRgb(0x00FF00);
inline constexpr Color Blue = Color::fromRgb(0x0000FF);
inline constexpr Color Navy = Color::fromRgb(0x000080);
inline constexpr Color Yellow = Color::fromRgb(0xFFFF00);
inline constexpr Color Gray = Color::fromRgb(0x808080);
inline constexpr Color Silver = Color::fromRgb(0xC0C0C0);
/** Pale yellow of tool tips; the program's "info" cells. */
inline constexpr Color InfoTip = Color::fromRgb(0xFFFFE1);
inline constexpr Color MoneyGreen = Color::fromRgb(0xC0DCC0);
inline constexpr Color Cream = Color::fromRgb(0xFFFBF0);
/** Background of edit fields and normal grid cells. */
inline constexpr Color Window = White;
inline constexpr Color WindowText = Black;
/** Background of buttons, group boxes and fixed grid cells. */
inline constexpr Color BtnFace = Color::fromRgb(0xF0F0F0);
} // namespace colors

} // namespace ui
