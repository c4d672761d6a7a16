// Speed as the user feels it, on real widgets (offscreen), CPU time, ratios measured in this run:
// - a θ1 keystroke, from the key event to the end of the repaint it causes, against the handler
//   alone (the same texts given to the field's model in a window-less form);
// - the particular values' cells repainted against a plain drawText of the same cell texts;
// - each tab's first showing (its layout and first paint);
// - the axles button in the window against the handler alone;
// - start-up to the first painted window, as main() makes it, against a bare Qt window with the
//   same eight tabs (child processes, the loader and the static initialisers included);
// - the influence lines printed to PDF from the window, default and 100 m deck, and the longest the
//   window thread stops answering meanwhile; their print preview, which draws on the window thread.
#include "app/TForm1.h"
#include "shell/Memory.h"
#include "shell/OrvanelWindow.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/qt/GridView.h"
#include "ui/qt/PrintPreview.h"
#include "ui/qt/PrinterSurface.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/WindowView.h"

#include "Timing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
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

/**
 * θ1 at 0,5 (the default θ1 is empty: nothing is computed before the user gives one), then the last
 * digit rubbed out and typed again with another value ("0,5000" and "0,50001"): each keystroke
 * changes θ1 and recomputes the tables. CPU time of the process per keystroke, over batches of at
 * least `minSeconds`.
 */
Keystroke theta1Keystroke(bool tcheb, double minSeconds) {
    Window w(tcheb);
    w.form.CoefTheta.setValue(0.5);
    Window::drain();
    QLineEdit* edit = w.find<QLineEdit>("CoefTheta_edit");
    if (!edit) return {0, 0};
    edit->setFocus();
    edit->end(false);
    Window::drain();
    std::vector<std::string> texts;
    const auto pair = [&] {
        type(edit, Qt::Key_Backspace, QString());
        Window::drain();
        type(edit, Qt::Key_1, QStringLiteral("1"));
        Window::drain();
    };
    pair();
    texts.push_back(edit->text().toStdString());
    type(edit, Qt::Key_Backspace, QString());
    texts.insert(texts.begin(), edit->text().toStdString());
    type(edit, Qt::Key_1, QStringLiteral("1"));
    Window::drain();
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 alone(dialogs, clipboard);
    alone.TCHEB.setChecked(tcheb);
    alone.CoefTheta.setText(texts.back());
    const auto [window, handler] = bench::secondsPerRunOfBoth(
        pair,
        [&] {
            for (const std::string& text : texts)
                alone.CoefTheta.setText(text);
        },
        minSeconds, 7, bench::processCpuSeconds);
    std::printf("  theta1 texts typed: \"%s\", \"%s\"; particular values %s\n", texts.front().c_str(),
                texts.back().c_str(), w.form.T1.cell(2, 3).c_str());
    return {window / 2, handler / 2};
}

struct Repaint {
    double grid;     // the grid's cells repainted: its viewport and its frozen panes' viewports
    double drawText; // each visible cell's text drawn once with drawText
    double whole;    // the grid widget repainted whole: cells, frame and scroll bars
};

/** T1 with the values of θ1 = 0,5: its cells repainted against its visible texts drawn plainly, and
 *  the whole widget repainted. */
Repaint particularValuesRepaint(double minSeconds) {
    Window w;
    w.form.CoefTheta.setValue(0.5);
    Window::drain();
    ui::qt::GridView* t1 = w.find<ui::qt::GridView>("T1");
    if (!t1) return {0, 0, 0};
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
    // the cells are what a change of values repaints; the scroll bars (the style's own gradients, half
    // the whole widget's repaint) only come back with the whole widget
    std::vector<QWidget*> cells{t1->viewport()};
    for (QAbstractItemView* pane : t1->findChildren<QAbstractItemView*>())
        if (pane->isVisible()) cells.push_back(pane->viewport());
    const auto [grid, plain] = bench::secondsPerRunOfBoth(
        [&] {
            for (QWidget* c : cells)
                c->repaint();
        },
        [&] {
            QPainter p(&image);
            p.setFont(t1->font());
            for (const Text& t : texts)
                p.drawText(t.rect, static_cast<int>(t.align), t.text);
        },
        minSeconds);
    const double whole = bench::secondsPerRun([&] { t1->repaint(); }, minSeconds / 4, 3);
    std::printf("  T1: %zu visible cell texts\n", texts.size());
    return {grid, plain, whole};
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

/**
 * The axles button, TCHEB off, θ1 = 0,5: clicked in the window (the page shown; the computation runs on
 * its own thread, waited for until its report shows) and as the handler alone. CPU time of the process.
 */
std::pair<double, double> axlesClick(double minSeconds) {
    Window w(false);
    w.form.CoefTheta.setValue(0.5);
    w.window.view().tabs()->setCurrentIndex(w.form.ONGLETS.indexOf("ONGLETDIFFUSION"));
    Window::drain();
    auto* button = w.find<QAbstractButton>("BtnEffetCONVOI");
    if (!button) return {0, 0};
    ui::Memo& report = w.form.ONGLETDIFFUSION.MemoConvoi;
    const double inWindow = bench::secondsPerRun(
        [&] {
            report.clear();
            button->click();
            // the wait sleeps: only the work and the window's own handling count
            for (int i = 0; i < 20000 && report.lines().empty(); ++i) {
                QApplication::processEvents();
                if (report.lines().empty()) usleep(100);
            }
            Window::drain();
        },
        minSeconds, 5, bench::processCpuSeconds);
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 alone(dialogs, clipboard);
    alone.TCHEB.setChecked(false);
    alone.CoefTheta.setValue(0.5);
    const double handler = bench::secondsPerRun([&] { alone.ONGLETDIFFUSION.BtnEffetCONVOI.click(); }, minSeconds, 5,
                                                bench::processCpuSeconds);
    return {inWindow, handler};
}

struct PrintRun {
    double cpu = 0;      // CPU seconds of the process (the window thread and the print's worker)
    double wall = 0;     // from the click to the end of the job
    double stall = 0;    // the longest time the window thread did not answer its 5 ms timer
    long long bytes = 0; // the size of the PDF written
    long faults = 0;     // pages the process touched for the first time (minor page faults)
    double preview = 0;  // the print preview's 21 pages drawn again, on the window thread (CPU)
    std::vector<std::string> said;
};

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

/**
 * The influence lines of the 21 fibres printed from the window into a PDF file (the print dialog
 * replaced by the file), θ1 = 0,5, on the default deck or on a deck 100 m wide. A timer ticks every
 * 5 ms on the window thread while the print runs: the longest gap between its ticks (and from the
 * last tick to the end of the click) is the longest the window stopped answering.
 */
PrintRun printFromWindow(bool wide) {
    PrintRun run;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lignes.pdf"));
    ui::qt::QtDialogs dialogs;
    dialogs.setMessagePresenter([&](QMessageBox& box) { run.said.push_back(box.text().toStdString()); });
    dialogs.setPrinterSetup([&](QWidget*) -> std::unique_ptr<ui::Surface> { return ui::qt::PrinterSurface::pdf(path); });
    // the preview widget asks for its pages on the window thread, all at once: timed as it draws them
    // again, then closed without printing
    dialogs.setPreviewPresenter([&](QDialog& dialog) {
        auto& preview = static_cast<ui::qt::PrintPreview&>(dialog);
        dialog.show();
        const double cpu0 = bench::processCpuSeconds();
        preview.preview().updatePreview();
        run.preview = bench::processCpuSeconds() - cpu0;
        return false;
    });
    ui::FakeClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    ui::qt::Services services{dialogs, clipboard};
    shell::OrvanelWindow window(form, services);
    dialogs.setParent(&window.view());
    window.view().resize(1366, 768);
    window.view().show();
    Window::drain();
    form.CoefTheta.setValue(0.5);
    if (wide) {
        form.Largeur.setValue(100);
        form.Leq.setValue(100);
    }
    // a wide deck is computed apart from the window: its tables are shown when done
    for (int i = 0; i < 3000 && form.EtatCalcul.caption() == app::TForm1::kCalculEnCours; ++i) {
        QApplication::processEvents();
        usleep(10000);
    }
    Window::drain();
    auto* button = window.view().findChild<QAbstractButton*>(QStringLiteral("BtnInfluence"));
    if (!button) return run;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last;
    const auto since = [&last] { return std::chrono::duration<double>(Clock::now() - last).count(); };
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.stall = std::max(run.stall, since());
        last = Clock::now();
    });
    tick.start();
    const long faults0 = minorFaults();
    const double cpu0 = bench::processCpuSeconds();
    const Clock::time_point start = Clock::now();
    last = start;
    button->click();
    run.stall = std::max(run.stall, since());
    run.cpu = bench::processCpuSeconds() - cpu0;
    run.faults = minorFaults() - faults0;
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    tick.stop();
    run.bytes = QFileInfo(path).size();
    // then the preview of the same pages, after the print's figures
    if (auto* apercu = window.view().findChild<QAbstractButton*>(QStringLiteral("BtnApercuInfluence")))
        apercu->click();
    return run;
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
    shell::keepFreedMemory(); // as the program does
    // `bench_felt keystroke` measures the keystrokes alone, `bench_felt repaint` T1's repaint alone over
    // longer batches, `bench_felt print` the prints alone (to profile them)
    const std::string only = argc > 1 ? argv[1] : "";
    const bool keystrokesOnly = only == "keystroke";
    const bool repaintOnly = only == "repaint";
    const bool printOnly = only == "print";
    // the start-ups first, alternated, in fresh processes: nothing of this one's Qt is shared
    const std::string program = besideThisProgram("felt_program");
    const std::string bare = besideThisProgram("felt_bare");
    double programCpu = 1e300, programWall = 1e300, bareCpu = 1e300, bareWall = 1e300;
    for (int i = 0; i < (only.empty() ? 10 : 0); ++i) {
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
    // the offscreen platform says so each time a window's size limits change: noise among the figures
    static QtMessageHandler previous = nullptr;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text != QLatin1String("This plugin does not support propagateSizeHints()"))
                previous(type, context, text);
        });
    QApplication application(argc, argv);
    ui::setDecimalSeparator(',');
    { Window warmUp; } // fonts and styles loaded once, as in any process that has shown a window

    std::printf("Felt speed, CPU time (offscreen, real widgets), best of several runs\n");
    for (const bool tcheb : {true, false}) {
        if (repaintOnly || printOnly) break;
        const Keystroke k = theta1Keystroke(tcheb, keystrokesOnly ? 0.3 : 0.05);
        std::printf("  theta1 keystroke, TCHEB %s: key to end of repaint %.2f ms, handler alone %.2f ms: ratio %.2f "
                    "(goal <= 3)\n",
                    tcheb ? "on " : "off", k.window * 1e3, k.handler * 1e3, k.window / k.handler);
    }
    if (keystrokesOnly) return 0;
    if (printOnly) {
        for (int i = 0; i < 20; ++i)
            for (const bool wide : {false, true}) {
                const PrintRun run = printFromWindow(wide);
                std::printf("  print, %s deck: %.1f ms CPU, %ld page faults; preview %.1f ms\n",
                            wide ? "100 m" : "default", run.cpu * 1e3, run.faults, run.preview * 1e3);
            }
        return 0;
    }
    const Repaint r = particularValuesRepaint(repaintOnly ? 2 : 0.2);
    std::printf(
        "  T1 repaint of its cells %.2f ms, plain drawText of its visible texts %.2f ms: ratio %.2f (goal <= "
        "1.5); the whole widget with its scroll bars %.2f ms\n",
        r.grid * 1e3, r.drawText * 1e3, r.grid / r.drawText, r.whole * 1e3);
    if (repaintOnly) return 0;
    const std::vector<double> tabs = firstTabShows(5);
    double slowest = 0;
    std::printf("  first showing of each tab:");
    for (double t : tabs) {
        std::printf(" %.1f", t * 1e3);
        slowest = std::max(slowest, t);
    }
    std::printf(" ms; slowest %.1f ms (goal <= 25)\n", slowest * 1e3);
    const auto [axlesWindow, axlesHandler] = axlesClick(0.2);
    std::printf("  axles button, TCHEB off, theta1 0,5: in the window %.2f ms, handler alone %.2f ms: ratio %.2f\n",
                axlesWindow * 1e3, axlesHandler * 1e3, axlesWindow / axlesHandler);
    // the best of ten prints of each deck, alternated: a print from a new window varies by half from
    // one to the next on these machines, five were too few to find the quick ones
    // (the quickest preview of each deck apart: it need not follow the quickest print)
    PrintRun normal, wide;
    double normalPreview = 1e300, widePreview = 1e300;
    for (int i = 0; i < 10; ++i) {
        const PrintRun n = printFromWindow(false);
        const PrintRun w = printFromWindow(true);
        if (i == 0 || n.cpu < normal.cpu) normal = n;
        if (i == 0 || w.cpu < wide.cpu) wide = w;
        normalPreview = std::min(normalPreview, n.preview);
        widePreview = std::min(widePreview, w.preview);
    }
    for (const PrintRun* printed : {&normal, &wide})
        for (const std::string& text : printed->said)
            std::printf("  (the print said: %s)\n", text.c_str());
    std::printf("  print of the 21 influence lines to PDF: default deck %.1f ms CPU (%.1f ms wall, %lld bytes), "
                "100 m deck %.1f ms CPU (%.1f ms wall, %lld bytes): ratio %.2f (goal <= 2)\n",
                normal.cpu * 1e3, normal.wall * 1e3, normal.bytes, wide.cpu * 1e3, wide.wall * 1e3, wide.bytes,
                wide.cpu / normal.cpu);
    std::printf("  longest the window did not answer while printing: default deck %.1f ms, 100 m deck %.1f ms "
                "(goal <= 50)\n",
                normal.stall * 1e3, wide.stall * 1e3);
    std::printf("  the preview's pages drawn on the window thread: default deck %.1f ms, 100 m deck %.1f ms "
                "(goal <= 50)\n",
                normalPreview * 1e3, widePreview * 1e3);
    std::printf("  start-up to first paint: program %.1f ms CPU (%.1f ms wall), bare Qt window with the same "
                "eight tabs %.1f ms CPU (%.1f ms wall): ratio %.2f (goal <= 1.25)\n",
                programCpu * 1e3, programWall * 1e3, bareCpu * 1e3, bareWall * 1e3, programCpu / bareCpu);
    return 0;
}
