#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <cstdint>
#include <string_view>

namespace ui::qt {

/**
 * The glyphs of the characters numbers are written with ("0"–"9", ",", ".", "-", "+", "E", the
 * space) in one font, for a font that shapes them as the sum of their characters: no kerning, no
 * ligature, no substitution between any two of them, which is checked by shaping every pair once,
 * not assumed. A text of those characters then needs no shaping: its glyphs and its advance come
 * from the table, and drawn as a glyph run it gives the pixels the text layout gives it.
 * Advances are in 1/64 pixel, the text layout's own unit, so that sums are exact.
 */
class NumberGlyphs {
  public:
    explicit NumberGlyphs(const QFont& font);

    /** The table of a font, made once per font for the process (window thread only). */
    static const NumberGlyphs& of(const QFont& font);

    /** Whether the font shapes these characters as their sum, and the text is made of them only. */
    bool covers(QStringView text) const;
    /** The sum of the advances of a covered text (1/64 pixel). */
    int advance64(QStringView text) const;
    /** QFontMetrics::horizontalAdvance of a covered text: its advance rounded to the pixel. */
    int horizontalAdvance(QStringView text) const { return (advance64(text) + 32) >> 6; }
    /** The line's ascent (1/64 pixel): the baseline's distance from the top of the text. */
    int ascent64() const { return ascent64_; }
    /** The height of the text layout's bounding rectangle of one line (whole pixels). */
    int lineHeight() const { return lineHeight_; }
    /** The glyphs of a covered text, the first one's origin `x64` from the left of the line and on
     *  its baseline (the line's top at 0). */
    QGlyphRun run(QStringView text, int x64) const;

  private:
    static constexpr std::u16string_view kChars = u"0123456789,.-+E ";
    static int slot(char16_t c) { return c < slots_.size() ? slots_[c] : -1; }
    static const std::array<std::int8_t, 128> slots_;

    std::array<quint32, kChars.size()> glyph_{};
    std::array<int, kChars.size()> advance64_{};
    QRawFont raw_;
    int ascent64_ = 0;
    int lineHeight_ = 0;
    bool usable_ = false;
};

} // namespace ui::qt
