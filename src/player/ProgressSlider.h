#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class RectTransform;
class UiImage;

// The level bar's fill: a horizontally filled image that slides along with its fill, so its end
// looks rounded at any amount. Sits on the fill image's own object.
//
// With `cut` the fill stays put and its sliced picture is cut across at the amount instead: a
// rounded fill keeps the rounded track's shape, where a slid one would be cut square at the
// track's edge, and a little progress shows as a thin sliver of its rounded end.
class ProgressSlider final : public Component {
public:
    // ---- Configuration (scene data)
    float posX = 0;                 // anchored x of the full bar
    float offset = 5;               // pushed right while the bar is not full
    Ref<RectTransform> pointer;     // optional end marker, shown above a fill of 0.05
    bool cut = false;

    void SetFillAmount(float f);

    UiImage* progressImage() const { return progressImage_.Get(); }
    RectTransform* rt() const { return rt_.Get(); }

protected:
    void Start() override;
    // Places the bar by its fill every frame.
    void Update() override;

private:
    // The image and rectangle of this object; looked up once (a fill set before the first frame
    // looks them up early).
    void Lookup();

    Ref<UiImage> progressImage_;
    Ref<RectTransform> rt_;
    bool looked_ = false;
};

} // namespace Vexo
