#pragma once
#include <functional>

#include "anim/EaseAnim.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

namespace VexoFW {

using namespace Vexo;

class WheelController;

// Makes a wheel from its template under this object, grows it in and shrinks it away.
class FortuneWheelInstantiator final : public Component {
public:
    // ---- Configuration (scene data)
    Prefab fortuneWheelTemplate;
    EaseAnim ease = EaseAnim::EaseOutBack;
    bool autoClose = false;
    float autoCloseTime = 5;

    Event<int, bool> SpinResultEvent;      // the wheel's result, passed on
    Event<WheelController*> CreateEvent;   // the wheel has grown in
    Event<> CloseEvent;                    // the wheel has gone

    // The current wheel, or null.
    WheelController* MiniGame() const { return miniGame_.Get(); }
    // True from the start of a close until the wheel has gone.
    bool IsClosing() const { return closing_; }

    // Replaces any wheel with a new one; with autoStart it spins half a second after opening.
    void Create(bool autoStart);
    void Close(float delay, std::function<void()> completeCallBack);
    void Close() { Close(autoCloseTime, nullptr); }
    void ForceClose() { Close(0, nullptr); }
    void ResultEventHandler(int coins, bool isBigWin);

private:
    Ref<WheelController> miniGame_;
    bool closing_ = false;
    int growTweenId_ = 0;
    int closeTweenId_ = 0;
};

} // namespace VexoFW
