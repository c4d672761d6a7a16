#include "ui/qt/NumberGlyphs.h"

#include <QTextLayout>
#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace ui::qt {

const std::array<std::int8_t, 128> NumberGlyphs::slots_ = [] {
    std::array<std::int8_t, 128> s{};
    s.fill(-1);
    for (std::size_t i = 0; i < kChars.size(); ++i)
        s[kChars[i]] = static_cast<std::int8_t>(i);
    return s;
}();

namespace {

int to64(qreal x) {
    return static_cast<int>(std::lround(x * 64));
}

/** A text as the grid lays it out (one line, left to right, no wrapping): its glyphs in order. */
struct Shaped {
    std::vector<std::pair<int, quint32>> glyphs; // x of each glyph's origin (1/64 px), glyph
    std::vector<int> baselines;                  // y of each glyph's origin (1/64 px)
    QRawFont raw;
    bool oneFont = true;
    int width64 = 0;
    int ascent64 = 0;
    int boundingHeight = 0;
};

Shaped shape(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    Shaped s;
    s.width64 = to64(line.naturalTextWidth());
    s.ascent64 = to64(line.ascent());
    s.boundingHeight = layout.boundingRect().size().toSize().height();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (!s.raw.isValid()) s.raw = run.rawFont();
        s.oneFont =
            s.oneFont && run.rawFont() == s.raw && !run.overline() && !run.underline() && !run.strikeOut();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            s.glyphs.emplace_back(to64(positions[i].x()), indexes[i]);
            s.baselines.push_back(to64(positions[i].y()));
        }
    }
    std::sort(s.glyphs.begin(), s.glyphs.end());
    return s;
}

/** Every sequence of `n` of the `k` symbols once (a de Bruijn sequence), as indexes, made linear. */
std::vector<int> everySequence(int k, int n) {
    std::vector<int> a(static_cast<std::size_t>(k * n), 0);
    std::vector<int> out;
    const auto db = [&](auto&& self, int t, int p) -> void {
        if (t > n) {
            if (n % p == 0) out.insert(out.end(), a.begin() + 1, a.begin() + p + 1);
            return;
        }
        a[t] = a[t - p];
        self(self, t + 1, p);
        for (int j = a[t - p] + 1; j < k; ++j) {
            a[t] = j;
            self(self, t + 1, t);
        }
    };
    db(db, 1, 1);
    out.insert(out.end(), out.begin(), out.begin() + (n - 1));
    return out;
}

} // namespace

NumberGlyphs::NumberGlyphs(const QFont& font) {
    // every pair of the characters shaped in one text: each character must give one glyph, the
    // same one and the same advance wherever it stands
    const std::vector<int> order = everySequence(static_cast<int>(kChars.size()), 2);
    QString text;
    for (int i : order)
        text.append(QChar(kChars[static_cast<std::size_t>(i)]));
    // a space last is not part of the line's width: the sequence ends on a digit
    if (text.endsWith(QLatin1Char(' '))) return;
    const Shaped all = shape(text, font);
    if (!all.oneFont || !all.raw.isValid() || all.glyphs.size() != order.size()) return;
    if (std::any_of(all.baselines.begin(), all.baselines.end(), [&](int y) { return y != all.ascent64; }))
        return;
    std::array<bool, kChars.size()> seen{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto c = static_cast<std::size_t>(order[i]);
        const int next = i + 1 < order.size() ? all.glyphs[i + 1].first : all.width64;
        const int advance = next - all.glyphs[i].first;
        if (!seen[c]) {
            seen[c] = true;
            glyph_[c] = all.glyphs[i].second;
            advance64_[c] = advance;
        } else if (glyph_[c] != all.glyphs[i].second || advance64_[c] != advance) {
            return;
        }
    }
    if (all.glyphs.front().first != 0) return;
    // and each character alone (a text's first and last character), but the space, which alone is
    // a trailing space the line does not count
    for (std::size_t c = 0; c < kChars.size(); ++c) {
        if (kChars[c] == u' ') continue;
        const Shaped one = shape(QString(QChar(kChars[c])), font);
        if (!one.oneFont || one.glyphs.size() != 1 || one.glyphs[0].second != glyph_[c] ||
            one.glyphs[0].first != 0 || one.width64 != advance64_[c] || one.ascent64 != all.ascent64 ||
            one.boundingHeight != all.boundingHeight || one.raw != all.raw)
            return;
    }
    raw_ = all.raw;
    ascent64_ = all.ascent64;
    lineHeight_ = all.boundingHeight;
    usable_ = true;
}

const NumberGlyphs& NumberGlyphs::of(const QFont& font) {
    // a few fonts in a program (the grids' faces): a short list
    static std::vector<std::pair<QFont, std::unique_ptr<NumberGlyphs>>> tables;
    for (const auto& [f, table] : tables)
        if (f == font && f.resolveMask() == font.resolveMask()) return *table;
    tables.emplace_back(font, std::make_unique<NumberGlyphs>(font));
    return *tables.back().second;
}

bool NumberGlyphs::covers(QStringView text) const {
    if (!usable_ || text.isEmpty()) return false;
    for (QChar c : text)
        if (slot(c.unicode()) < 0) return false;
    return true;
}

int NumberGlyphs::advance64(QStringView text) const {
    int sum = 0;
    for (QChar c : text)
        sum += advance64_[static_cast<std::size_t>(slot(c.unicode()))];
    return sum;
}

QGlyphRun NumberGlyphs::run(QStringView text, int x64) const {
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    const qreal y = ascent64_ / 64.0;
    for (QChar c : text) {
        const auto s = static_cast<std::size_t>(slot(c.unicode()));
        indexes.append(glyph_[s]);
        positions.append(QPointF(x64 / 64.0, y));
        x64 += advance64_[s];
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return run;
}

} // namespace ui::qt
