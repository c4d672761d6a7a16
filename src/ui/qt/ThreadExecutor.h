#pragma once

#include "ui/Executor.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QProgressDialog;
class QWidget;

namespace ui {
class Dialogs;
}

namespace ui::qt {

/**
 * Runs each work on a thread of its own, one at a time, and its result's show in the event loop of
 * the window's thread, so that typing goes on while a long computation runs. A newer run supersedes
 * an older one: one waiting is replaced, a running one is asked to stop and its result is dropped.
 * A run with a progress shows it after a tenth of a second in a box with "Interrompre", which stops
 * it. A fault of the work or of its show reaches the user through the dispatcher's error box. The
 * destructor stops and waits for the running work; a result not yet shown is then dropped.
 */
class ThreadExecutor final : public QObject, public ui::Executor {
    Q_OBJECT

  public:
    /** `dialogs` outlives the executor; the progress box shows over `window` (may be null). */
    explicit ThreadExecutor(ui::Dialogs& dialogs, QWidget* window = nullptr);
    ~ThreadExecutor() override;

    void run(Work work) override;
    void start(Task task) override;
    /** A work is running or waiting. */
    bool busy() const { return busy_; }
    /** The progress box of the running work, once shown (for the tests). */
    QProgressDialog* progressBox() const { return box_.get(); }
    void setWindow(QWidget* window) { window_ = window; }

  private:
    void launch(Task task);
    /** Takes the result the worker left and shows it, on the window's thread. */
    Q_INVOKABLE void deliver();
    void finished(Show show, std::exception_ptr error);
    void showProgress();

    ui::Dialogs& dialogs_;
    QPointer<QWidget> window_;
    std::thread worker_;
    // the running work's result, left by its thread for deliver()
    std::mutex resultMutex_;
    Show result_;
    std::exception_ptr resultError_;
    bool busy_ = false;
    std::optional<Task> next_;
    std::shared_ptr<ui::Progress> running_;
    std::string caption_;
    std::unique_ptr<QProgressDialog> box_;
    QTimer poll_;
};

} // namespace ui::qt
