// A group box repainted under a field inside it (the field's text changed) draws the pixels the style
// draws when it paints the whole box, without asking the style for the whole box again (its frame
// alone); so does any part of the box repainted alone, after any change of the box.
#include "ui/GroupBox.h"
#include "ui/qt/SimpleViews.h"
// Qt's keyword macros (emit) after the models' headers
#include "../common/QtTestApplication.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComplex>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace ui;
using namespace ui::qt;

namespace {

/** The application's style, counting the group boxes it draws. */
struct CountingStyle : QProxyStyle {
    int boxes = 0;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control == CC_GroupBox) ++const_cast<CountingStyle*>(this)->boxes;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

int differingPixels(const QImage& a, const QImage& b, const QRect& within) {
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

TEST(GroupBoxPaint, ARepaintUnderAFieldLooksAsTheWholeBoxPainted) {
    testing_qt::application();
    GroupBox model("BoxSAISIE", "Paramètres constitutifs tablier");
    QWidget window;
    window.resize(420, 220);
    auto* box = new GroupBoxView(model, &window);
    box->setGeometry(10, 10, 320, 160);
    auto* style = new CountingStyle;
    style->setParent(box);
    box->setStyle(style);
    auto* field = new QLineEdit(QStringLiteral("0,5"), box);
    field->setGeometry(20, 60, 103, 22);
    window.show();
    QCoreApplication::processEvents();

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"the field's text", [&] { field->setText(QStringLiteral("0,50001")); }},
        {"another caption", [&] { model.setCaption("Largeurs du tablier"); }},
        {"another size", [&] { box->resize(300, 140); }},
        {"disabled", [&] { model.setEnabled(false); }},
    };
    for (const Step& step : steps) {
        step.change();
        QCoreApplication::processEvents();
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // each rectangle repainted alone, twice (the second time from what the first kept): the one
        // under the field, and every tile of the box, its frame's edges and its caption included
        std::vector<QRect> alone{field->geometry().translated(box->pos())};
        for (int y = box->y() - 4; y < box->geometry().bottom() + 4; y += 10)
            for (int x = box->x() - 4; x < box->geometry().right() + 4; x += 10)
                alone.emplace_back(x, y, 10, 10);
        int differing = 0;
        for (const QRect& r : alone) {
            QImage part(window.size(), QImage::Format_RGB32);
            for (int round = 0; round < 2; ++round) {
                part.fill(Qt::red);
                const int before = style->boxes;
                // (the region's top left drawn at the same place in the image)
                window.render(&part, r.topLeft(), QRegion(r));
                if (round == 1 && r == alone.front()) {
                    EXPECT_EQ(style->boxes, before)
                        << step.what << ": the whole box was asked of the style again";
                }
            }
            differing += differingPixels(whole, part, r);
        }
        EXPECT_EQ(differing, 0) << step.what;
    }
}
