// No C++ exception may cross a Windows frame: the system's code between a
// window procedure and the loop that called it cannot unwind it. Every window
// procedure and hook procedure of ours runs its handling through Guarded.
#pragma once

// Passes the failure being handled to the application; never throws.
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
