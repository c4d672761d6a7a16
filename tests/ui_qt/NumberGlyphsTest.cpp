// A number measured and drawn from its font's glyph table must measure and look exactly as the text
// layout makes it; a font that shapes numbers otherwise than as their sum is refused.
#include "ui/qt/NumberGlyphs.h"
// Qt's keyword macros (emit) after the models' headers
#include "../common/QtTestApplication.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextLine>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ui::qt::NumberGlyphs;

namespace {

// the texts a grid shows: fixed decimals, padded, signed, exponents, thousands
const std::vector<QString> kNumbers = {
    QStringLiteral("0"),         QStringLiteral("-5,0000"), QStringLiteral("   1,2500"),
    QStringLiteral("12 345,67"), QStringLiteral("1,5E+05"), QStringLiteral("-0,0001"),
    QStringLiteral("10.5"),      QStringLiteral("+3"),      QStringLiteral("1111"),
    QStringLiteral("7,7,7-7"),
};

std::vector<QFont> gridFaces() {
    QFont normal = QApplication::font();
    QFont bold = normal;
    bold.setBold(true);
    QFont italic = normal;
    italic.setItalic(true);
    QFont large = normal;
    large.setPointSize(normal.pointSize() + 5);
    return {normal, bold, italic, large};
}

/** The text drawn by the text layout as the grid lays out a cell's text: one line in `width`. */
QImage byLayout(const QFont& font, const QString& text, int width, Qt::Alignment align) {
    QImage image(width + 10, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(align);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    QPainter p(&image);
    p.setPen(Qt::black);
    layout.draw(&p, QPointF(3, 5));
    return image;
}

QImage byGlyphs(const NumberGlyphs& glyphs, const QString& text, int width, Qt::Alignment align) {
    QImage image(width + 10, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int room = width * 64 - glyphs.advance64(text);
    const int x = align == Qt::AlignRight ? room : align == Qt::AlignHCenter ? room / 2 : 0;
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawGlyphRun(QPointF(3, 5), glyphs.run(text, x));
    return image;
}

} // namespace

TEST(NumberGlyphs, MeasureAndDrawNumbersAsTheTextLayout) {
    testing_qt::application();
    for (const QFont& font : gridFaces()) {
        const NumberGlyphs& glyphs = NumberGlyphs::of(font);
        const QFontMetrics metrics(font);
        for (const QString& text : kNumbers) {
            const std::string what = font.toString().toStdString() + " \"" + text.toStdString() + "\"";
            // the fonts of this system shape numbers as their sum
            ASSERT_TRUE(glyphs.covers(text)) << what;
            EXPECT_EQ(glyphs.horizontalAdvance(text), metrics.horizontalAdvance(text)) << what;
            // an even and an odd width: a centred text takes half the room left, rounded down
            for (int width : {90, 91})
                for (Qt::Alignment align : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight})
                    EXPECT_TRUE(byGlyphs(glyphs, text, width, align) == byLayout(font, text, width, align))
                        << what << " in " << width << " px, alignment " << align;
        }
    }
}

TEST(NumberGlyphs, OtherTextsAreLeftToTheTextLayout) {
    testing_qt::application();
    const NumberGlyphs& glyphs = NumberGlyphs::of(QApplication::font());
    for (const QString& text :
         {QString(), QStringLiteral("1,25 m"), QStringLiteral("fibre n°1"), QStringLiteral("θ"),
          QStringLiteral("1\n2"), QStringLiteral("1e5"), QStringLiteral("(3)")})
        EXPECT_FALSE(glyphs.covers(text)) << text.toStdString();
}

TEST(NumberGlyphs, AFontThatKernsNumbersIsRefused) {
    testing_qt::application();
    // a face whose "11" is narrower than two "1" (Times-like faces kern it), if this system has one
    for (const char* family :
         {"Nimbus Roman", "P052", "C059", "URW Bookman", "Liberation Serif", "DejaVu Serif"}) {
        QFont font{QString::fromLatin1(family)};
        font.setPixelSize(40);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(QStringLiteral("11")) ==
            2 * metrics.horizontalAdvance(QStringLiteral("1")))
            continue;
        EXPECT_FALSE(NumberGlyphs(font).covers(QStringLiteral("11"))) << family;
        return;
    }
    GTEST_SKIP() << "no face here kerns numbers";
}
