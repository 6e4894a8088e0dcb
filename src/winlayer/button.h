// A push button: no default, no cancel; a click runs OnClick.
#pragma once

#include <functional>

#include "winlayer/control.h"

using TNotifyEvent = std::function<void(TControl& Sender)>;

class TButton : public TControl {
public:
    TButton(TForm& Parent, const TControlArgs& Args);
    TKeyRole KeyRole() const override { return TKeyRole::PushButton; }
    void Notify(WORD Code) override;

    TNotifyEvent OnClick;
};
