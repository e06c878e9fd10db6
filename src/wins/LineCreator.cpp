/*
 * Builds a list of handle points for a line from its probes and lets them be edited. Start fills
 * the list once, curveCreated blocks a second fill, and SetInitial lifts that block to drop the
 * edits and rebuild. Handles are kept in the object's local space, so they follow it when it
 * moves; Display converts them back to world space for the log.
 */
#include "wins/LineCreator.h"

#include <string>

#include "core/RayCaster.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "wins/LineBehavior.h"

namespace Vexo {

namespace {
std::string Text(Vector3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
} // namespace

void LineCreator::Start() { CreateInitialHandles(); }

void LineCreator::CreateInitialHandles() {
    if (curveCreated) return;
    Log::Info("LineCreator: creating handles for " + gameObject().name());
    handlesPositions.clear();
    if (const LineBehavior* line = GetComponent<LineBehavior>()) {
        for (const Ref<RayCaster>& probe : line->rayCasters)
            if (const RayCaster* rc = probe.Get())
                handlesPositions.push_back(transform().InverseTransformPoint(rc->transform().position()));
    }
    if (handlesPositions.size() >= 2 && extendLine) {
        const Vector3 first = handlesPositions.front();
        const Vector3 last = handlesPositions.back();
        // With x running from -4, -2 up to 4, d is -1 and the added ends lie at -5 and 5, level
        // with their neighbours. The first gap sets both extensions.
        const float d = (first.x - handlesPositions[1].x) * 0.5f;
        handlesPositions.insert(handlesPositions.begin(), Vector3(first.x + d, first.y, first.z));
        handlesPositions.push_back(Vector3(last.x - d, last.y, last.z));
    }
    curveCreated = true;
}

void LineCreator::SetInitial() {
    curveCreated = false;
    CreateInitialHandles();
}

void LineCreator::AddPoint(int selectedIndex) {
    Log::Info("Add point: " + std::to_string(selectedIndex));
    // The last handle is refused because it has no successor; index 1 of four puts the midpoint of
    // 1 and 2 at index 2.
    if (selectedIndex < 0 || selectedIndex + 1 >= HandlesCount()) return;
    const Vector3 a = handlesPositions[static_cast<size_t>(selectedIndex)];
    const Vector3 b = handlesPositions[static_cast<size_t>(selectedIndex) + 1];
    handlesPositions.insert(handlesPositions.begin() + selectedIndex + 1, (a + b) * 0.5f);
}

void LineCreator::RemovePoint(int selectedIndex) {
    Log::Info("Remove point: " + std::to_string(selectedIndex));
    if (selectedIndex < 0 || selectedIndex >= HandlesCount()) return;
    handlesPositions.erase(handlesPositions.begin() + selectedIndex);
}

void LineCreator::Display() const {
    if (HandlesCount() < 2) return;
    for (int i = 0; i + 1 < HandlesCount(); ++i)
        Log::Info("LineCreator segment " + Text(transform().TransformPoint(handlesPositions[static_cast<size_t>(i)])) +
                  " - " + Text(transform().TransformPoint(handlesPositions[static_cast<size_t>(i) + 1])));
    Log::Info("draw" + gameObject().name());
}

Color LineCreator::GetLineColor() const {
    // White also stands in when the object has no LineBehavior.
    if (useLineInfoColor)
        if (const LineBehavior* line = GetComponent<LineBehavior>()) return line->lineInfoColor;
    return Color::White();
}

} // namespace Vexo
