#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Vexo {

// The alpha of one interface object as a window fade sees it: its image and text (when present),
// the alpha it was built with and whether it was active then.
struct FaderObject {
    Ref<GameObject> gameObject;
    Ref<UiImage> image;
    Ref<UiText> text;
    float initAlpha = 1.0f; // the text's when the object has both
    bool isInitActiv = true;
    float currAlpha = 1.0f;

    explicit FaderObject(GameObject& object);

    // Sets currAlpha and the alpha of the image and text colours.
    void SetAlpha(float a);
    void SetAlphaK(float m) { SetAlpha(initAlpha * m); }
    void SetActive(bool active);
    // Back to the alpha and active state the object had when recorded.
    void SetInitState();
};

// The records of a few root objects (`parents`) and of every object in their trees (`fObjects`,
// the roots included). Fades act on all objects; activation on the roots only.
struct FaderObjectsRec {
    std::vector<FaderObject> parents;
    std::vector<FaderObject> fObjects;

    FaderObjectsRec() = default;
    explicit FaderObjectsRec(GameObject& root);

    // Appends the other record's two lists.
    void Add(const FaderObjectsRec& other);
    void SetAlpha(float a);
    void SetAlphaK(float m);
    void SetInitState();
    void SetActive(bool active);
};

} // namespace Vexo
