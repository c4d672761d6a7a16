#include "ui/Dispatch.h"

#include "ui/Dialogs.h"
#include "ui/Faults.h"

#include <exception>

namespace ui {

namespace {
// Depth of handlers running through dispatch; only the outermost one reports a fault. Handlers run
// on the window's thread; a work apart from it never dispatches, but keeps a count of its own.
int& depth() {
    thread_local int d = 0;
    return d;
}

struct DepthGuard {
    DepthGuard() { ++depth(); }
    ~DepthGuard() { --depth(); }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
} // namespace

std::string faultText(const std::exception& e) {
    if (dynamic_cast<const ArithmeticFault*>(&e) || dynamic_cast<const ConvertError*>(&e)) return e.what();
    return std::string("Erreur inattendue : ") + e.what();
}

bool dispatch(Dialogs& dialogs, const std::function<void()>& handler) {
    if (!handler) return true;
    if (depth() > 0) {
        // nested: the outermost handler's dispatch reports, and the whole chain ends
        DepthGuard guard;
        handler();
        return true;
    }
    try {
        DepthGuard guard;
        handler();
        return true;
    } catch (const std::exception& e) {
        dialogs.error(faultText(e));
    } catch (...) {
        dialogs.error("Erreur inattendue");
    }
    return false;
}

std::function<void()> guarded(Dialogs& dialogs, std::function<void()> handler) {
    return [&dialogs, h = std::move(handler)] { dispatch(dialogs, h); };
}

} // namespace ui
