#include "ui/qt/ThreadExecutor.h"

#include "ui/Dispatch.h"
#include "ui/Locale.h"

#include <QMetaObject>
#include <QProgressDialog>
#include <QString>

#include <utility>

namespace ui::qt {

namespace {
// a run shorter than this shows no box
constexpr int kProgressDelayMs = 100;
constexpr int kProgressPollMs = 50;
} // namespace

ThreadExecutor::ThreadExecutor(ui::Dialogs& dialogs, QWidget* window) : dialogs_(dialogs), window_(window) {
    poll_.setInterval(kProgressPollMs);
    QObject::connect(&poll_, &QTimer::timeout, this, [this] { showProgress(); });
}

ThreadExecutor::~ThreadExecutor() {
    poll_.stop();
    if (running_) running_->stop();
    if (worker_.joinable()) worker_.join();
}

void ThreadExecutor::run(Work work) {
    start(Task{std::move(work), nullptr, {}});
}

void ThreadExecutor::start(Task task) {
    if (busy_) {
        // the running result is already out of date: it stops and is dropped
        if (running_) running_->stop();
        next_ = std::move(task);
        return;
    }
    launch(std::move(task));
}

void ThreadExecutor::launch(Task task) {
    busy_ = true;
    if (worker_.joinable()) worker_.join();
    running_ = task.progress;
    caption_ = task.caption;
    if (running_) {
        poll_.start();
        QTimer::singleShot(kProgressDelayMs, this, [this, p = running_] {
            if (running_ == p) showProgress();
        });
    }
    // numbers are written apart from the window with the formats in force when the run starts
    worker_ = std::thread([this, work = std::move(task.work), formats = ui::localeFormats()] {
        const ui::ThreadFormats handed(formats);
        Show show;
        std::exception_ptr error;
        try {
            show = work();
        } catch (...) {
            error = std::current_exception();
        }
        // the result passes under our own lock (Qt's queue locks unseen by a thread sanitizer); the
        // call by name carries nothing, and is dropped with this object when the executor goes first
        {
            const std::lock_guard lock(resultMutex_);
            result_ = std::move(show);
            resultError_ = error;
        }
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
    });
}

void ThreadExecutor::deliver() {
    Show show;
    std::exception_ptr error;
    {
        const std::lock_guard lock(resultMutex_);
        show = std::move(result_);
        result_ = nullptr;
        error = std::exchange(resultError_, nullptr);
    }
    finished(std::move(show), error);
}

void ThreadExecutor::showProgress() {
    if (!running_) return;
    if (!box_) {
        box_ = std::make_unique<QProgressDialog>(QString::fromStdString(caption_),
                                                 QStringLiteral("Interrompre"), 0, 1, window_);
        box_->setWindowTitle(QStringLiteral("ORVANEL"));
        // the window stays usable: a newer input supersedes the run
        box_->setWindowModality(Qt::NonModal);
        box_->setMinimumDuration(0);
        box_->setAutoClose(false);
        box_->setAutoReset(false);
        QObject::connect(box_.get(), &QProgressDialog::canceled, this, [p = running_] { p->stop(); });
        box_->show();
    }
    box_->setMaximum(std::max(1, running_->total()));
    box_->setValue(std::min(running_->done(), box_->maximum()));
}

void ThreadExecutor::finished(Show show, std::exception_ptr error) {
    worker_.join();
    busy_ = false;
    poll_.stop();
    box_.reset();
    running_.reset();
    if (next_) {
        // a newer input is waiting: this result is already out of date
        Task next = std::move(*next_);
        next_.reset();
        launch(std::move(next));
        return;
    }
    ui::dispatch(dialogs_, [&] {
        if (error) std::rethrow_exception(error);
        if (show) show();
    });
}

} // namespace ui::qt
