/*
 * Places a built machine scene anew whenever the screen reports a change, by computing a fresh
 * layout and handing it to each part's own Lay.
 */
#include "content/MachineRelayout.h"

#include "content/MachineJackpotBoards.h"
#include "content/MachineLayout.h"
#include "content/MachinePanel.h"
#include "content/MachineReelsWindow.h"
#include "content/MachineScene.h"
#include "content/MachineTopBar.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace Vexo {

void MachineRelayout::OnEnable() {
    handler_ = Engine::Instance().screen().changed.Add([self = Ref<MachineRelayout>(*this)] {
        if (MachineRelayout* r = self.Get()) r->Relay();
    });
}

void MachineRelayout::OnDisable() {
    // The engine may already be gone at shutdown, so it is asked for only if it still exists.
    if (Engine::HasInstance()) Engine::Instance().screen().changed.Remove(handler_);
    handler_ = 0;
}

void MachineRelayout::Relay() {
    // The scene builder sets the definition after adding this component; until then there is
    // nothing to lay out.
    if (!machine) return;
    const MachineLayout layout = MachineLayout::For(*machine, Screen::size());
    if (Camera* c = camera.Get()) MachineScene::LayCamera(machine->theme, layout, *c, backdrop.Get());
    if (GameObject* m = machineObject.Get()) {
        MachineReelsWindow::Lay(*machine, layout, *m);
        MachineJackpotBoards::Lay(*machine, layout, *m);
    }
    if (GameObject* c = controlsObject.Get()) MachinePanel::Lay(*machine, layout, *c);
    MachineTopBar::Lay(layout);
}

} // namespace Vexo
