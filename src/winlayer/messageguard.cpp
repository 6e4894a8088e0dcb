#include "winlayer/messageguard.h"

#include <utility>

#include "winlayer/errorbox.h"
#include "winlayer/failureinfo.h"

namespace {

TFailureHandler CurrentHandler;

}  // namespace

void SetFailureHandler(TFailureHandler Handler) { CurrentHandler = std::move(Handler); }

void HandleCurrentFailure() noexcept {
    std::exception_ptr Failure = std::current_exception();
    try {
        if (CurrentHandler)
            CurrentHandler(Failure);
        else
            ShowLastResortBox(DescribeFailure(Failure));
    } catch (...) {
        // Showing it failed as well (no memory left): the loop must go on.
    }
}
