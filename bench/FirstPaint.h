#pragma once
// Ends a start-up child of bench_felt at the end of its first painted frame: the process's CPU
// seconds since it was started (the loader, the static initialisers, main) go to standard output.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace bench {

class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        // the window paints first in a frame, its children after it in the same frame: the frame
        // is whole when the event loop next runs
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                rusage u{};
                getrusage(RUSAGE_SELF, &u);
                std::printf("%.6f\n", static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                                          1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

} // namespace bench
