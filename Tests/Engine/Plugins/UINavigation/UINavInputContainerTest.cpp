// The kit's key-binding panel: a menu navigates the input buttons of its container's boxes as its
// own components and tells a box before it moves there; the selector goes to a component's anchor
// point plus the menu's offset only when asked.
#include "UINavInputContainer.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/VerticalBox.h"
#include "Engine/GameInstance.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UINavComponent.h"
#include "UINavInputBox.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Points at the fixture's log during a test. The widgets are built by the tree and not by the
// test, so they can't be given the log directly.
FEventLog* GInputLog = nullptr;

void Record(const FString& Line)
{
    if (GInputLog)
    {
        GInputLog->Add(Line);
    }
}
} // namespace

class UTestInputButton : public UUINavComponent
{
    DECLARE_CLASS(UTestInputButton, UUINavComponent)
protected:
    // Recorded when the menu has moved to the button. Together with the line from the box's hook
    // it gives the order of the two calls.
    void OnNavigatedTo_Implementation() override { Record(TEXT("navigated to ") + GetName()); }
};
IMPLEMENT_CLASS(UTestInputButton, "/Script/UINavigationTests") {}

// A binding row of two key buttons.
class UTestInputBox : public UUINavInputBox
{
    DECLARE_CLASS(UTestInputBox, UUINavInputBox)
public:
    void NativeOnInputButtonNavigatedTo(UUINavComponent* InputButton) override
    {
        Record(GetName() + TEXT(" hears ") + InputButton->GetName());
    }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UHorizontalBox* Row =
            Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), TEXT("Row"));
        Tree.RootWidget = Row;
        for (const TCHAR* Slot : {TEXT("First"), TEXT("Second")})
        {
            // The box's own name goes in front, giving JumpFirst or DodgeSecond, so buttons of
            // different boxes can be told apart in the log and in the component list.
            Row->AddChild(Tree.ConstructWidget<UTestInputButton>(UTestInputButton::StaticClass(),
                                                                 FName(GetName() + Slot)));
        }
    }
};
IMPLEMENT_CLASS(UTestInputBox, "/Script/UINavigationTests") {}

class UTestInputContainer : public UUINavInputContainer
{
    DECLARE_CLASS(UTestInputContainer, UUINavInputContainer)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Rows = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Rows"));
        Tree.RootWidget = Rows;
        // The order here is the order of InputBoxes: the tests take index 0 as Jump and index 1 as
        // Dodge.
        for (const TCHAR* Name : {TEXT("Jump"), TEXT("Dodge")})
        {
            Rows->AddChild(Tree.ConstructWidget<UTestInputBox>(UTestInputBox::StaticClass(), FName(Name)));
        }
    }
};
IMPLEMENT_CLASS(UTestInputContainer, "/Script/UINavigationTests") {}

// A menu with a back button above its key-binding panel, and a selector.
class UTestBindingMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestBindingMenu, UUINavWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column =
            Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Column"));
        Tree.RootWidget = Column;
        // Added before the panel, which makes it the first navigation component and the one above
        // JumpFirst.
        Column->AddChild(
            Tree.ConstructWidget<UTestInputButton>(UTestInputButton::StaticClass(), TEXT("Back")));
        Column->AddChild(
            Tree.ConstructWidget<UTestInputContainer>(UTestInputContainer::StaticClass(), TEXT("Bindings")));
        // Named like the menu's TheSelector member, which the tests read without ever assigning
        // it; keep the two names alike.
        Column->AddChild(Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("TheSelector")));
    }
};
IMPLEMENT_CLASS(UTestBindingMenu, "/Script/UINavigationTests") {}

namespace
{
class FUINavInputContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        ASSERT_TRUE(Game->IsReady());
        Controller = Game->GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
        // Set before the menu is created, so anything navigated to while it is built or shown
        // would be logged too. The first test expects its log to begin with its own NavigateTo, so
        // neither step may navigate.
        GInputLog = &Log;
        Menu = CreateWidget<UTestBindingMenu>(Controller);
        ASSERT_NE(Menu, nullptr);
        Menu->AddToViewport();
        Container = Cast<UUINavInputContainer>(Menu->GetWidgetFromName(TEXT("Bindings")));
        ASSERT_NE(Container, nullptr);
    }
    void TearDown() override
    {
        // Comes first, so that losing focus or tearing down the widgets adds nothing to the log.
        GInputLog = nullptr;
        // Keyboard focus is cleared through a static call, with no game involved, so it is
        // released while the menu still exists and isn't carried into the next test.
        UWidget::ClearKeyboardFocus();
        Game.Reset();
    }

    TUniquePtr<FEngineTestFixture> Game;
    APlayerController* Controller = nullptr;
    UTestBindingMenu* Menu = nullptr;
    UUINavInputContainer* Container = nullptr;
    FEventLog Log;
};
} // namespace

TEST_F(FUINavInputContainerTest, TheMenuNavigatesTheBoxesInputButtonsAndTellsTheBoxFirst)
{
    ASSERT_EQ(Container->InputBoxes.Num(), 2);
    EXPECT_EQ(Container->GetOwningNavWidget(), Menu);
    UUINavInputBox* Jump = Container->InputBoxes[0];
    ASSERT_EQ(Jump->InputButtons.Num(), 2);
    // The button sits inside a box inside a container, yet its owner is the menu, the outermost of
    // them, since that is what navigates it.
    EXPECT_EQ(Jump->InputButtons[0]->GetOwningNavWidget(), Menu);

    TArray<FString> Names;
    for (const UUINavComponent* Component : Menu->GetNavComponents())
    {
        Names.Add(Component->GetName());
    }
    // The order of the widget tree, walked depth first: Back, then the buttons of the first box,
    // then those of the second. The selector isn't a navigation component and doesn't appear.
    EXPECT_EQ(Names, (TArray<FString>{TEXT("Back"), TEXT("JumpFirst"), TEXT("JumpSecond"), TEXT("DodgeFirst"),
                                      TEXT("DodgeSecond")}));

    ASSERT_TRUE(Menu->NavigateTo(Menu->GetNavComponents()[0]));
    // Down and Up step through that list, so Down goes from JumpFirst to JumpSecond although the
    // two sit side by side in a row.
    Menu->NavigateInDirection(EUINavigation::Down);
    Menu->NavigateInDirection(EUINavigation::Down);
    Menu->NavigateInDirection(EUINavigation::Up);
    Menu->NavigateInDirection(EUINavigation::Up);
    // Five moves give eight lines: the three to a box's button log two each, the box first, and
    // the two to Back log one each because no box holds it.
    EXPECT_EQ(Log.Events, (TArray<FString>{TEXT("navigated to Back"), TEXT("Jump hears JumpFirst"),
                                           TEXT("navigated to JumpFirst"), TEXT("Jump hears JumpSecond"),
                                           TEXT("navigated to JumpSecond"), TEXT("Jump hears JumpFirst"),
                                           TEXT("navigated to JumpFirst"), TEXT("navigated to Back")}));
    EXPECT_TRUE(Menu->GetNavComponents()[0]->HasKeyboardFocus());
}

TEST_F(FUINavInputContainerTest, ABoxWaitsForAKeyOnlyForOneOfItsInputButtons)
{
    UUINavInputBox* Dodge = Container->InputBoxes[1];
    EXPECT_FALSE(Dodge->IsWaitingForKey());
    // The box has two buttons, so 0 and 1 are the valid indices. An index of 2 is refused and must
    // not leave the box waiting.
    EXPECT_FALSE(Dodge->ListenForKey(2));
    EXPECT_FALSE(Dodge->IsWaitingForKey());
    ASSERT_TRUE(Dodge->ListenForKey(1));
    EXPECT_TRUE(Dodge->IsWaitingForKey());
    EXPECT_EQ(Dodge->GetAwaitingIndex(), 1);
    // Ends the wait without any key having been pressed.
    Dodge->StopListening();
    EXPECT_FALSE(Dodge->IsWaitingForKey());
}

TEST_F(FUINavInputContainerTest, TheSelectorGoesToTheAnchorPlusTheOffsetOnlyWhenAsked)
{
    UUINavComponent* JumpFirst = Container->InputBoxes[0]->InputButtons[0];
    // No layout pass runs in this test, so the button's place is given by hand: top left at (400,
    // 200), size 100 by 40.
    JumpFirst->SetCachedGeometry(FGeometry(FVector2D(400.0, 200.0), FVector2D(100.0, 40.0)));
    ASSERT_TRUE(Menu->NavigateTo(JumpFirst));
    // Navigating moves the focus only. The selector has no component and no translation until
    // UpdateSelectorLocation is called.
    EXPECT_EQ(Menu->GetSelectorComponent(), nullptr);
    EXPECT_EQ(Menu->TheSelector->RenderTransform.Translation, FVector2D::ZeroVector);

    struct FCase
    {
        FVector2D Positioning;
        FVector2D Offset;
        FVector2D Expected;
    };
    // Top left plus positioning times size plus offset: 400 + 0.5 * 100 = 450 and 200 + 0.5 * 40 =
    // 220; then 400 + 0 - 30 = 370 and 200 + 1 * 40 = 240.
    for (const FCase& Case : {FCase{FVector2D(0.5, 0.5), FVector2D::ZeroVector, FVector2D(450.0, 220.0)},
                              FCase{FVector2D(0.0, 1.0), FVector2D(-30.0, 0.0), FVector2D(370.0, 240.0)}})
    {
        // Anchor and offset are both set before the update, which is the call that places the
        // selector with them.
        Menu->SelectorPositioning = Case.Positioning;
        Menu->SetSelectorOffset(Case.Offset);
        Menu->UpdateSelectorLocation(JumpFirst);
        EXPECT_EQ(Menu->GetSelectorLocation(), Case.Expected);
        EXPECT_EQ(Menu->TheSelector->RenderTransform.Translation, Case.Expected);
        EXPECT_EQ(Menu->GetSelectorComponent(), JumpFirst);
    }
    // A null component is ignored: the selector stays with the last one it was given.
    Menu->UpdateSelectorLocation(nullptr);
    EXPECT_EQ(Menu->GetSelectorComponent(), JumpFirst);
}
