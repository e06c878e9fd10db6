/*
 * Checks the pay table popup from its parts up to the finished window. A fixture builds a small
 * machine in a scene, with reels holding one probe per row and pay lines that refer to those
 * probes; the window under test then reads symbols, pays and lines from that machine. Build the
 * reels first, then the lines, then open the window, since each step uses what the one before it
 * stored. Later fixtures extend the first with symbols and pay rows, then with machine definitions
 * loaded from disk, whose pages are rendered and checked by pixel colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/MachineLoader.h"
#include "content/PayTableWindow.h"
#include "content/PopupArt.h"
#include "content/SymbolArt.h"
#include "core/PayLine.h"
#include "shell/PayLineHelper.h"
#include "shell/PayTableController.h"
#include "shell/PayTableIcon.h"
#include "core/RayCaster.h"
#include "core/ScatterPay.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shell/GuiFader_v2.h"
#include "shell/SlotGuiController.h"
#include "wins/LineBehavior.h"

namespace Vexo {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const Color kLit = Color::FromHex(0xFF4D4D);
const Color kOff = Color::FromHex(0x1B2450);

// A headless machine: the popup manager, a spin controller over reels of probes (rows counted
// from the top) and pay lines placed by rows.
class PayTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& popups = GameObject::Create("Popups");
        Engine::BuildScope scope;
        gui = &popups.AddComponent<SlotGuiController>();
        gui->defaultMessageTemplate = PopupArt::MessageWindow();
    }

    // Takes one row count per reel and fills slot, reels and linesRoot, on which AddLine depends.
    // Call it once per test: reels is appended to and never cleared.
    void BuildReels(const std::vector<int>& rowsPerReel) {
        Engine::BuildScope scope;
        GameObject& root = GameObject::Create("Machine");
        slot = &root.AddComponent<SlotController>();
        slot->slotIcons.resize(3); // what the strips below name
        slot->tileTemplate = Prefab{"tile", [](GameObject& tile) {
                                        tile.AddComponent<SpriteRenderer>();
                                        tile.AddComponent<BoxCollider2D>().size = {3.13f, 3.13f};
                                        tile.AddComponent<SlotSymbol>();
                                    }};
        for (size_t r = 0; r < rowsPerReel.size(); ++r) {
            GameObject& reelObject = GameObject::Create("Reel " + std::to_string(r), &root);
            reelObject.transform().SetLocalPosition({static_cast<float>(r) * 4.0f, 0, 0});
            SlotGroupBehavior& reel = reelObject.AddComponent<SlotGroupBehavior>();
            reel.symbOrder = {0, 1, 2};
            for (int row = 0; row < rowsPerReel[r]; ++row) {
                GameObject& probe = GameObject::Create("Row " + std::to_string(row), &reelObject);
                // Probes are added from the top row down, so an index into this list is also the
                // row number that AddLine takes.
                reel.rayCasters.emplace_back(probe.AddComponent<RayCaster>());
            }
            reels.push_back(&reel);
            slot->slotGroupsBeh.emplace_back(reel);
        }
        linesRoot = &GameObject::Create("Lines", &root);
    }

    // A pay line through the given row of every reel (-1: no probe on that reel).
    LineBehavior& AddLine(int number, const std::vector<int>& rows, const std::string& name = {}) {
        GameObject& object = GameObject::Create(name.empty() ? "Line " + std::to_string(number) : name, linesRoot);
        LineBehavior& line = object.AddComponent<LineBehavior>();
        line.number = number;
        line.lineInfoColor = kLit;
        line.lineInfoBGColor = kOff;
        // One entry is pushed for each listed reel, an empty reference for -1, so an entry's index
        // stays equal to its reel's. For rows {1, -1, 1} the list is row 1 of reel 0, empty, row 1
        // of reel 2. There must be no more entries than reels, and each row must exist on its
        // reel, as neither index is checked.
        for (size_t r = 0; r < rows.size(); ++r)
            line.rayCasters.push_back(rows[r] < 0 ? Ref<RayCaster>() : reels[r]->RayCasters()[static_cast<size_t>(rows[r])]);
        return line;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }

    // A bare window: a controller with `tabCount` pages and a grid for the pictures, no art.
    static Prefab TestWindow(int tabCount) {
        return Prefab{"TestPayTable", [tabCount](GameObject& root) {
                          UiRect::Fill().ApplyTo(RectTransform::Of(root));
                          PayTableController& window = root.AddComponent<PayTableController>();
                          for (int k = 0; k < tabCount; ++k)
                              window.tabs.emplace_back(
                                  UiFactory::CreateRect(root, "Tab " + std::to_string(k), UiRect::Fill()).gameObject());
                          // The pictures go on the last page, so with two tabs they start out on a
                          // hidden one. At least one tab is required, because back() on an empty
                          // vector is undefined.
                          window.payLinesGridParent = Ref<GameObject>(window.tabs.back().Get());
                          window.payLineHelperTemplate = Prefab{"Picture", [](GameObject& picture) {
                                                                    RectTransform::Of(picture);
                                                                    PayLineHelper& helper = picture.AddComponent<PayLineHelper>();
                                                                    helper.Line = Prefab{"Row", [](GameObject& row) { RectTransform::Of(row); }};
                                                                    helper.imagePanel = Prefab{"Cell", [](GameObject& cell) {
                                                                                                   cell.AddComponent<UiImage>();
                                                                                               }};
                                                                }};
                          root.AddComponent<GuiFader_v2>(); // no panel: opens and closes at once
                      }};
    }

    static std::vector<bool> Shown(const PayTableController& window) {
        std::vector<bool> shown;
        for (const Ref<GameObject>& tab : window.tabs) shown.push_back(tab->activeSelf());
        return shown;
    }

    // Each cell's colour of a picture, row by row from the top.
    static std::vector<std::vector<Color>> Cells(const PayLineHelper& picture) {
        std::vector<std::vector<Color>> grid;
        for (const Ref<GameObject>& row : picture.rows()) {
            std::vector<Color> colors;
            for (GameObject* cell : row->children()) colors.push_back(cell->GetComponent<UiImage>()->color);
            grid.push_back(colors);
        }
        return grid;
    }

    // Declared first, so it exists before the pointers below, which refer to objects in its scene
    // and do not own them.
    Engine engine;
    SlotGuiController* gui = nullptr;
    SlotController* slot = nullptr;
    std::vector<SlotGroupBehavior*> reels;
    GameObject* linesRoot = nullptr;
};

TEST_F(PayTableTest, TabsWrapBothWaysAndSetActiveTabClamps) {
    PayTableController* window = nullptr;
    {
        Engine::BuildScope scope;
        GameObject& root = GameObject::Create("Window");
        window = &root.AddComponent<PayTableController>();
        for (int k = 0; k < 3; ++k) window->tabs.emplace_back(GameObject::Create("Tab", &root));
    }
    window->SetActiveTab(0);
    EXPECT_EQ(Shown(*window), (std::vector<bool>{true, false, false}));

    // The walk starts on page 0 of three and the index carries over from step to step, so the
    // first prev crosses the lower end (0 to 2) and the next calls cross the upper one (2 to 0)
    // twice.
    const struct {
        const char* step;
        int expected;
    } walk[] = {{"prev", 2}, {"prev", 1}, {"next", 2}, {"next", 0}, {"next", 1}, {"next", 2}, {"next", 0}};
    for (const auto& w : walk) {
        if (std::string(w.step) == "next")
            window->NextTab_Click();
        else
            window->PrevTab_Click();
        EXPECT_EQ(window->currTabIndex, w.expected) << w.step;
        std::vector<bool> expected(3, false);
        expected[static_cast<size_t>(w.expected)] = true;
        EXPECT_EQ(Shown(*window), expected) << w.step;
    }

    // Out of range requests land on the nearest page: 7 becomes 2, the last of three, and -4
    // becomes 0.
    window->SetActiveTab(7);
    EXPECT_EQ(Shown(*window), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(window->currTabIndex, 2);
    window->NextTab_Click(); // from the clamped page, not from 7
    EXPECT_EQ(Shown(*window), (std::vector<bool>{true, false, false}));
    window->SetActiveTab(-4);
    EXPECT_EQ(Shown(*window), (std::vector<bool>{true, false, false}));

    // A window without pages ignores navigation.
    window->tabs.clear();
    // With zero pages there is nothing to wrap or clamp to; the index must stay at 0 and no tab
    // may be accessed.
    window->currTabIndex = 0;
    window->NextTab_Click();
    window->PrevTab_Click();
    window->SetActiveTab(3);
    EXPECT_EQ(window->currTabIndex, 0);
}

TEST_F(PayTableTest, LinePictureColoursExactlyTheCellsOfItsProbes) {
    BuildReels({3, 3, 3});
    // Row numbers count from the top, so {0, 2, 0} lights the outer cells of the first row and the
    // middle cell of the last.
    LineBehavior& vee = AddLine(4, {0, 2, 0});
    LineBehavior& gap = AddLine(5, {1, -1, 1}); // no probe on the middle reel
    Step();

    PayLineHelper* picture = nullptr;
    {
        Engine::BuildScope scope;
        GameObject& object = GameObject::Create("Picture");
        picture = &object.AddComponent<PayLineHelper>();
        picture->Line = Prefab{"Row", [](GameObject& row) { RectTransform::Of(row); }};
        picture->imagePanel = Prefab{"Cell", [](GameObject& cell) { cell.AddComponent<UiImage>(); }};
    }
    picture->Create(&vee, slot->slotGroupsBeh);
    EXPECT_EQ(picture->lineNumber(), 4);
    EXPECT_EQ(Cells(*picture), (std::vector<std::vector<Color>>{
                                   {kLit, kOff, kLit}, {kOff, kOff, kOff}, {kOff, kLit, kOff}}));

    // Filling the same picture again replaces its rows.
    picture->Create(&gap, slot->slotGroupsBeh);
    EXPECT_EQ(Cells(*picture), (std::vector<std::vector<Color>>{
                                   {kOff, kOff, kOff}, {kLit, kOff, kLit}, {kOff, kOff, kOff}}));
    // Counted without a frame in between, so the old rows must have left the picture's children
    // during Create itself.
    EXPECT_EQ(picture->gameObject().children().size(), 3u);

    // Rows share the picture top to bottom, cells a row left to right.
    RectTransform& top = RectTransform::Of(*picture->rows()[0].Get());
    // Anchors measure y upwards from the bottom, unlike the screen rectangles: the first of three
    // rows spans 2/3 to 1.
    EXPECT_FLOAT_EQ(top.anchorMax.y, 1.0f);
    EXPECT_NEAR(top.anchorMin.y, 2.0f / 3.0f, 1e-5f);
    RectTransform& right = RectTransform::Of(*top.gameObject().children()[2]);
    EXPECT_NEAR(right.anchorMin.x, 2.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(right.anchorMax.x, 1.0f);

    picture->Create(nullptr, slot->slotGroupsBeh); // nothing for a missing line
    // Passing no line leaves the three rows of the previous call in place.
    EXPECT_EQ(picture->rows().size(), 3u);
}

TEST_F(PayTableTest, RowsFollowTheTallestReel) {
    // The picture takes its four rows from the middle reel. Rows are matched by index from the
    // top, so the outer reels, which have rows 0 to 2 only, light the third row at their lowest
    // probe and stay unlit in the fourth.
    BuildReels({3, 4, 3});
    LineBehavior& low = AddLine(1, {2, 3, 2});
    Step();
    PayLineHelper* picture = nullptr;
    {
        Engine::BuildScope scope;
        picture = &GameObject::Create("Picture").AddComponent<PayLineHelper>();
        picture->Line = Prefab{"Row", [](GameObject& row) { RectTransform::Of(row); }};
        picture->imagePanel = Prefab{"Cell", [](GameObject& cell) { cell.AddComponent<UiImage>(); }};
    }
    picture->Create(&low, slot->slotGroupsBeh);
    EXPECT_EQ(Cells(*picture), (std::vector<std::vector<Color>>{{kOff, kOff, kOff},
                                                                {kOff, kOff, kOff},
                                                                {kLit, kOff, kLit},
                                                                {kOff, kLit, kOff}}));
}

TEST_F(PayTableTest, EveryFreshPopupBuildsOnePicturePerLineInLineOrder) {
    BuildReels({3, 3, 3});
    // Names sort "Line 1", "Line 10", "Line 2"; the pictures follow the numbers.
    AddLine(10, {0, 1, 2});
    AddLine(2, {0, 0, 0});
    AddLine(1, {1, 1, 1});
    Step();

    // Returns null if the popup is not a PayTableController; callers assert on it. The step gives
    // the new window a frame before it is inspected.
    auto openWindow = [&]() -> PayTableController* {
        auto* window = dynamic_cast<PayTableController*>(gui->ShowPopUp(TestWindow(2)));
        Step();
        return window;
    };
    auto numbers = [](const PayTableController& window) {
        std::vector<int> out;
        for (const Ref<PayLineHelper>& p : window.pictures()) out.push_back(p->lineNumber());
        return out;
    };
    // Counts pictures anywhere under the manager's object, including those on hidden pages (the
    // true argument), because the grid sits on the second tab.
    auto picturesInScene = [&] {
        return GameObject::Find("Popups")->GetComponentsInChildren<PayLineHelper>(true).size();
    };

    PayTableController* first = openWindow();
    ASSERT_NE(first, nullptr);
    // The template never assigns a controller, so the window must have found the one in the scene.
    EXPECT_EQ(first->slot.Get(), slot);
    // The lines were added as 10, 2, 1, so creation order would fail this check as well as name
    // order.
    EXPECT_EQ(numbers(*first), (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(first->payLinesGridParent->children().size(), 3u);
    EXPECT_EQ(Shown(*first), (std::vector<bool>{true, false})); // the page it was left on: the first
    EXPECT_FALSE(gui->HasNoPopUp());

    // Building again in the same window replaces its pictures.
    first->CreatePayLinesInfo();
    // Three and not six: the earlier pictures are gone from the grid at once, with no frame
    // stepped.
    EXPECT_EQ(first->payLinesGridParent->children().size(), 3u);

    // The reference outlives the window and can be asked whether its target still exists; the raw
    // pointer first must not be used after the close.
    Ref<PayTableController> firstRef(*first);
    first->CloseWindow();
    Step();
    EXPECT_FALSE(firstRef.IsAlive());
    EXPECT_EQ(picturesInScene(), 0u);

    PayTableController* second = openWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(numbers(*second), (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(picturesInScene(), 3u);
}

// Five lines at two per grid fill the grids in list order as 2, 2 and 1. Only the number of
// pictures matters here, so all lines take the same row and the picture template has no row or
// cell templates.
TEST_F(PayTableTest, PicturesPageOverSeveralGrids) {
    BuildReels({3, 3, 3});
    for (int n = 1; n <= 5; ++n) AddLine(n, {1, 1, 1});
    Step();
    PayTableController* window = nullptr;
    GameObject* grids[3] = {};
    {
        Engine::BuildScope scope;
        GameObject& root = GameObject::Create("Window");
        window = &root.AddComponent<PayTableController>();
        for (GameObject*& g : grids) g = &GameObject::Create("Grid", &root);
        window->payLinesGridParent = Ref<GameObject>(grids[0]);
        window->morePayLinesGridParents = {Ref<GameObject>(grids[1]), Ref<GameObject>(grids[2])};
        window->payLinesPerGrid = 2;
        window->payLineHelperTemplate = Prefab{"Picture", [](GameObject& p) { p.AddComponent<PayLineHelper>(); }};
    }
    window->CreatePayLinesInfo();
    EXPECT_EQ(grids[0]->children().size(), 2u);
    EXPECT_EQ(grids[1]->children().size(), 2u);
    EXPECT_EQ(grids[2]->children().size(), 1u);
}

// A row counts as a run when it names the same symbol from the first reel on and nothing else.
// Results come longest run first as length, pay and free spins; each length appears once.
TEST(PayTableIconTest, KindPaysReadRunsFromTheLeftmostReel) {
    const std::vector<PayLine> table = {
        PayLine({0, 0, 0}, 5, 0),       PayLine({0, 0, 0, 0}, 20, 0), PayLine({0, 0, 0, 0, 0}, 100, 0),
        PayLine({0, 0, 1}, 500, 0),     // a combination, not a run
        PayLine({-1, 0, 0}, 400, 0),    // starts with "any"
        PayLine({0, 0, 0}, 4, 3),       // same run, more free spins: the win search keeps this one
        PayLine({0, 0, 0, 0}, 20, 0),   // same run, nothing more: the first stays
        PayLine({1, 1, 1}, 8, 0),
    };
    using K = PayTableIcon::KindPay;
    // For symbol 0 the 500 and 400 rows drop out: one ends in another symbol, the other begins
    // with -1. Of the two three-symbol rows, 4 with 3 free spins wins over 5 with none, so free
    // spins outrank the larger pay in this case.
    EXPECT_EQ(PayTableIcon::KindPays(table, 0), (std::vector<K>{{5, 100, 0}, {4, 20, 0}, {3, 4, 3}}));
    EXPECT_EQ(PayTableIcon::KindPays(table, 1), (std::vector<K>{{3, 8, 0}}));
    // Neither a symbol without rows nor the -1 placeholder has a list, although -1 does begin a
    // row of the table.
    EXPECT_TRUE(PayTableIcon::KindPays(table, 2).empty());
    EXPECT_TRUE(PayTableIcon::KindPays(table, -1).empty());
    EXPECT_EQ(PayTableIcon::PayText(2500), "2,500");
    EXPECT_EQ(PayTableIcon::PayText(0), "0");
}

// ---- The game's window

class PayTableWindowTest : public PayTableTest {
protected:
    static SpritePtr Swatch(Color c) {
        Image image(8, 8, c);
        return Sprite::FromImage(std::move(image), "swatch");
    }

    // Symbols 0..3 = A, B, W (wild), S (scatter) on five reels of three rows.
    void BuildMachine() {
        BuildReels({3, 3, 3, 3, 3});
        const char* names[] = {"apple", "bell", "wild", "star"};
        // BuildReels left three blank icons; they are replaced by four. The reel strips name only
        // 0, 1 and 2, which stay valid indices.
        slot->slotIcons.clear();
        for (int i = 0; i < 4; ++i) {
            SlotIcon icon;
            icon.name = names[i];
            icon.iconSprite = Swatch(Color(0.2f * static_cast<float>(i + 1), 0.5f, 0.3f, 1));
            icon.useWildSubstitute = i < 2;
            slot->slotIcons.push_back(icon);
        }
        // The first five rows are runs and belong on their symbols' cards. {0, 1, 0} mixes
        // symbols, so it is shown on a combination card with its pay of 7.
        slot->payTable = {PayLine({0, 0, 0}, 5, 0), PayLine({0, 0, 0, 0}, 20, 0), PayLine({0, 0, 0, 0, 0}, 1500, 0),
                          PayLine({1, 1, 1}, 8, 0), PayLine({2, 2, 2}, 50, 0),      PayLine({0, 1, 0}, 7, 0)};
        slot->scatterPayTable = {ScatterPay{3, 2, 10, 1, 1, {}}, ScatterPay{4, 10, 15, 1, 1, {}}};
        slot->wild.useWild = true;
        slot->wild.wild_id = 2;
        slot->scatter.useScatter = true;
        slot->scatter.scatter_id = 3;
        AddLine(1, {1, 1, 1, 1, 1});
        AddLine(2, {0, 1, 2, 1, 0});
        Step();
    }

    // The machine must be complete by now, since the window builds its cards and pictures while
    // opening. Null means that the popup was not a PayTableController, and callers assert against
    // it.
    PayTableController* Open() {
        auto* window = dynamic_cast<PayTableController*>(gui->ShowPopUp(PayTableWindow::Template()));
        Step(30); // past the open animation
        return window;
    }

    static const PayTableIcon* IconFor(const PayTableController& window, int id) {
        for (const PayTableIcon* icon : window.gameObject().GetComponentsInChildren<PayTableIcon>(true))
            if (icon->iconId == id) return icon;
        return nullptr;
    }
    // The marker text tells an absent label from one that exists but is empty.
    static std::string Text(const Ref<UiText>& label) { return label ? label->text : std::string("<none>"); }
};

TEST_F(PayTableWindowTest, SymbolsPageListsEachSymbolsPays) {
    BuildMachine();
    PayTableController* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->tabs.size(), 2u); // symbols, then lines
    EXPECT_TRUE(window->tabs[0]->activeSelf());
    EXPECT_FALSE(window->tabs[1]->activeSelf());

    const PayTableIcon* apple = IconFor(*window, 0);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(Text(apple->iconText_3), "5");
    EXPECT_EQ(Text(apple->iconText_4), "20");
    EXPECT_EQ(Text(apple->iconText_5), "1,500");
    ASSERT_TRUE(apple->iconImage);
    EXPECT_EQ(apple->iconImage->sprite, slot->slotIcons[0].iconSprite);

    const PayTableIcon* bell = IconFor(*window, 1);
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(Text(bell->iconText_3), "8");
    EXPECT_EQ(Text(bell->iconText_4), "<none>"); // no four-bell row, no label

    const PayTableIcon* wild = IconFor(*window, 2);
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(Text(wild->iconText_3), "50");

    const PayTableIcon* scatter = IconFor(*window, 3);
    ASSERT_NE(scatter, nullptr);
    EXPECT_EQ(Text(scatter->iconText_3), "2");
    EXPECT_EQ(Text(scatter->iconText_4), "10");
    const GameObject* spins = scatter->iconText_3->gameObject().parent()->FindChild("Spins");
    ASSERT_NE(spins, nullptr);
    EXPECT_EQ(spins->GetComponent<UiText>()->text, "+ 10 FREE SPINS");

    // The combination row has its own card.
    GameObject* combo = nullptr;
    for (UiText* text : window->tabs[0]->GetComponentsInChildren<UiText>(true))
        if (text->gameObject().parent() && text->gameObject().parent()->name() == "Combination" && text->text == "7")
            combo = &text->gameObject();
    EXPECT_NE(combo, nullptr);

    // The line page holds a numbered picture per line.
    ASSERT_EQ(window->pictures().size(), 2u);
    EXPECT_EQ(window->pictures()[1]->lineNumber(), 2);
    ASSERT_TRUE(window->pictures()[1]->numberText);
    EXPECT_EQ(window->pictures()[1]->numberText->text, "2");
}

TEST_F(PayTableWindowTest, ButtonsTurnThePagesAndClose) {
    BuildMachine();
    PayTableController* window = Open();
    ASSERT_NE(window, nullptr);
    Ref<PayTableController> ref(*window);
    // Finds a button by its object's name. The cast in the last return gives both returns the type
    // Button*, which deduction of the lambda's return type requires.
    auto button = [&](const char* name) {
        for (Button* b : window->gameObject().GetComponentsInChildren<Button>(true))
            if (b->gameObject().name() == name) return b;
        return static_cast<Button*>(nullptr);
    };
    auto tap = [&](Button* b) {
        // A failed assertion here leaves only the lambda, so the rest of the test goes on.
        ASSERT_NE(b, nullptr);
        const Vector2 at = b->GetComponent<RectTransform>()->screenRect().Center();
        // Press and release are queued at the same point with pointer id 0 and handled in a single
        // frame, which must count as a click.
        engine.input().QueuePointer({0, PointerPhase::Down, at});
        engine.input().QueuePointer({0, PointerPhase::Up, at});
        Step();
    };
    // With two pages, Next goes 0 to 1 and wraps back to 0, and Prev then wraps to 1.
    tap(button("Next"));
    EXPECT_EQ(window->currTabIndex, 1);
    tap(button("Next"));
    EXPECT_EQ(window->currTabIndex, 0);
    tap(button("Prev"));
    EXPECT_EQ(window->currTabIndex, 1);
    tap(button("Close"));
    // Half a second lets the closing animation finish and the window be destroyed.
    Step(30);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(gui->HasNoPopUp());
}

// Draws the window of each shipped machine headless and checks what the player sees. With
// VEXO_SHOT_DIR set, both pages are also written there as PNGs to look at.
struct ShippedMachine {
    const char* file;
    size_t cards; // symbol cards on the first page
    // Must be at least 5, because the test indexes the fifth picture whatever the machine.
    size_t lines;
};

class PayTableShippedTest : public PayTableWindowTest, public ::testing::WithParamInterface<ShippedMachine> {};

TEST_P(PayTableShippedTest, DrawsBothPagesReadably) {
    const ShippedMachine& machine = GetParam();
    const LoadResult loaded = MachineLoader::Load(std::string(VEXO_DATA_DIR) + "/machines/" + machine.file + ".json");
    // The assertion has to come first, as the next line dereferences loaded.machine. def refers to
    // what loaded holds, so loaded must stay alive as long as def is used.
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const MachineDef& def = *loaded.machine;
    std::vector<int> rows;
    for (const ReelDef& reel : def.reels) rows.push_back(reel.rows);
    BuildReels(rows);
    slot->slotIcons = SymbolArt::CreateIcons(def.symbols, engine.fonts());
    slot->payTable = def.payTable;
    slot->scatterPayTable = def.scatterPayTable;
    slot->wild.useWild = def.wild.useWild;
    slot->wild.wild_id = def.wild.wild_id;
    slot->scatter.useScatter = def.scatter.useScatter;
    slot->scatter.scatter_id = def.scatter.scatter_id;
    slot->settings.useLineBetMultiplier = def.controller.useLineBetMultiplier;
    for (size_t k = 0; k < def.lines.size(); ++k) {
        LineBehavior& line = AddLine(static_cast<int>(k) + 1, def.lines[k].rows);
        line.lineInfoColor = def.lines[k].lineInfoColor;
        line.lineInfoBGColor = def.lines[k].lineInfoBGColor;
    }
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color(0.3f, 0.1f, 0.35f, 1);
    Step();

    PayTableController* window = Open();
    ASSERT_NE(window, nullptr);
    engine.SetGraphics(SdlGraphics::CreateHeadless());
    auto capture = [&](const std::string& page) {
        // The request must precede the step that draws the frame, and the result can be taken only
        // after it.
        engine.renderSystem().RequestCapture();
        Step();
        std::optional<Image> frame = engine.renderSystem().TakeCapture();
        // EXPECT and not ASSERT, since the latter returns void and the lambda returns an image; a
        // missing frame yields an empty one.
        EXPECT_TRUE(frame.has_value());
        if (!frame) return Image();
        if (const char* dir = std::getenv("VEXO_SHOT_DIR"))
            frame->SavePng(std::string(dir) + "/paytable_" + machine.file + "_" + page + ".png");
        return *frame;
    };
    // Closer to the line's colour than to its background colour.
    auto lit = [](Color pixel, const LineBehavior& line) {
        auto d = [](Color a, Color b) {
            return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
        };
        // Picking the nearer of two colours tolerates some blending or rounding in the rendered
        // pixel. Squared distances suffice for a comparison, and an exact tie counts as unlit.
        return d(pixel, line.lineInfoColor) < d(pixel, line.lineInfoBGColor);
    };

    capture("symbols");
    // Every paying symbol (and the scatter) has a card whose picture is on screen at phone size.
    const std::vector<PayTableIcon*> icons = window->tabs[0]->GetComponentsInChildren<PayTableIcon>();
    EXPECT_EQ(icons.size(), machine.cards);
    for (const PayTableIcon* icon : icons) {
        ASSERT_TRUE(icon->iconImage);
        const Rect r = icon->iconImage->rectTransform().screenRect();
        EXPECT_GE(r.width, 80.0f) << "symbol pictures must read on a phone";
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, 1280.0f);
    }

    window->NextTab_Click();
    const Image lines = capture("lines");
    ASSERT_EQ(window->pictures().size(), machine.lines);
    // Line 4 starts on the top row: its top-left cell is drawn in its colour, the one below it not.
    const PayLineHelper& fourth = *window->pictures()[3].Get();
    const LineBehavior& line4 = *PayTableController::FindPayLines()[3];
    ASSERT_EQ(def.lines[3].rows[0], 0);
    const Vector2 a = RectTransform::Of(*fourth.rows()[0]->children()[0]).screenRect().Center();
    const Vector2 b = RectTransform::Of(*fourth.rows()[1]->children()[0]).screenRect().Center();
    // Rectangle centres serve directly as pixel positions, which relies on the frame having the
    // same size as the UI space.
    EXPECT_TRUE(lit(lines.GetPixel(static_cast<int>(a.x), static_cast<int>(a.y)), line4));
    EXPECT_FALSE(lit(lines.GetPixel(static_cast<int>(b.x), static_cast<int>(b.y)), line4));
    // Five pictures to a row, all inside the screen.
    const Rect first = window->pictures()[0]->GetComponent<RectTransform>()->screenRect();
    const Rect fifth = window->pictures()[4]->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(first.y, fifth.y, 0.5f);
    EXPECT_GE(first.x, 0.0f);
    EXPECT_LE(fifth.x + fifth.width, 1280.0f);
    if (machine.lines > 5) {
        const Rect sixth = window->pictures()[5]->GetComponent<RectTransform>()->screenRect();
        // The sixth picture starts the next row: below the first, with one unit of slack, and in
        // the same column.
        EXPECT_GT(sixth.y, first.y + first.height - 1);
        EXPECT_NEAR(sixth.x, first.x, 0.5f);
    }
}

// The lambda names each case after its machine file, for example fruit_fiesta. googletest accepts
// only letters, digits and underscores there, so file names must keep to these.
INSTANTIATE_TEST_SUITE_P(Machines, PayTableShippedTest,
                         ::testing::Values(ShippedMachine{"fruit_fiesta", 11, 20}, ShippedMachine{"classic_sevens", 6, 5}),
                         [](const ::testing::TestParamInfo<ShippedMachine>& info) { return std::string(info.param.file); });

} // namespace
} // namespace Vexo
