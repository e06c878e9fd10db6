/*
 * Runs the celebration on a jackpot board for as long as this component lives. Start finds the
 * board above it, lights the win sprites, puts a copy in place of the amount label, sets the lamps
 * flashing, and starts the fountains and the label flash. rend and colors are filled together and
 * hold the flashing labels with their resting colours. OnDestroy puts the board back, so a new
 * change made to the board in Start needs its counterpart there.
 */
#include "wins/JackPotWin.h"

#include <cmath>
#include <functional>

#include "anim/SimpleTween.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "wins/CoinProcAnim.h"
#include "wins/JackPotController.h"
#include "wins/LampsController.h"

namespace Vexo {

namespace {

// A second label over `label`, same place, turn and look, for the effect to flash.
TextLabel CopyOf(const TextLabel& label) {
    // World text is tried first, then interface text; a label with neither yields an empty one.
    // Fields are copied one by one, so a new one that affects the look must be added here or the
    // copy will differ from its original.
    if (TextRenderer* world = label.world()) {
        GameObject& original = world->gameObject();
        GameObject& copy = GameObject::Create(original.name() + "Flash", original.parent());
        copy.transform().SetLocalPosition(original.transform().localPosition());
        copy.transform().SetLocalEulerAngles(original.transform().localEulerAngles());
        copy.transform().SetLocalScale(original.transform().localScale());
        TextRenderer& text = copy.AddComponent<TextRenderer>();
        text.text = world->text;
        text.fontSize = world->fontSize;
        text.sizeInPixels = world->sizeInPixels;
        text.color = world->color;
        text.alignment = world->alignment;
        text.pivot = world->pivot;
        text.bold = world->bold;
        text.sortingLayer = world->sortingLayer;
        text.sortingOrder = world->sortingOrder;
        return TextLabel(text);
    }
    if (UiText* ui = label.ui()) {
        GameObject& original = ui->gameObject();
        GameObject& copy = GameObject::Create(original.name() + "Flash", original.parent());
        // An interface element is laid out by its anchors, offset, size and pivot, so these are
        // copied where the world branch copies a local position.
        const RectTransform& from = RectTransform::Of(original);
        RectTransform& to = RectTransform::Of(copy);
        to.anchorMin = from.anchorMin;
        to.anchorMax = from.anchorMax;
        to.anchoredPosition = from.anchoredPosition;
        to.sizeDelta = from.sizeDelta;
        to.pivot = from.pivot;
        copy.transform().SetLocalEulerAngles(original.transform().localEulerAngles());
        copy.transform().SetLocalScale(original.transform().localScale());
        UiText& text = copy.AddComponent<UiText>();
        text.text = ui->text;
        text.fontSize = ui->fontSize;
        text.bold = ui->bold;
        text.alignment = ui->alignment;
        text.wrap = ui->wrap;
        text.bestFit = ui->bestFit;
        text.minFontSize = ui->minFontSize;
        text.outline = ui->outline;
        text.outlineColor = ui->outlineColor;
        text.shadow = ui->shadow;
        text.shadowColor = ui->shadowColor;
        text.color = ui->color;
        return TextLabel(text);
    }
    return {};
}

} // namespace

void JackPotWin::Start() {
    GameObject* parent = gameObject().parent();
    JackPotController* board = parent ? parent->GetComponentInParent<JackPotController>() : nullptr;
    // Without a board above it the effect stays idle: no fountains and no flashing.
    if (!board) return;
    jpController = Ref<JackPotController>(*board);

    for (const Ref<SpriteRenderer>& r : board->WinRenderers())
        if (SpriteRenderer* sprite = r.Get()) sprite->SetEnabled(true);

    jackPotAmount = board->JackPotAmount();
    if (jackPotAmount) {
        // The copy takes the flashing, so the original amount label is only hidden and its colour
        // is left alone.
        jackPotAmountTemp = CopyOf(jackPotAmount);
        jackPotAmount.SetVisible(false);
    }
    jackPotTitle = board->JackPotTitle();
    lamps = board->Lamps();
    coinsFountains = board->CoinsFoutains();

    rend.clear();
    colors.clear();
    // The amount flashes through its copy but the title flashes itself, so its colour must be
    // captured here, before the flash starts to change it.
    for (const TextLabel* label : {&jackPotAmountTemp, &jackPotTitle})
        if (*label) {
            rend.push_back(*label);
            colors.push_back(label->color());
        }

    for (const Ref<LampsController>& l : lamps)
        if (LampsController* row = l.Get()) row->lampFlash = LampsFlash::Sequence;

    StartRoutine(FountainC());
    Flashing(true);
}

Routine JackPotWin::FountainC() {
    // The callback holds a Ref instead of `this`, so a burst after this component has gone plays
    // nothing.
    const Ref<JackPotWin> self(*this);
    // Named, not a temporary: a temporary argument of a routine is destroyed twice by this compiler.
    const std::function<void()> onBurst = [self] {
        JackPotWin* win = self.Get();
        if (win && win->coinsClip && win->playClip) win->playClip(win->coinsClip, kClipDelay);
    };
    co_await CoinProcAnim::Bursts(coinsFountains, kFountainGap, kFountainPause, onBurst);
}

void JackPotWin::Flashing(bool flashing) {
    const Ref<GameObject> self(gameObject());
    // Done for both cases: turning the flash on twice does not stack tweens, and when it is turned
    // off no later update overwrites the colours restored below.
    SimpleTween::Cancel(self, false);
    if (!flashing) {
        for (size_t i = 0; i < rend.size() && i < colors.size(); ++i) rend[i].SetColor(colors[i]);
        return;
    }
    const Ref<JackPotWin> win(*this);
    // The cosine has the same value at 0 and at 2 PI, so the cycle repeats without a jump.
    SimpleTween::Value(self, 0.0f, 2 * SimpleTween::PI, kFlashTime).SetCycled().SetOnUpdate([win](float v) {
        JackPotWin* w = win.Get();
        if (!w) return;
        // Goes from 1 at v = 0 through 0.5 at PI / 2 to 0 at PI and back. It scales the captured
        // alpha, not the current one, so the fading does not build up: a label with alpha 0.8
        // shows 0.4 at PI / 2.
        const float k = (std::cos(v) + 1) * 0.5f;
        for (size_t i = 0; i < w->rend.size() && i < w->colors.size(); ++i)
            w->rend[i].SetColor(w->colors[i].WithAlpha(w->colors[i].a * k));
    });
}

void JackPotWin::OnDestroy() {
    // The board can be destroyed before this effect, so it is looked up again through its Ref.
    if (JackPotController* board = jpController.Get()) {
        for (const Ref<SpriteRenderer>& r : board->WinRenderers())
            if (SpriteRenderer* sprite = r.Get()) sprite->SetEnabled(false);
    }
    jackPotAmount.SetVisible(true);
    // The copy was made under the original label's parent, not under this object, so it has to be
    // destroyed explicitly.
    if (Ref<GameObject> copy = jackPotAmountTemp.gameObject())
        if (GameObject* c = copy.Get()) Destroy(*c);
    // Rows are set to NoneDisabled, not to an earlier mode, since Start does not record one.
    for (const Ref<LampsController>& l : lamps)
        if (LampsController* row = l.Get()) row->lampFlash = LampsFlash::NoneDisabled;
    // Ends the tween and gives the title its captured colour back, which could otherwise stay half
    // faded.
    Flashing(false);
}

} // namespace Vexo
