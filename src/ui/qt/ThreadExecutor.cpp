#include "ui/qt/ThreadExecutor.h"

#include <QMetaObject>

#include <utility>

namespace ui::qt {

ThreadExecutor::~ThreadExecutor() {
    if (worker_.joinable()) worker_.join();
}

void ThreadExecutor::run(Work work) {
    if (busy_) {
        next_ = std::move(work);
        return;
    }
    start(std::move(work));
}

void ThreadExecutor::start(Work work) {
    busy_ = true;
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this, work = std::move(work)] {
        Show show;
        std::exception_ptr error;
        try {
            show = work();
        } catch (...) {
            error = std::current_exception();
        }
        // queued to this object: dropped with it when the executor goes first
        QMetaObject::invokeMethod(
            this, [this, show = std::move(show), error] { finished(show, error); }, Qt::QueuedConnection);
    });
}

void ThreadExecutor::finished(Show show, std::exception_ptr error) {
    worker_.join();
    busy_ = false;
    if (next_) {
        // a newer input is waiting: this result is already out of date
        Work next = std::move(next_);
        next_ = nullptr;
        start(std::move(next));
        return;
    }
    if (error) std::rethrow_exception(error);
    if (show) show();
}

} // namespace ui::qt
