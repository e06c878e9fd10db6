#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace Vexo {

// A displayed integer that counts up to a new value over a bounded time (the win amount, the
// coin balance). Owned by its user as a plain member; the running count stops when it goes.
// Every value it shows goes to onUpdate; WriteTo makes an onUpdate for a text label.
class TweenIntValue final {
public:
    using UpdateCallback = std::function<void(int)>;
    using Formatter = std::function<std::string(int)>;

    // minTweenTime is kept within [0, maxTweenTime]; maxTweenTime is at least 0. The count's
    // tween is bound to g.
    TweenIntValue(Ref<GameObject> g, int initValue, float minTweenTime, float maxTweenTime, bool onlyPositive,
                  UpdateCallback onUpdate);
    ~TweenIntValue();
    TweenIntValue(TweenIntValue&& other) noexcept;
    TweenIntValue& operator=(TweenIntValue&& other) noexcept;
    TweenIntValue(const TweenIntValue&) = delete;
    TweenIntValue& operator=(const TweenIntValue&) = delete;

    // Counts from the shown value to newValue at valuePerSecond (at least 1), taking between
    // minTweenTime and maxTweenTime, and lands exactly on newValue. A running count is replaced.
    // With onlyPositive a value that does not rise is shown at once. When g has been destroyed
    // only the value changes.
    void Tween(int newValue, int valuePerSecond);

    int value() const;
    int tweenId() const;
    bool IsTweening() const;
    float minTweenTime() const { return minTweenTime_; }
    float maxTweenTime() const { return maxTweenTime_; }
    bool onlyPositive() const { return onlyPositive_; }
    const Ref<GameObject>& g() const { return g_; }

    // An onUpdate that writes the value, formatted (plain decimal without a formatter), into a
    // label while it exists: anything with a SetText(std::string) operation (interface text) or
    // a `text` string field (world text).
    template <class Label>
    static UpdateCallback WriteTo(Ref<Label> label, Formatter format = {}) {
        return [label = std::move(label), format = std::move(format)](int v) {
            Label* l = label.Get();
            if (!l) return;
            std::string text = format ? format(v) : std::to_string(v);
            if constexpr (requires { l->SetText(text); })
                l->SetText(std::move(text));
            else
                l->text = std::move(text);
        };
    }

    // The same for a label handle that writes itself and copes with its label going away (a
    // handle to either kind of text).
    template <class Label>
        requires requires(const Label& l, std::string text) { l.SetText(text); }
    static UpdateCallback WriteTo(Label label, Formatter format = {}) {
        return [label = std::move(label), format = std::move(format)](int v) {
            label.SetText(format ? format(v) : std::to_string(v));
        };
    }

private:
    // Shared with the running tween's callback, which may outlive a moved-from counter.
    struct State {
        int value = 0;
        int tweenId = 0;
        int generation = 0; // a tween's callback acts only while its generation is current
        UpdateCallback onUpdate;
    };

    void Stop();

    std::shared_ptr<State> state_;
    Ref<GameObject> g_;
    float minTweenTime_ = 0;
    float maxTweenTime_ = 0;
    bool onlyPositive_ = false;
};

} // namespace Vexo
