#include "app/UnsavedProgressNotice.h"

#include <gtest/gtest.h>

#include "shell/PopupTestWorld.h"
#include "shell/WarningMessController.h"

namespace Vexo {
namespace {

class UnsavedProgressNoticeTest : public Testing::PopupTestWorld {};

TEST_F(UnsavedProgressNoticeTest, ShowsItsMessageOnceWhenNoOtherPopupIsOpen) {
    // A popup already open: the notice waits for it instead of stacking on top.
    gui->ShowMessage("", "You have no money.", 1.5f, nullptr);
    StepSeconds(0.5f);
    ASSERT_FALSE(gui->HasNoPopUp());
    GameObject& object = GameObject::Create("Notice");
    UnsavedProgressNotice& notice = object.AddComponent<UnsavedProgressNotice>();
    StepSeconds(0.5f);
    EXPECT_FALSE(notice.Shown());

    StepSeconds(1.5f);
    ASSERT_TRUE(notice.Shown());
    StepSeconds(0.5f);
    const auto open = gui->GetAllPopUps();
    ASSERT_EQ(open.size(), 1u);
    auto* message = dynamic_cast<WarningMessController*>(open[0]);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Message(), notice.message);

    // It closes by itself and is not shown again.
    StepSeconds(notice.showTime + 1.0f);
    EXPECT_TRUE(gui->HasNoPopUp());
    StepSeconds(2.0f);
    EXPECT_TRUE(gui->HasNoPopUp());
}

} // namespace
} // namespace Vexo
