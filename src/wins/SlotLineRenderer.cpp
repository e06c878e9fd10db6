#include "wins/SlotLineRenderer.h"

#include "anim/SimpleTween.h"
#include "wins/LineBehavior.h"
#include "wins/LineCreator.h"
#include "wins/LinesController.h"

namespace Vexo {

int SlotLineRenderer::AddSortingOrder = 0;

int SlotLineRenderer::GetNextAddSortingOrder() {
    AddSortingOrder = AddSortingOrder > 9 ? 0 : AddSortingOrder + 1;
    return AddSortingOrder;
}

void SlotLineRenderer::Create(LinesController& lines, LineBehavior& line) {
    linesController = Ref<LinesController>(lines);
    lineBehavior = Ref<LineBehavior>(line);
    rayCasters = line.rayCasters;
    lineCreator = Ref<LineCreator>(line.GetComponent<LineCreator>());
}

void SlotLineRenderer::LineFlashing(bool) {}

void SlotLineRenderer::LineBurn(bool, float, std::function<void()>) {}

void SlotLineRenderer::SetLineVisible(bool) {}

void SlotLineRenderer::OnDestroy() { SimpleTween::Cancel(Ref<GameObject>(gameObject()), false); }

} // namespace Vexo
