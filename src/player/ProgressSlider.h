#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class RectTransform;
class UiImage;

// The level bar's fill: a horizontally filled image that slides along with its fill, so its end
// looks rounded at any amount. Sits on the fill image's own object.
//
// With `grow` the fill stays put and narrows instead: its left edge holds and its right edge
// follows the amount, never narrower than it is tall, and it is hidden at 0. A rounded (sliced)
// fill then keeps both round ends inside a rounded track, where a slid one would be cut square at
// the track's edge.
class ProgressSlider final : public Component {
public:
    // ---- Configuration (scene data)
    float posX = 0;                 // anchored x of the full bar
    float offset = 5;               // pushed right while the bar is not full
    Ref<RectTransform> pointer;     // optional end marker, shown above a fill of 0.05
    bool grow = false;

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
    void Grow(UiImage& image, RectTransform& rect, float f);

    Ref<UiImage> progressImage_;
    Ref<RectTransform> rt_;
    bool looked_ = false;
    float fullOffsetMaxX_ = 0; // the right edge's offset at full width (grow)
};

} // namespace Vexo
