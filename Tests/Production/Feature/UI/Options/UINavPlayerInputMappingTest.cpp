// The key-binding panel keeps the menu's selector on the whole binding row: it keeps trying each
// frame until the row is laid out, lines the selector up with the row's start, does it again a
// delay after the window is resized, and when the pointer or a navigation arrives at a row.
#include "Feature/UI/Options/UINavPlayerInputMappingContainer.h"

#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/UI/Options/UINavPlayerInputMappingBox.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "OptionPagesTestSupport.h"
#include "UINavComponent.h"
#include "UINavInputBox.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

using namespace OptionPagesTest;

namespace
{
// A row: the action's label and two key buttons in the row's horizontal box.
void BuildBindingRow(UUserWidget& Box, UWidgetTree& Tree)
{
    UHorizontalBox* Row =
        Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), TEXT("HorizontalBox"));
    Tree.RootWidget = Row;
    Row->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("ActionName")));
    for (const TCHAR* Slot : {TEXT("Key1"), TEXT("Key2")})
    {
        // The box's name goes in front, which gives names such as "Jump.Key1" and "Dodge.Key1" and
        // so tells the keys of the two rows apart.
        Row->AddChild(Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(),
                                                            FName(Box.GetName() + TEXT(".") + Slot)));
    }
}
} // namespace

// A row of the kind that can line the selector up with itself.
class UTestMappingBox : public UUINavPlayerInputMappingBox
{
    DECLARE_CLASS(UTestMappingBox, UUINavPlayerInputMappingBox)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override { BuildBindingRow(*this, Tree); }
};
IMPLEMENT_CLASS(UTestMappingBox, "/Script/ProductionTests") {}

// The same layout on the plain base class. A cast to UUINavPlayerInputMappingBox fails for it, so
// a panel of these has rows but none it can align.
class UTestPlainBox : public UUINavInputBox
{
    DECLARE_CLASS(UTestPlainBox, UUINavInputBox)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override { BuildBindingRow(*this, Tree); }
};
IMPLEMENT_CLASS(UTestPlainBox, "/Script/ProductionTests") {}

class UTestMappingPanel : public UUINavPlayerInputMappingContainer
{
    DECLARE_CLASS(UTestMappingPanel, UUINavPlayerInputMappingContainer)
public:
    // The kind of row the panel builds. It is static because the tree is built while the menu is
    // being created, before a test holds a panel to set it on, so it must be set before
    // CreateWidget.
    static UClass* BoxClass;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Rows = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Rows"));
        Tree.RootWidget = Rows;
        for (const TCHAR* Name : {TEXT("Jump"), TEXT("Dodge")})
        {
            Rows->AddChild(Tree.ConstructWidget<UWidget>(BoxClass, FName(Name)));
        }
    }
};
UClass* UTestMappingPanel::BoxClass = nullptr;
IMPLEMENT_CLASS(UTestMappingPanel, "/Script/ProductionTests") {}

// The menu around the panel, with the selector after it in the column.
class UTestBindingsMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestBindingsMenu, UUINavWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Column =
            Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Column"));
        Tree.RootWidget = Column;
        Column->AddChild(
            Tree.ConstructWidget<UTestMappingPanel>(UTestMappingPanel::StaticClass(), TEXT("KeyboardPanel")));
        // The highlight over the current row never takes the pointer.
        UBorder* Selector = Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("TheSelector"));
        Selector->SetVisibility(ESlateVisibility::HitTestInvisible);
        Column->AddChild(Selector);
        // Places the selector at the left edge and half the height of its component: a key at Y
        // 200 that is 60 high gives 200 + 0.5 * 60 = 230.
        SelectorPositioning = FVector2D(0.0, 0.5);
    }
};
IMPLEMENT_CLASS(UTestBindingsMenu, "/Script/ProductionTests") {}

namespace
{
// Seconds per tick. The panel's delay of 0.1 is two of these frames, so a test can look at the
// state after one frame and after both.
constexpr double Frame = 0.05;

class InputMappingTest : public FOptionPagesTest
{
protected:
    // Sets the row class first, then creates and shows the menu, and leaves Menu and Panel ready
    // with two rows. No row has a geometry yet, so the selector stays unaligned until a test calls
    // LayOut.
    void Open(UClass* BoxClass)
    {
        UTestMappingPanel::BoxClass = BoxClass;
        Menu = CreateWidget<UTestBindingsMenu>(Controller);
        ASSERT_NE(Menu, nullptr);
        Menu->AddToViewport();
        Panel = Cast<UTestMappingPanel>(Menu->GetWidgetFromName(TEXT("KeyboardPanel")));
        ASSERT_NE(Panel, nullptr);
        ASSERT_EQ(Panel->InputBoxes.Num(), 2);
    }
    void TearDown() override
    {
        // The class is static and would otherwise carry over to the next test.
        UTestMappingPanel::BoxClass = nullptr;
        // Away from every widget: the hovered path ends with the test.
        FSlateApplication::Get().ProcessMouseMoveEvent(
            FPointerEvent(FVector2D(-1.0, -1.0), FVector2D(-1.0, -1.0)));
        FOptionPagesTest::TearDown();
    }
    // Gives null when the panel holds plain boxes, so only tests that open mapping boxes may use
    // the result directly.
    UUINavPlayerInputMappingBox* Box(int32 Index) const
    {
        return Cast<UUINavPlayerInputMappingBox>(Panel->InputBoxes[Index]);
    }
    // Lays a row out: its horizontal box from RowX, its first key button from KeyX, both at Y.
    static void LayOut(UUINavInputBox& Row, double RowX, double KeyX, double Y)
    {
        // The row itself gets the same rectangle as its horizontal box, which lets the pointer
        // find the row away from its keys.
        Row.SetCachedGeometry(FGeometry(FVector2D(RowX, Y), FVector2D(900.0, 60.0)));
        Cast<UWidget>(Row.GetWidgetFromName(TEXT("HorizontalBox")))
            ->SetCachedGeometry(FGeometry(FVector2D(RowX, Y), FVector2D(900.0, 60.0)));
        Row.InputButtons[0]->SetCachedGeometry(FGeometry(FVector2D(KeyX, Y), FVector2D(120.0, 60.0)));
        // The second key starts 150 after the first: with KeyX 700 it lies at 850.
        Row.InputButtons[1]->SetCachedGeometry(FGeometry(FVector2D(KeyX + 150.0, Y), FVector2D(120.0, 60.0)));
    }
    void Tick(int32 Frames = 1)
    {
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            Game.GetLoop().Tick(Frame);
        }
    }

    UTestBindingsMenu* Menu = nullptr;
    UTestMappingPanel* Panel = nullptr;
};
} // namespace

TEST_F(InputMappingTest, BeforeLayoutTheAlignmentIsRetriedEachFrameThenTheSelectorTakesTheRowsStart)
{
    Open(UTestMappingBox::StaticClass());
    EXPECT_EQ(Box(0)->GetOwnerNavWidget(), Menu);
    EXPECT_EQ(Box(1)->GetOwnerNavWidget(), Menu);
    EXPECT_FLOAT_EQ(Panel->DelayUpdateSelectorOffsetTime, 0.1f);
    EXPECT_FLOAT_EQ(Box(0)->PaddingScale, 0.05f);
    // Five frames make 0.25 seconds, well past the delay of 0.1, so it is the missing layout and
    // not the delay that holds the alignment back.
    Tick(5);
    EXPECT_FALSE(Panel->IsSelectorOffsetUpdated());
    EXPECT_EQ(Menu->GetSelectorComponent(), nullptr);

    LayOut(*Box(0), 300.0, 700.0, 200.0);
    Tick();
    EXPECT_TRUE(Panel->IsSelectorOffsetUpdated());
    // The offset leads from the first key back to the row's start: 300 - 700 = -400. The selector
    // belongs to the key at X 700, so the offset brings it to 300, at mid-height 230.
    EXPECT_EQ(Menu->SelectorOffset, FVector2D(300.0 - 700.0, 0.0));
    EXPECT_EQ(Menu->GetSelectorComponent(), Box(0)->InputButtons[0]);
    EXPECT_EQ(Menu->GetSelectorLocation(), FVector2D(300.0, 230.0));
    EXPECT_EQ(Menu->TheSelector->RenderTransform.Translation, FVector2D(300.0, 230.0));
}

TEST_F(InputMappingTest, AResizeWhileThePanelShowsRealignsTheSelectorAfterTheDelay)
{
    Open(UTestMappingBox::StaticClass());
    LayOut(*Box(0), 300.0, 700.0, 200.0);
    Tick();
    ASSERT_TRUE(Panel->IsSelectorOffsetUpdated());

    // The window's new size moves the row; the selector follows only once the delay has run.
    LayOut(*Box(0), 150.0, 750.0, 100.0);
    UGameViewportSubsystem::Get()->SetViewportSize(FIntPoint(1280, 720));
    // The resize itself marks the alignment as outdated at once, though the offset keeps its old
    // value until the delay is over.
    EXPECT_FALSE(Panel->IsSelectorOffsetUpdated());
    // The first frame brings 0.05 of the 0.1 seconds, so the offset is still -400. The second
    // completes the delay, and the new layout gives 150 - 750 = -600.
    Tick();
    EXPECT_FALSE(Panel->IsSelectorOffsetUpdated());
    EXPECT_EQ(Menu->SelectorOffset, FVector2D(-400.0, 0.0));
    Tick();
    EXPECT_TRUE(Panel->IsSelectorOffsetUpdated());
    EXPECT_EQ(Menu->SelectorOffset, FVector2D(150.0 - 750.0, 0.0));
    EXPECT_EQ(Menu->GetSelectorLocation(), FVector2D(150.0, 130.0));

    // A hidden panel lets a resize go.
    Panel->SetVisibility(ESlateVisibility::Collapsed);
    UGameViewportSubsystem::Get()->SetViewportSize(FIntPoint(1920, 1080));
    // For a shown panel the resize clears this flag at once, as checked above, so a flag that
    // stays set means the resize was ignored.
    EXPECT_TRUE(Panel->IsSelectorOffsetUpdated());
}

TEST_F(InputMappingTest, TheFocusedRowIsAlignedFirstWhenThePanelOpensAgain)
{
    Open(UTestMappingBox::StaticClass());
    LayOut(*Box(0), 300.0, 700.0, 200.0);
    LayOut(*Box(1), 320.0, 620.0, 300.0);
    // The first alignment takes the first row, even though both are laid out.
    Tick();
    ASSERT_EQ(Menu->GetSelectorComponent(), Box(0)->InputButtons[0]);

    ASSERT_TRUE(Menu->NavigateTo(Box(1)->InputButtons[0]));
    // Opening moves the focus to the first row and marks the alignment as outdated, but leaves the
    // work to the next frame.
    Panel->OnOpenInputMappingContainer();
    EXPECT_TRUE(Box(0)->InputButtons[0]->HasKeyboardFocus());
    EXPECT_FALSE(Panel->IsSelectorOffsetUpdated());
    // The focus moves on before that frame, so the alignment must go by the focus at the time it
    // runs: the second row, with 320 - 620 = -300.
    ASSERT_TRUE(Menu->NavigateTo(Box(1)->InputButtons[0]));
    Tick();
    EXPECT_TRUE(Panel->IsSelectorOffsetUpdated());
    EXPECT_EQ(Menu->GetSelectorComponent(), Box(1)->InputButtons[0]);
    EXPECT_EQ(Menu->SelectorOffset, FVector2D(-300.0, 0.0));
}

TEST_F(InputMappingTest, ThePointerAndANavigationArrivingAtARowRealignTheSelector)
{
    Open(UTestMappingBox::StaticClass());
    LayOut(*Box(0), 300.0, 700.0, 200.0);
    LayOut(*Box(1), 320.0, 620.0, 300.0);
    Tick();

    FSlateApplication& Application = FSlateApplication::Get();
    // The point lies in the second row, which covers X 320 to 1220 and Y 300 to 360, but left of
    // its first key at 620. So the row itself has to react, moving selector, current component and
    // focus to its first key.
    Application.ProcessMouseMoveEvent(FPointerEvent(FVector2D(500.0, 320.0), FVector2D(10.0, 10.0)));
    EXPECT_EQ(Menu->GetSelectorComponent(), Box(1)->InputButtons[0]);
    EXPECT_EQ(Menu->SelectorOffset, FVector2D(-300.0, 0.0));
    EXPECT_EQ(Menu->GetCurrentComponent(), Box(1)->InputButtons[0]);
    EXPECT_TRUE(Box(1)->InputButtons[0]->HasKeyboardFocus());

    // Up from the second row arrives at the second key of the first row, but the selector is still
    // tied to the first key, since it marks the whole row: 300 - 700 = -400.
    Menu->NavigateInDirection(EUINavigation::Up);
    EXPECT_EQ(Menu->GetCurrentComponent(), Box(0)->InputButtons[1]);
    EXPECT_EQ(Menu->GetSelectorComponent(), Box(0)->InputButtons[0]);
    EXPECT_EQ(Menu->SelectorOffset, FVector2D(-400.0, 0.0));
}

TEST_F(InputMappingTest, APanelOfPlainBoxesKeepsTryingAndNeverAligns)
{
    Open(UTestPlainBox::StaticClass());
    // The row is laid out, so a missing geometry cannot be the reason that it never aligns.
    LayOut(*Panel->InputBoxes[0], 300.0, 700.0, 200.0);
    // Each way to an alignment gets its chance: the retry per frame, a resize followed by 0.2
    // seconds, twice the delay, and a new opening with one more frame.
    Tick(4);
    UGameViewportSubsystem::Get()->SetViewportSize(FIntPoint(1280, 720));
    Tick(4);
    Panel->OnOpenInputMappingContainer();
    Tick();
    EXPECT_FALSE(Panel->IsSelectorOffsetUpdated());
    EXPECT_EQ(Menu->GetSelectorComponent(), nullptr);
    EXPECT_EQ(Menu->SelectorOffset, FVector2D::ZeroVector);
}

TEST_F(InputMappingTest, ARowWithoutItsMenuOrAShownKeyButtonDoesNotAlign)
{
    Open(UTestMappingBox::StaticClass());
    UUINavPlayerInputMappingBox* Row = Box(0);
    LayOut(*Row, 300.0, 700.0, 200.0);
    // With both keys collapsed the row has no component to tie the selector to, so the update
    // reports failure even though the layout is known.
    for (UUINavComponent* Key : Row->InputButtons)
    {
        Key->SetVisibility(ESlateVisibility::Collapsed);
    }
    EXPECT_FALSE(Row->UpdateSelectorOffset());
    // Showing only the second key makes it the reference. It starts at 700 + 150 = 850, so the
    // offset to the row's start is 300 - 850 = -550.
    Row->InputButtons[1]->SetVisibility(ESlateVisibility::Visible);
    EXPECT_TRUE(Row->UpdateSelectorOffset());
    EXPECT_EQ(Menu->GetSelectorComponent(), Row->InputButtons[1]);
    EXPECT_EQ(Menu->SelectorOffset, FVector2D(300.0 - 850.0, 0.0));

    // Layout and a shown key are still there, so this failure is due to the missing menu alone,
    // whose selector the row would have to move.
    Row->SetOwnerNavWidget(nullptr);
    EXPECT_FALSE(Row->UpdateSelectorOffset());
}
