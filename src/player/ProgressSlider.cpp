/*
 * Keeps the fill amount on the image itself and derives the bar's position and the end marker from
 * it in Update. Lookup runs from Start or SetFillAmount, whichever comes first, so a fill set
 * early still finds its image.
 */
#include "player/ProgressSlider.h"


#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace Vexo {

void ProgressSlider::Lookup() {
    if (looked_) return;
    // Marked even when nothing is found, so an image or rectangle added later is not picked up.
    looked_ = true;
    if (auto* image = GetComponent<UiImage>()) {
        progressImage_ = Ref<UiImage>(*image);
        if (cut) {
            image->slicedFill = true;
            image->fillMethod = UiImage::FillMethod::Horizontal;
            image->fillOrigin = UiImage::OriginLeft;
        }
    }
    if (auto* rect = GetComponent<RectTransform>()) rt_ = Ref<RectTransform>(*rect);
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
    // With posX 0, offset 5 and a width of 200, a fill of 0.5 puts the bar at 5 − 100 = −95; a
    // fill of 1 puts it exactly at posX.
    if (!cut) {
        // Short of full, the bar sits `offset` further right.
        const float x = posX + (f < 0.981f ? offset : 0.0f) + (f - 1.0f) * rect->rect().width;
        rect->anchoredPosition = {x, rect->anchoredPosition.y};
    }
    if (RectTransform* marker = pointer.Get()) marker->gameObject().SetActive(f > 0.05f);
}

} // namespace Vexo
