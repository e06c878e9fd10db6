#include "player/ProgressSlider.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace Vexo {

void ProgressSlider::Lookup() {
    if (looked_) return;
    looked_ = true;
    if (auto* image = GetComponent<UiImage>()) progressImage_ = Ref<UiImage>(*image);
    if (auto* rect = GetComponent<RectTransform>()) {
        rt_ = Ref<RectTransform>(*rect);
        fullOffsetMaxX_ = rect->offsetMax().x;
    }
}

void ProgressSlider::Start() { Lookup(); }

void ProgressSlider::SetFillAmount(float f) {
    Lookup();
    UiImage* image = progressImage_.Get();
    if (image && rt_.Get()) image->fillAmount = f;
}

void ProgressSlider::Update() {
    UiImage* image = progressImage_.Get();
    RectTransform* rect = rt_.Get();
    if (!image || !rect) return;
    const float f = image->fillAmount;
    if (grow) {
        Grow(*image, *rect, f);
        return;
    }
    // Short of full, the bar sits `offset` further right.
    const float x = posX + (f < 0.981f ? offset : 0.0f) + (f - 1.0f) * rect->rect().width;
    rect->anchoredPosition = {x, rect->anchoredPosition.y};
    if (RectTransform* marker = pointer.Get()) marker->gameObject().SetActive(f > 0.05f);
}

void ProgressSlider::Grow(UiImage& image, RectTransform& rect, float f) {
    const Vector2 size = rect.size();
    const float full = size.x - rect.offsetMax().x + fullOffsetMaxX_;
    const float shown = std::clamp(f, 0.0f, 1.0f) * full;
    const float width = std::min(full, std::max(shown, size.y));
    rect.SetOffsetMax({fullOffsetMaxX_ - (full - width), rect.offsetMax().y});
    image.SetEnabled(f > 0);
    if (RectTransform* marker = pointer.Get()) marker->gameObject().SetActive(f > 0.05f);
}

} // namespace Vexo
