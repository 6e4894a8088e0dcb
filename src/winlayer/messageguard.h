// No C++ exception may cross a Windows frame: the system's code between a
// window procedure and the loop that called it cannot unwind it. Every window
// procedure and hook procedure of ours runs its handling through Guarded.
//
// A window procedure is called by the system with nothing but a handle, so the
// guard cannot be handed the application object. Instead the application
// registers its handling here when it is made, and takes it back when it
// goes; the guard knows only this callable, never the application above it.
#pragma once

#include <exception>
#include <functional>

using TFailureHandler = std::function<void(std::exception_ptr Failure)>;

// Handler takes the failures stopped from now on; an empty one: nobody does,
// and they are shown in the last-resort box.
void SetFailureHandler(TFailureHandler Handler);
// Passes the failure being handled to the handler; never throws.
void HandleCurrentFailure() noexcept;

// Runs Body; on any failure hands it on and answers Handled instead.
template <class TResult, class TBody>
TResult Guarded(TResult Handled, TBody&& Body) noexcept {
    try {
        return Body();
    } catch (...) {
        HandleCurrentFailure();
        return Handled;
    }
}
