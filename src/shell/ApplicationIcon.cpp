#include "shell/ApplicationIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace shell {

namespace {

constexpr std::array<int, 8> kSizes{16, 22, 24, 32, 48, 64, 128, 256};

/** Square pictures ":/icons/orvanel-<size>.png", each read on first use and kept. */
class ApplicationIconEngine final : public QIconEngine {
  public:
    // one look in every mode: the icon stands for the program, never for a disabled action
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QPixmap picture = nearest(size);
        // never enlarged: a size above the largest gets the largest, as Qt's own icons do
        if (!picture.isNull() && !size.isEmpty() && picture.width() > size.width())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = kSizes[slotFor(size)];
        return QSize(side, side).boundedTo(size.isEmpty() ? QSize(side, side) : size);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kSizes)
            sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine* clone() const override { return new ApplicationIconEngine(*this); }
    QString key() const override { return QStringLiteral("orvanel"); }

  private:
    /** The place in kSizes of the smallest carried size not smaller than asked, else of the largest. */
    static std::size_t slotFor(const QSize& size) {
        const int want = std::max(size.width(), size.height());
        std::size_t i = 0;
        while (i + 1 < kSizes.size() && kSizes[i] < want)
            ++i;
        return i;
    }
    QPixmap nearest(const QSize& size) {
        const std::size_t i = slotFor(size);
        if (read_[i].isNull()) read_[i].load(QStringLiteral(":/icons/orvanel-%1.png").arg(kSizes[i]));
        return read_[i];
    }

    std::array<QPixmap, kSizes.size()> read_;
};

} // namespace

QIcon applicationIcon() {
    return QIcon(new ApplicationIconEngine);
}

} // namespace shell
