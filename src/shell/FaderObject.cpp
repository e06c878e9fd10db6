/*
 * Remembers how objects looked when recorded so that a fade can scale their alpha and later
 * restore it. FaderObjectsRec walks a tree once at construction, so children added afterwards are
 * not part of the fade.
 */
#include "shell/FaderObject.h"

namespace Vexo {

FaderObject::FaderObject(GameObject& object)
    : gameObject(object), image(object.GetComponent<UiImage>()), text(object.GetComponent<UiText>()),
      isInitActiv(object.activeSelf()) {
    // An object with neither text nor image keeps the default of 1. SetAlphaK multiplies this
    // value: one recorded at 0.5 and faded by 0.5 gets 0.25.
    if (UiText* t = text.Get())
        initAlpha = t->color.a;
    else if (UiImage* i = image.Get())
        initAlpha = i->color.a;
    currAlpha = initAlpha;
}

void FaderObject::SetAlpha(float a) {
    currAlpha = a;
    if (UiText* t = text.Get()) t->color.a = a;
    if (UiImage* i = image.Get()) i->color.a = a;
}

void FaderObject::SetActive(bool active) {
    if (GameObject* o = gameObject.Get()) o->SetActive(active);
}

void FaderObject::SetInitState() {
    SetAlpha(initAlpha);
    SetActive(isInitActiv);
}

namespace {
void Walk(GameObject& object, std::vector<FaderObject>& out) {
    // A parent is recorded before its children, inactive ones included if children() lists them.
    out.emplace_back(object);
    for (GameObject* child : object.children()) Walk(*child, out);
}
} // namespace

FaderObjectsRec::FaderObjectsRec(GameObject& root) {
    parents.emplace_back(root);
    Walk(root, fObjects);
}

void FaderObjectsRec::Add(const FaderObjectsRec& other) {
    parents.insert(parents.end(), other.parents.begin(), other.parents.end());
    fObjects.insert(fObjects.end(), other.fObjects.begin(), other.fObjects.end());
}

void FaderObjectsRec::SetAlpha(float a) {
    for (FaderObject& o : fObjects) o.SetAlpha(a);
}

void FaderObjectsRec::SetAlphaK(float m) {
    for (FaderObject& o : fObjects) o.SetAlphaK(m);
}

void FaderObjectsRec::SetInitState() {
    for (FaderObject& o : fObjects) o.SetInitState();
}

void FaderObjectsRec::SetActive(bool active) {
    // Switching only the roots leaves the active flags of their children untouched.
    for (FaderObject& o : parents) o.SetActive(active);
}

} // namespace Vexo
