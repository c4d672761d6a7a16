// Start-up to the first shown window, in CPU time: the main tab's form, the window with the page on
// screen and the first paint, as main() makes them; the other pages are laid out when first shown.
// The Fourier pictures are compiled in and decoded when their page is first shown; the cost of
// decoding the Fourier tab's picture is shown beside the start-up, for the stored 8-bit picture and
// for the same picture at 16 bits per channel (how it was stored before).
#include "app/TForm1.h"
#include "shell/OrvanelWindow.h"
#include "ui/Fakes.h"
#include "ui/qt/Binding.h"
#include "ui/qt/WindowView.h"

#include "Timing.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// `everyPage`: as the window started before its pages were laid out on first showing: every page
// laid out while the window was built, and all their sizes asked for before it was shown
void startOnce(bool everyPage = false) {
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    ui::qt::Services services{dialogs, clipboard};
    shell::OrvanelWindow window(form, services);
    if (everyPage) (void)window.view().preferredSize();
    window.view().showFitted();
    // the first paint
    QApplication::processEvents();
    window.view().repaint();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const double t0 = bench::cpuSeconds();
    QApplication application(argc, argv);
    const double qtStart = bench::cpuSeconds() - t0;
    const double t1 = bench::cpuSeconds();
    startOnce();
    const double first = bench::cpuSeconds() - t1;

    // the Fourier tab's picture as stored, and the same pixels at 16 bits per channel
    QByteArray stored;
    {
        QFile f(QStringLiteral(":/pictures/fourier0.png"));
        if (!f.open(QIODevice::ReadOnly)) return 1;
        stored = f.readAll();
    }
    QByteArray wide;
    {
        QBuffer buffer(&wide);
        buffer.open(QIODevice::WriteOnly);
        QImage::fromData(stored).convertToFormat(QImage::Format_RGBA64).save(&buffer, "PNG");
    }
    const auto decode = [](const QByteArray& png) {
        QPixmap p;
        p.loadFromData(png, "PNG");
    };
    // start-up now, and as before: every page laid out and the hidden page's 16-bit picture decoded
    // while the window is built
    double now = 1e300, before = 1e300;
    for (int i = 0; i < 15; ++i) {
        double t = bench::cpuSeconds();
        startOnce();
        now = std::min(now, bench::cpuSeconds() - t);
        t = bench::cpuSeconds();
        startOnce(true);
        decode(wide);
        before = std::min(before, bench::cpuSeconds() - t);
    }
    const double decode8 = bench::bestSeconds(20, [&] { decode(stored); });
    const double decode16 = bench::bestSeconds(20, [&] { decode(wide); });

    std::printf("Start-up, CPU time\n");
    std::printf("  QApplication %.2f ms; first window of the process (fonts, styles loaded) %.2f ms\n",
                qtStart * 1e3, first * 1e3);
    std::printf(
        "  Fourier picture decoded: %.2f ms at 8 bits/channel (stored), %.2f ms at 16 (stored before); "
        "decoded when its page is first shown\n",
        decode8 * 1e3, decode16 * 1e3);
    std::printf(
        "  form, window, the page on screen, first paint, best of 15: %.2f ms; as before (every page "
        "laid out, 16-bit picture decoded at start-up) %.2f ms: %.0f %% less (goal: at least 25 %%)\n",
        now * 1e3, before * 1e3, 100 * (1 - now / before));
    return 0;
}
