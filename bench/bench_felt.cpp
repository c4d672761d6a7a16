// Speed as the user feels it, on real widgets (offscreen), CPU time, ratios measured in this run:
// - a θ1 keystroke, from the key event to the end of the repaint it causes, against the handler
//   alone (the same texts given to the field's model in a window-less form);
// - the particular values' repaint against a plain drawText of the same cell texts;
// - each tab's first showing (its layout and first paint);
// - the axles button in the window against the handler alone;
// - start-up to the first painted window, as main() makes it, against a bare Qt window with the
//   same eight tabs (child processes, the loader and the static initialisers included).
#include "app/TForm1.h"
#include "shell/OrvanelWindow.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/qt/GridView.h"
#include "ui/qt/WindowView.h"

#include "Timing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Window {
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form{dialogs, clipboard};
    ui::qt::Services services{dialogs, clipboard};
    shell::OrvanelWindow window{form, services};

    explicit Window(bool tcheb = true) {
        form.TCHEB.setChecked(tcheb);
        window.view().resize(1366, 768);
        window.view().show();
        drain();
    }
    /** Everything the last input caused, paints included. */
    static void drain() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    template <class W> W* find(const char* name) { return window.view().findChild<W*>(QString::fromLatin1(name)); }
};

/** A key typed into a widget. */
void type(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

struct Keystroke {
    double window;  // key event to the end of the repaint
    double handler; // the same text given to the model of a form without a window
};

/** θ1: a digit typed at the end, then rubbed out; the best of `rounds` of each. */
Keystroke theta1Keystroke(bool tcheb, int rounds) {
    Window w(tcheb);
    QLineEdit* edit = w.find<QLineEdit>("CoefTheta_edit");
    if (!edit) return {0, 0};
    edit->setFocus();
    edit->end(false);
    Window::drain();
    std::vector<std::string> texts;
    double windowBest = 1e300;
    for (int i = 0; i < rounds; ++i) {
        for (const bool digit : {true, false}) {
            const double t0 = bench::cpuSeconds();
            if (digit)
                type(edit, Qt::Key_7, QStringLiteral("7"));
            else
                type(edit, Qt::Key_Backspace, QString());
            Window::drain();
            windowBest = std::min(windowBest, bench::cpuSeconds() - t0);
            if (i == 0) texts.push_back(edit->text().toStdString());
        }
    }
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 alone(dialogs, clipboard);
    alone.TCHEB.setChecked(tcheb);
    double handlerBest = 1e300;
    for (int i = 0; i < rounds; ++i)
        for (const std::string& text : texts)
            handlerBest = std::min(handlerBest, bench::bestSeconds(1, [&] { alone.CoefTheta.setText(text); }));
    return {windowBest, handlerBest};
}

struct Repaint {
    double grid;     // the grid widget repainted whole, its frozen panes included
    double drawText; // each visible cell's text drawn once with drawText
};

Repaint particularValuesRepaint(int rounds) {
    Window w;
    ui::qt::GridView* t1 = w.find<ui::qt::GridView>("T1");
    if (!t1) return {0, 0};
    const double grid = bench::bestSeconds(rounds, [&] { t1->repaint(); });
    // the same texts at the same places, drawn plainly on an image of the viewport's size
    struct Text {
        QRect rect;
        QString text;
        Qt::Alignment align;
    };
    std::vector<Text> texts;
    const QRect shown = t1->viewport()->rect();
    for (int r = 0; r < t1->model()->rowCount(); ++r)
        for (int c = 0; c < t1->model()->columnCount(); ++c) {
            const QRect rect = t1->cellRect(c, r);
            const QModelIndex index = t1->model()->index(r, c);
            if (rect.intersects(shown) && !index.data().toString().isEmpty())
                texts.push_back({rect, index.data().toString(),
                                 Qt::AlignVCenter | index.data(Qt::TextAlignmentRole).value<Qt::Alignment>()});
        }
    QImage image(shown.size(), QImage::Format_ARGB32_Premultiplied);
    const double plain = bench::bestSeconds(rounds, [&] {
        QPainter p(&image);
        p.setFont(t1->font());
        for (const Text& t : texts)
            p.drawText(t.rect, static_cast<int>(t.align), t.text);
    });
    return {grid, plain};
}

/** Each tab shown for the first time in a new window, the best of `rounds`. */
std::vector<double> firstTabShows(int rounds) {
    std::vector<double> best;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 1;; ++i) {
            Window w;
            QTabWidget* tabs = w.window.view().tabs();
            if (i >= tabs->count()) break;
            if (best.size() < static_cast<std::size_t>(i)) best.resize(i, 1e300);
            const double t0 = bench::cpuSeconds();
            tabs->setCurrentIndex(i);
            Window::drain();
            best[i - 1] = std::min(best[i - 1], bench::cpuSeconds() - t0);
        }
    }
    return best;
}

/** The axles button, TCHEB off: clicked in the window (the page shown) and as the handler alone. */
std::pair<double, double> axlesClick(int rounds) {
    Window w(false);
    w.window.view().tabs()->setCurrentIndex(w.form.ONGLETS.indexOf("ONGLETDIFFUSION"));
    Window::drain();
    auto* button = w.find<QAbstractButton>("BtnEffetCONVOI");
    if (!button) return {0, 0};
    const double inWindow = bench::bestSeconds(rounds, [&] {
        button->click();
        Window::drain();
    });
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 alone(dialogs, clipboard);
    alone.TCHEB.setChecked(false);
    const double handler = bench::bestSeconds(rounds, [&] { alone.ONGLETDIFFUSION.BtnEffetCONVOI.click(); });
    return {inWindow, handler};
}

/** CPU seconds of a start-up child to its first painted frame (it says them), and the wall time. */
std::pair<double, double> startChild(const std::string& path) {
    int out[2];
    if (pipe(out) != 0) return {0, 0};
    timespec w0{};
    clock_gettime(CLOCK_MONOTONIC, &w0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    timespec w1{};
    clock_gettime(CLOCK_MONOTONIC, &w1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) return {0, 0};
    return {std::atof(said.c_str()), static_cast<double>(w1.tv_sec - w0.tv_sec) + 1e-9 * static_cast<double>(w1.tv_nsec - w0.tv_nsec)};
}

std::string besideThisProgram(const char* name) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return name;
    std::string path(self, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + name;
}

} // namespace

int main(int argc, char** argv) {
    // the start-ups first, alternated, in fresh processes: nothing of this one's Qt is shared
    const std::string program = besideThisProgram("felt_program");
    const std::string bare = besideThisProgram("felt_bare");
    double programCpu = 1e300, programWall = 1e300, bareCpu = 1e300, bareWall = 1e300;
    for (int i = 0; i < 10; ++i) {
        const auto [pc, pw] = startChild(program);
        const auto [bc, bw] = startChild(bare);
        if (pc <= 0 || bc <= 0) {
            std::printf("start-up children %s, %s did not report\n", program.c_str(), bare.c_str());
            return 1;
        }
        programCpu = std::min(programCpu, pc);
        programWall = std::min(programWall, pw);
        bareCpu = std::min(bareCpu, bc);
        bareWall = std::min(bareWall, bw);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::setDecimalSeparator(',');
    { Window warmUp; } // fonts and styles loaded once, as in any process that has shown a window

    std::printf("Felt speed, CPU time (offscreen, real widgets), best of several runs\n");
    for (const bool tcheb : {true, false}) {
        const Keystroke k = theta1Keystroke(tcheb, 15);
        std::printf("  theta1 keystroke, TCHEB %s: key to end of repaint %.2f ms, handler alone %.2f ms: ratio %.2f "
                    "(goal <= 3)\n",
                    tcheb ? "on " : "off", k.window * 1e3, k.handler * 1e3, k.window / k.handler);
    }
    const Repaint r = particularValuesRepaint(30);
    std::printf("  T1 repaint %.2f ms, plain drawText of its visible texts %.2f ms: ratio %.2f (goal <= 1.5)\n",
                r.grid * 1e3, r.drawText * 1e3, r.grid / r.drawText);
    const std::vector<double> tabs = firstTabShows(5);
    double slowest = 0;
    std::printf("  first showing of each tab:");
    for (double t : tabs) {
        std::printf(" %.1f", t * 1e3);
        slowest = std::max(slowest, t);
    }
    std::printf(" ms; slowest %.1f ms (goal <= 25)\n", slowest * 1e3);
    const auto [axlesWindow, axlesHandler] = axlesClick(5);
    std::printf("  axles button, TCHEB off: in the window %.2f ms, handler alone %.2f ms: ratio %.2f\n",
                axlesWindow * 1e3, axlesHandler * 1e3, axlesWindow / axlesHandler);
    std::printf("  start-up to first paint: program %.1f ms CPU (%.1f ms wall), bare Qt window with the same "
                "eight tabs %.1f ms CPU (%.1f ms wall): ratio %.2f (goal <= 1.25)\n",
                programCpu * 1e3, programWall * 1e3, bareCpu * 1e3, bareWall * 1e3, programCpu / bareCpu);
    return 0;
}
