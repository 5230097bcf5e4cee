/*
 * Opens real menus on a running engine and checks which one is active, what is on screen and which
 * events fire. A fixture starts the engine, attaches a navigation component to the first local
 * player's controller and points a static log at its own event list. Tests then send input, either
 * by calling the component directly or as key and pointer events through Slate. Where events
 * matter, the joined log is compared with one string, which pins their order as well as their
 * presence; the option box and the key icons are checked by state instead.
 */
#include "UINavWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/GameInstance.h"
#include "Engine/Texture2D.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "ScriptedInputDriver.h"
#include "Tests/EngineTestFixture.h"
#include "UINavComponent.h"
#include "UINavOptionBox.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A menu of three components that records its navigation events.
class UTestMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestMenu, UUINavWidget)
public:
    // Static because some menus are created by the component from their class alone, which leaves
    // no moment to hand a log to the instance before it is set up. The fixture owns the log and
    // sets and clears this pointer around each test.
    static FEventLog* Log;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column =
            Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Column"));
        Tree.RootWidget = Column;
        // The order fixes the indices the tests use: GetNavComponents()[0] is Continue, [1] is
        // Options and [2] is Quit. Moving down follows the same order.
        for (const TCHAR* Name : {TEXT("Continue"), TEXT("Options"), TEXT("Quit")})
        {
            Column->AddChild(
                Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(Name)));
        }
        // Sections count from 0, so the valid ones are 0 to 2 and stepping back from 0 wraps to 2.
        NumberOfSections = 3;
    }
    // From may be null and is then logged as none. To is dereferenced unchecked, so a move must
    // always have a target.
    void OnNavigate_Implementation(UUINavComponent* From, UUINavComponent* To) override
    {
        Record(
            FString::Printf(TEXT("navigate %s>%s"), From ? *From->GetName() : TEXT("none"), *To->GetName()));
    }
    void OnSelect_Implementation(UUINavComponent* Component) override
    {
        Record(TEXT("select ") + Component->GetName());
    }
    void OnStartSelect_Implementation(UUINavComponent* Component) override
    {
        Record(TEXT("start-select ") + Component->GetName());
    }
    void OnStopSelect_Implementation(UUINavComponent* Component) override
    {
        Record(TEXT("stop-select ") + Component->GetName());
    }
    void OnChangedSection_Implementation(int32 From, int32 To) override
    {
        Record(FString::Printf(TEXT("section %d>%d"), From, To));
    }

private:
    // Puts the menu's name in front, so one log can hold the events of several menus: the menu
    // Main and the event "select Quit" give "Main select Quit". With no log set the event is
    // dropped.
    void Record(const FString& Event)
    {
        if (Log)
        {
            Log->Add(GetName() + TEXT(" ") + Event);
        }
    }
};
FEventLog* UTestMenu::Log = nullptr;

IMPLEMENT_CLASS(UTestMenu, "/Script/UINavigationTests") {}

namespace
{
class FUINavTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        // A failed ASSERT leaves SetUp at once, so the lookups below don't run on an engine that
        // didn't start, and gtest then skips the test body.
        ASSERT_TRUE(Game->IsReady());
        Controller = Game->GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        // The controller is passed as the outer, which makes it the component's owner. Registering
        // needs that owner, so it comes second.
        NavPC = NewObject<UUINavPCComponent>(Controller, FName(TEXT("UINavPC")));
        NavPC->RegisterComponent();
        UTestMenu::Log = &Log;
    }
    void TearDown() override
    {
        // The log and the keyboard focus are both reached through statics, so they would carry
        // over into the next test. They are let go while the engine and its widgets still exist,
        // and the engine goes last.
        UTestMenu::Log = nullptr;
        UWidget::ClearKeyboardFocus();
        Game.Reset();
    }
    // A null Name becomes the none name, which leaves the engine to pick a unique one. The loop
    // that makes new menus on each pass relies on this.
    UTestMenu* MakeMenu(const TCHAR* Name)
    {
        return CreateWidget<UTestMenu>(Controller, UTestMenu::StaticClass(), FName(Name));
    }

    // Owns the engine that the two raw pointers below lead into, so they must not be used once
    // TearDown has reset it.
    TUniquePtr<FEngineTestFixture> Game;
    APlayerController* Controller = nullptr;
    UUINavPCComponent* NavPC = nullptr;
    FEventLog Log;
};

TEST_F(FUINavTest, GoToBuiltWidgetMakesTheActiveMenuAndReturnToParentGoesBack)
{
    struct FCase
    {
        bool bRemoveParent;
        bool bDestroyParent;
        bool bParentShownWhileChildOpen;
        bool bBackToParent;
    };
    // Row one keeps Pause on screen under Options. Row two takes it off screen but keeps it as the
    // parent, so returning shows it again. Row three destroys it, so Options has no parent and
    // returning leaves no active menu.
    for (const FCase& Case :
         {FCase{false, false, true, true}, FCase{true, false, false, true}, FCase{true, true, false, false}})
    {
        SCOPED_TRACE(*FString::Printf(TEXT("remove %d destroy %d"), Case.bRemoveParent, Case.bDestroyParent));
        UTestMenu* Pause = MakeMenu(nullptr);
        UTestMenu* Options = MakeMenu(nullptr);
        ASSERT_EQ(NavPC->GoToBuiltWidget(Pause, false, false, 1), Pause);
        EXPECT_EQ(NavPC->GetActiveWidget(), Pause);
        EXPECT_TRUE(Pause->IsInViewport());
        // Opening a menu makes its first component current without any input.
        EXPECT_EQ(Pause->GetCurrentComponent(), Pause->GetNavComponents()[0]);

        ASSERT_EQ(NavPC->GoToBuiltWidget(Options, Case.bRemoveParent, Case.bDestroyParent, 3), Options);
        EXPECT_EQ(NavPC->GetActiveWidget(), Options);
        EXPECT_EQ(Options->ParentWidget, Case.bDestroyParent ? nullptr : Pause);
        EXPECT_EQ(Pause->IsInViewport(), Case.bParentShownWhileChildOpen);
        EXPECT_TRUE(Options->IsInViewport());

        NavPC->MenuReturn();
        EXPECT_FALSE(Options->IsInViewport());
        EXPECT_EQ(NavPC->GetActiveWidget(), Case.bBackToParent ? Pause : nullptr);
        EXPECT_EQ(Pause->IsInViewport(), Case.bBackToParent);
        // Only the first two rows land on Pause and still have a menu to close. Returning from a
        // menu without a parent removes it, so the two checks after this hold for all three rows.
        if (Case.bBackToParent)
        {
            Pause->ReturnToParent();
        }
        EXPECT_EQ(NavPC->GetActiveWidget(), nullptr);
        EXPECT_FALSE(Pause->IsInViewport());
    }
}

// A menu that takes itself off screen (a pick that closes once chosen) is no longer the active one:
// the next menu opens without a parent, and returning from it leaves the closed menu closed.
TEST_F(FUINavTest, AMenuThatClosesOnItsOwnIsNoParentOfTheNext)
{
    UTestMenu* Pick = MakeMenu(TEXT("Pick"));
    NavPC->GoToBuiltWidget(Pick, false, false, 100);
    ASSERT_EQ(NavPC->GetActiveWidget(), Pick);
    Pick->RemoveFromParent();
    EXPECT_EQ(NavPC->GetActiveWidget(), nullptr);

    UTestMenu* Summary = MakeMenu(TEXT("Summary"));
    // Both flags are false, so a Pick that still counted as active would have become the parent
    // here. The null parent below shows that its removal was noticed.
    ASSERT_EQ(NavPC->GoToBuiltWidget(Summary, false, false, 5), Summary);
    EXPECT_EQ(Summary->ParentWidget, nullptr);
    Summary->ReturnToParent();
    EXPECT_FALSE(Pick->IsInViewport());
    EXPECT_EQ(NavPC->GetActiveWidget(), nullptr);
}

TEST_F(FUINavTest, GoToWidgetMakesTheMenuForThePlayer)
{
    // Only the class is given: the component creates the menu itself, for the controller that owns
    // it.
    UUINavWidget* Menu = NavPC->GoToWidget(UTestMenu::StaticClass(), false, false, 2);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->GetOwningPlayerController(), Controller);
    EXPECT_EQ(NavPC->GetActiveWidget(), Menu);
    EXPECT_EQ(NavPC->GoToWidget(nullptr), nullptr);
    // Returning with all parents removes the whole chain.
    UUINavWidget* Child = Menu->GoToWidget(UTestMenu::StaticClass());
    ASSERT_NE(Child, nullptr);
    Child->ReturnToParent(true);
    EXPECT_FALSE(Menu->IsInViewport());
    EXPECT_EQ(NavPC->GetActiveWidget(), nullptr);
}

} // namespace

// A menu that also records the kit's setup of it.
class UTestSetupMenu : public UTestMenu
{
    DECLARE_CLASS(UTestSetupMenu, UTestMenu)
protected:
    void OnSetupCompleted_Implementation() override
    {
        // Log is the base class's static, so setup entries fall into the same sequence as
        // navigation and selection.
        if (Log)
        {
            Log->Add(GetName() + TEXT(" setup"));
        }
    }
};
IMPLEMENT_CLASS(UTestSetupMenu, "/Script/UINavigationTests") {}

namespace
{
// The setup completes each time the menu becomes active; a selected component tells its click;
// a menu laid in another's panel opens and returns without leaving it.
TEST_F(FUINavTest, SetupClickAndAMenuLaidInAnotherMenu)
{
    UTestSetupMenu* Book =
        CreateWidget<UTestSetupMenu>(Controller, UTestSetupMenu::StaticClass(), FName(TEXT("Book")));
    NavPC->GoToBuiltWidget(Book, false, false, 1);
    UUINavComponent* Options = Book->GetNavComponents()[1];
    Options->OnClicked.AddLambda([this] { Log.Add(TEXT("Options clicked")); });
    // A fresh menu starts on Continue, so one step down reaches Options and the select lands on
    // the component that carries the lambda.
    NavPC->MenuNavigate(EUINavigation::Down);
    NavPC->MenuSelect();
    // The component's own click delegate runs before the menu's select event, and the setup comes
    // before both. Swapping any of these changes the string.
    EXPECT_EQ(Log.Join(),
              TEXT("Book setup, Book navigate Continue>Options, Options clicked, Book select Options"));

    Log.Reset();
    UTestSetupMenu* Page =
        CreateWidget<UTestSetupMenu>(Controller, UTestSetupMenu::StaticClass(), FName(TEXT("Page")));
    UPanelWidget* Column = Cast<UPanelWidget>(Book->GetRootWidget());
    ASSERT_NE(Column, nullptr);
    // Page must have its place in the panel before it is opened, as that is what tells this case
    // from a menu that goes to the viewport.
    Column->AddChild(Page);
    // The true asks for the parent to be removed, yet Book has to stay: Page lies inside it and
    // would leave the screen along with it.
    ASSERT_EQ(Book->GoToBuiltWidget(Page, true), Page);
    EXPECT_EQ(NavPC->GetActiveWidget(), Page);
    EXPECT_FALSE(Page->IsInViewport()) << "it stays where it is laid";
    EXPECT_TRUE(Book->IsInViewport()) << "the menu around it stays too";
    NavPC->MenuReturn();
    EXPECT_EQ(NavPC->GetActiveWidget(), Book);
    EXPECT_EQ(Page->GetParent(), Column);
    // Book's first setup was cleared from the log above, so its entry here comes from becoming
    // active again on the return.
    EXPECT_EQ(Log.Join(), TEXT("Page setup, Book setup"));
}

TEST_F(FUINavTest, MenuInputNavigatesSelectsAndObeysTheSwitches)
{
    UTestMenu* Menu = MakeMenu(TEXT("Main"));
    NavPC->GoToBuiltWidget(Menu);
    // Opening the menu makes a component current but does not count as navigation yet; the flag is
    // true once moves have been made.
    EXPECT_FALSE(Menu->HasNavigation());
    // The first two calls move to Options and Quit. The third finds nothing below Quit and logs
    // nothing, so the list does not wrap. No time passes between the calls, so the navigation
    // cooldown does not hold them back.
    NavPC->MenuNavigate(EUINavigation::Down);
    NavPC->MenuNavigate(EUINavigation::Down);
    NavPC->MenuNavigate(EUINavigation::Down);
    NavPC->MenuSelect();
    // Next goes from section 0 to 1, the first previous goes back to 0 and the second wraps to 2.
    NavPC->MenuNext();
    NavPC->MenuPrevious();
    NavPC->MenuPrevious();
    // With false the move stays out of the log, which ends with the section change, but the
    // component still becomes the navigated one and takes the keyboard focus.
    Menu->NavigateTo(Menu->GetNavComponents()[0], false);
    EXPECT_TRUE(Menu->HasNavigation());
    EXPECT_EQ(Log.Join(),
              TEXT("Main navigate Continue>Options, Main navigate Options>Quit, Main select Quit, "
                   "Main section 0>1, Main section 1>0, Main section 0>2"));
    EXPECT_TRUE(Menu->GetNavComponents()[0]->IsBeingNavigated());
    EXPECT_TRUE(Menu->GetNavComponents()[0]->HasKeyboardFocus());

    Log.Reset();
    // The one switch holds back moves, selection, return and sections alike. MenuReturn is the
    // telling call: it closes the same menu as soon as the switch is on again.
    NavPC->SetAllowAllMenuInput(false);
    NavPC->MenuNavigate(EUINavigation::Down);
    NavPC->MenuSelect();
    NavPC->MenuReturn();
    NavPC->MenuNext();
    EXPECT_EQ(Log.Num(), 0);
    EXPECT_EQ(NavPC->GetActiveWidget(), Menu);
    NavPC->SetAllowAllMenuInput(true);
    NavPC->MenuReturn();
    EXPECT_EQ(NavPC->GetActiveWidget(), nullptr);
}

TEST_F(FUINavTest, InputTypeFollowsTheLastDeviceUsed)
{
    TArray<FString> Changes;
    NavPC->OnInputTypeChanged.AddLambda(
        [&](EInputType, EInputType New)
        {
            Changes.Add(New == EInputType::Gamepad
                            ? TEXT("Gamepad")
                            : (New == EInputType::Mouse ? TEXT("Mouse") : TEXT("Keyboard")));
        });
    EXPECT_EQ(NavPC->GetCurrentInputType(), EInputType::Keyboard);
    // Starting from Keyboard, these four keys give three changes: the first goes to Gamepad, the
    // second comes from the same device and reports nothing, the mouse button goes to Mouse and
    // Enter goes back to Keyboard.
    for (const FKey& Key :
         {EKeys::Gamepad_FaceButton_Bottom, EKeys::Gamepad_DPad_Down, EKeys::LeftMouseButton, EKeys::Enter})
    {
        // Each key is sent with 1 for the press and 0 for the release, so none is still held when
        // the next one comes.
        FScriptedInputDriver::SendKey(Key, FVector(1.0, 0.0, 0.0));
        FScriptedInputDriver::SendKey(Key, FVector::ZeroVector);
    }
    EXPECT_EQ(Changes, TArray<FString>({TEXT("Gamepad"), TEXT("Mouse"), TEXT("Keyboard")}));
    // The component listens through an input preprocessor registered with Slate, which has to go
    // with it. Left behind, it would go on receiving input for a destroyed component.
    NavPC->DestroyComponent();
    EXPECT_EQ(FSlateApplication::Get().GetNumInputPreProcessors(), 0);
}
} // namespace

namespace
{
TEST_F(FUINavTest, MenuKeysDriveTheActiveMenuWhileTheGameIgnoresThemInUIMode)
{
    UTestMenu* Menu = MakeMenu(TEXT("Pause"));
    NavPC->GoToBuiltWidget(Menu);
    // This mode keeps keys away from the game's own input, so the menu has to be driven from the
    // Slate side.
    Controller->SetInputMode(FInputModeUIOnly());
    // Both down keys move one step, to Options and then Quit. The face button's press gives
    // start-select and select, its release gives stop-select, and E moves on to section 1.
    for (const FKey& Key :
         {EKeys::Gamepad_DPad_Down, EKeys::Down, EKeys::Gamepad_FaceButton_Bottom, EKeys::E})
    {
        FScriptedInputDriver::SendKey(Key, FVector(1.0, 0.0, 0.0));
        FScriptedInputDriver::SendKey(Key, FVector::ZeroVector);
    }
    EXPECT_EQ(Log.Join(),
              TEXT("Pause navigate Continue>Options, Pause navigate Options>Quit, Pause start-select Quit, "
                   "Pause select Quit, Pause stop-select Quit, Pause section 0>1"));
    EXPECT_FALSE(Controller->PlayerInput->IsPressed(EKeys::Down));
    // Only the press is sent, so the menu closes on key down and does not wait for the release.
    FScriptedInputDriver::SendKey(EKeys::Escape, FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(NavPC->GetActiveWidget(), nullptr);
    EXPECT_FALSE(Menu->IsInViewport());
}
} // namespace

namespace
{
TEST_F(FUINavTest, TheSelectKeyStartsSelectsOnceAndStopsOnTheComponentItWasPressedOn)
{
    UTestMenu* Menu = MakeMenu(TEXT("Shop"));
    NavPC->GoToBuiltWidget(Menu);
    FSlateApplication& Application = FSlateApplication::Get();
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Enter));
    // The third argument marks the event as a repeat from a held key. Enter's repeat adds nothing
    // to the log, while Down's repeat makes a second move, from Options to Quit.
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Enter, 0, true));
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Down));
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Down, 0, true));
    // Quit is current by now, but the stop is reported for Continue, so the pressed component has
    // to be remembered from the key down. The second release has no press left to end and logs
    // nothing.
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::Enter));
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::Enter));
    EXPECT_EQ(Log.Join(),
              TEXT("Shop start-select Continue, Shop select Continue, Shop navigate Continue>Options, "
                   "Shop navigate Options>Quit, Shop stop-select Continue"))
        << "a held select key selects once, a held direction repeats";

    Log.Reset();
    NavPC->SetAllowSelectInput(false);
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Gamepad_FaceButton_Bottom));
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::Gamepad_FaceButton_Bottom));
    EXPECT_EQ(Log.Num(), 0) << "the select switch holds back all three";
}

TEST_F(FUINavTest, ANavigationCooldownRunsAfterEachMoveAndMenuChange)
{
    UTestMenu* Menu = MakeMenu(TEXT("Stages"));
    EXPECT_FALSE(NavPC->IsInNavigationCooldown());
    NavPC->GoToBuiltWidget(Menu);
    EXPECT_TRUE(NavPC->IsInNavigationCooldown()) << "a new active menu starts one";
    // The extra 0.05 seconds carries the clock past the end of the cooldown rather than right onto
    // it.
    Game->AdvanceSeconds(NavPC->NavigationCooldownTime + 0.05);
    EXPECT_FALSE(NavPC->IsInNavigationCooldown());
    NavPC->MenuNavigate(EUINavigation::Down);
    EXPECT_TRUE(NavPC->IsInNavigationCooldown());
    // The pause begins while the cooldown of the last move is still running. On game time it would
    // stand still and the next check would fail.
    ASSERT_TRUE(Controller->SetPause(true));
    Game->AdvanceSeconds(NavPC->NavigationCooldownTime + 0.05);
    EXPECT_FALSE(NavPC->IsInNavigationCooldown()) << "it runs on real time, paused or not";
    // The cooldown is over at this point, so a move that got past the switch would show up as a
    // new one.
    NavPC->SetAllowDirectionalInput(false);
    NavPC->MenuNavigate(EUINavigation::Down);
    EXPECT_FALSE(NavPC->IsInNavigationCooldown()) << "input held back moves nothing";
}

TEST_F(FUINavTest, MovingTheMouseMakesItTheInputType)
{
    TArray<EInputType> Changes;
    NavPC->OnInputTypeChanged.AddLambda([&](EInputType, EInputType New) { Changes.Add(New); });
    FSlateApplication& Application = FSlateApplication::Get();
    // The first position is the current one and the second the previous one. Here they are equal,
    // so the event carries no movement and must not switch the input type.
    Application.ProcessMouseMoveEvent(FPointerEvent(FVector2D(10.0, 10.0), FVector2D(10.0, 10.0)));
    EXPECT_TRUE(Changes.IsEmpty()) << "no move, no change";
    Application.ProcessMouseMoveEvent(FPointerEvent(FVector2D(12.0, 10.0), FVector2D(10.0, 10.0)));
    EXPECT_EQ(Application.GetCursorPos(), FVector2D(12.0, 10.0));
    // Without a key from another device in between, the next mouse move would find Mouse already
    // set and report no change.
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Gamepad_DPad_Up));
    Application.ProcessMouseMoveEvent(FPointerEvent(FVector2D(12.0, 14.0), FVector2D(12.0, 10.0)));
    EXPECT_EQ(Changes, TArray<EInputType>({EInputType::Mouse, EInputType::Gamepad, EInputType::Mouse}));
    EXPECT_EQ(NavPC->GetCurrentInputType(), EInputType::Mouse);
}
} // namespace

TEST_F(FUINavTest, KeyIconsComeFromTheIconsOfTheKeysDevice)
{
    // Empty textures are enough, as the icons are only compared by pointer.
    UTexture2D* Space = NewObject<UTexture2D>(NavPC, FName(TEXT("T_Space")));
    UTexture2D* Click = NewObject<UTexture2D>(NavPC, FName(TEXT("T_Click")));
    UTexture2D* FaceLeft = NewObject<UTexture2D>(NavPC, FName(TEXT("T_FaceLeft")));
    NavPC->KeyboardMouseKeyIcons.Add(EKeys::SpaceBar, Space);
    NavPC->KeyboardMouseKeyIcons.Add(EKeys::LeftMouseButton, Click);
    NavPC->GamepadKeyIcons.Add(EKeys::Gamepad_FaceButton_Left, FaceLeft);
    // A gamepad key listed with the keyboard's icons is not the keyboard's.
    NavPC->KeyboardMouseKeyIcons.Add(EKeys::Gamepad_FaceButton_Right, Space);
    struct FCase
    {
        FKey Key;
        UTexture2D* Expected;
    };
    // The lookup picks the map by the key's device. Gamepad_FaceButton_Right is listed only with
    // the keyboard's icons and so gives null, as does Escape, which is in neither map.
    const FCase Cases[] = {
        {EKeys::SpaceBar, Space},
        {EKeys::LeftMouseButton, Click},
        {EKeys::Gamepad_FaceButton_Left, FaceLeft},
        {EKeys::Gamepad_FaceButton_Right, nullptr},
        {EKeys::Escape, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(NavPC->GetKeyIcon(Case.Key), Case.Expected) << std::string(*Case.Key.ToString());
    }
}

// A menu with a preset option box of three options and a plain component under it.
class UTestOptionMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestOptionMenu, UUINavWidget)
public:
    // Null until the tree is built, and owned by that tree.
    UUINavOptionBox* Box = nullptr;
    int32 Changes = 0;
    void OnBoxChanged() { ++Changes; }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Box = Tree.ConstructWidget<UUINavOptionBox>(UUINavOptionBox::StaticClass(), TEXT("Box"));
        Box->StringOptions = {FText::FromString(TEXT("A")), FText::FromString(TEXT("B")),
                              FText::FromString(TEXT("C"))};
        // The box writes its current option into this text block, so at index 1 it reads "B".
        Box->NavText = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("BoxText"));
        Column->AddChild(Box);
        Column->AddChild(Box->NavText);
        // A second component gives the focus somewhere else to go, so the check that left and
        // right stay on the box means something.
        Column->AddChild(
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("Below")));
        Box->OnValueChanged.AddDynamic(this, &UTestOptionMenu::OnBoxChanged);
    }
};
IMPLEMENT_CLASS(UTestOptionMenu, "/Script/UINavigationTests")
{
    // A dynamic delegate finds its handler by name through reflection. Without this entry the
    // AddDynamic binding above would have no function to call.
    REFLECT_FUNCTION(Class, OnBoxChanged, {});
}

namespace
{
TEST_F(FUINavTest, AnOptionBoxStepsWithLeftAndRightWithinItsOptions)
{
    UTestOptionMenu* Menu = CreateWidget<UTestOptionMenu>(Controller, UTestOptionMenu::StaticClass());
    NavPC->GoToBuiltWidget(Menu);
    ASSERT_EQ(Menu->GetCurrentComponent(), Menu->Box);
    FSlateApplication& Application = FSlateApplication::Get();
    struct FCase
    {
        FKey Key;
        int32 ExpectedIndex;
        int32 ExpectedChanges;
    };
    // From index 0, left stays at 0 and fires nothing, two rights give 1 and 2, a third right is
    // stopped at 2 without an event, and left gives 1. Five presses make three change events.
    for (const FCase& Case : {FCase{EKeys::Left, 0, 0}, FCase{EKeys::Right, 1, 1}, FCase{EKeys::Right, 2, 2},
                              FCase{EKeys::Right, 2, 2}, FCase{EKeys::Left, 1, 3}})
    {
        Application.ProcessKeyDownEvent(FKeyEvent(Case.Key));
        Application.ProcessKeyUpEvent(FKeyEvent(Case.Key));
        EXPECT_EQ(Menu->Box->GetOptionIndex(), Case.ExpectedIndex);
        EXPECT_EQ(Menu->Changes, Case.ExpectedChanges);
    }
    EXPECT_EQ(Menu->Box->NavText->GetText().ToString(), TEXT("B"));
    EXPECT_EQ(Menu->GetCurrentComponent(), Menu->Box) << "left and right stay on the box";

    // An index of 7 is cut to 2, the last option. That also sets up the looping check: one more
    // step right from there wraps to 0.
    Menu->Box->ChangeOptionIndex(7);
    EXPECT_EQ(Menu->Box->GetOptionIndex(), 2) << "kept within the options";
    Menu->Box->bLoopOptions = true;
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Right));
    Application.ProcessKeyUpEvent(FKeyEvent(EKeys::Right));
    EXPECT_EQ(Menu->Box->GetOptionIndex(), 0) << "looping wraps";
}
} // namespace
