/*
 * Checks that text drawn through the printer surface's painter, here on an image, gives the same
 * pixels as Qt's own drawText. ImageSurface starts painting on the image when it is built and ends
 * painting at endDoc or when it is destroyed. It reports the whole image as both page and
 * printable area, with no offset. Each case draws its text twice on a blank image with Qt and
 * twice with the surface, then compares the two images whole.
 */
#include "ui/qt/Binding.h"
#include "ui/qt/PrinterSurface.h"

#include "../common/QtTestApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

/** The painter surface on an image, as a page would draw on it. */
class ImageSurface : public ui::qt::PainterSurface {
  public:
    // Painting starts in the constructor, so setFont and textOut can be called at once; the
    // destructor ends it before the image is compared.
    explicit ImageSurface(QImage& image) : image_(image) { beginPainting(&image_); }
    ~ImageSurface() override { endPainting(); }
    void beginDoc() override {}
    void newPage() override {}
    void endDoc() override { endPainting(); }
    int pageWidth() const override { return image_.width(); }
    int pageHeight() const override { return image_.height(); }
    int offsetX() const override { return 0; }
    int offsetY() const override { return 0; }
    int printableWidth() const override { return image_.width(); }
    int printableHeight() const override { return image_.height(); }
    int dpiX() const override { return image_.logicalDpiX(); }
    int dpiY() const override { return image_.logicalDpiY(); }

  private:
    QImage& image_;
};

// 900 by 120 white pixels hold the two lines drawn at y 10 and y 60, with room for the longest
// case.
QImage blank() {
    QImage image(900, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// a label drawn twice (the second time from the shaped line kept for it) looks as Qt draws the text
// itself, with the baseline at the font's ascent below the point
TEST(PainterSurfaceText, LabelsLookAsQtDrawsThemEveryTime) {
    testing_qt::application();
    struct Case {
        std::string text;
        ui::Font font;
    } const cases[] = {
        {"0,125", {"Arial", 7}},
        {"Coefficient moyen = 1,00026", {"Arial", 12, false, true}},
        {"alpha α = 1 - Theta θ1 = 0,5 - Poisson ν = 0", {"Arial", 10, true}},
        {"souligné et barré", {"Arial", 14, false, false, true, true}},
        {"deux\nlignes", {"Arial", 10}},
        {"", {"Arial", 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QImage expected = blank();
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            QFont f(QStringLiteral("Arial"));
            f.setPointSize(c.font.size);
            f.setBold(c.font.bold);
            f.setItalic(c.font.italic);
            f.setUnderline(c.font.underline);
            f.setStrikeOut(c.font.strikeOut);
            // The font is resolved for the image as paint device, so its pixel size follows the
            // image's dpi and not the screen's.
            const QFont onDevice(f, &expected);
            p.setFont(onDevice);
            p.setPen(Qt::black);
            // textOut is given the top of the text while drawText takes the baseline, so the
            // expected point adds the font's ascent to y.
            p.drawText(QPoint(20, 10 + QFontMetrics(onDevice, &expected).ascent()), ui::qt::toQ(c.text));
            p.drawText(QPoint(20, 60 + QFontMetrics(onDevice, &expected).ascent()), ui::qt::toQ(c.text));
        }
        QImage drawn = blank();
        {
            // The surface is scoped so its destructor ends painting before `drawn` is compared.
            ImageSurface s(drawn);
            s.setFont(c.font);
            s.setFontColor(ui::colors::Black);
            s.setBrushStyle(ui::BrushStyle::None);
            s.textOut(20, 10, c.text);
            s.textOut(20, 60, c.text);
        }
        // Whole-image equality: one differing pixel, from shaping, antialiasing or position, fails
        // the case.
        EXPECT_TRUE(drawn == expected);
    }
}

} // namespace
