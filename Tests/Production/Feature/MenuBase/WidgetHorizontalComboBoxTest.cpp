// The left/right value selector: steps clamp at both ends and still report, new texts wait for the
// next refresh, and its border's custom navigation rules step it while the focus stays.
#include "Feature/MenuBase/WidgetHorizontalComboBox.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "GameFramework/PlayerController.h"
#include "UINavComponent.h"
#include "UINavCustomNavigation.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <vector>

// A selector with its four parts, recording each report.
class UTestHorizontalComboBox : public UWidgetHorizontalComboBox
{
    DECLARE_CLASS(UTestHorizontalComboBox, UWidgetHorizontalComboBox)
public:
    std::vector<int32> Reports;
    // Has to be public, as the fixture and the menu test take its address to bind it.
    void HandleSelected(UUserWidget* Widget, int32 Index)
    {
        EXPECT_EQ(Widget, this);
        Reports.push_back(Index);
    }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The border and the text block carry the names of the members the tests read,
        // BorderWidget and DisplayTextBlock.
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Column->AddChild(Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("BorderWidget")));
        Column->AddChild(
            Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("DisplayTextBlock")));
        for (const TCHAR* Name : {TEXT("ChangeLeft"), TEXT("ChangeRight")})
        {
            Column->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), Name));
        }
    }
};
IMPLEMENT_CLASS(UTestHorizontalComboBox, "/Script/ProductionTests")
{
    // AddDynamic finds its handler by name through reflection, so the handler has to be
    // registered, with its parameters in the order of the signature.
    REFLECT_FUNCTION(Class, HandleSelected, {TEXT("Widget"), TEXT("Index")});
}

// A menu holding a selector and one component.
class UTestComboBoxMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestComboBoxMenu, UUINavWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The selector stands between two navigation components, so there is another component to
        // move to when a direction is not taken by the selector.
        UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Column;
        Column->AddChild(
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("First")));
        Column->AddChild(
            Tree.ConstructWidget<UWidget>(UTestHorizontalComboBox::StaticClass(), TEXT("Selector")));
        Column->AddChild(
            Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), TEXT("Second")));
    }
};
IMPLEMENT_CLASS(UTestComboBoxMenu, "/Script/ProductionTests") {}

namespace
{
// An empty list gives an empty array, which the case without texts uses.
TArray<FText> Texts(std::initializer_list<const TCHAR*> Values)
{
    TArray<FText> Result;
    for (const TCHAR* Value : Values)
    {
        Result.Add(FText::FromString(Value));
    }
    return Result;
}

class WidgetHorizontalComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start());
        Controller = Runs.GameInstance()->GetFirstLocalPlayerController();
        ASSERT_NE(Controller, nullptr);
    }
    // The focus is static state of UWidget and would otherwise outlast the test that set it.
    void TearDown() override { UWidget::ClearKeyboardFocus(); }

    UTestHorizontalComboBox* Make(std::initializer_list<const TCHAR*> Values)
    {
        UTestHorizontalComboBox* Box = CreateWidget<UTestHorizontalComboBox>(Controller);
        // Bound before the texts are set, so a report made by SetComboBoxTexts would be recorded
        // too. The box is not added to the viewport here; a test that needs construction does that
        // itself.
        Box->OnDropboxSelected.AddDynamic(Box, &UTestHorizontalComboBox::HandleSelected);
        Box->SetComboBoxTexts(Texts(Values));
        return Box;
    }
    static FString Shown(const UTestHorizontalComboBox* Box)
    {
        // Reads the text block rather than the list of texts, so a display that lags behind the
        // list can be seen.
        return Box->DisplayTextBlock->GetText().ToString();
    }

    FGameRuns Runs;
    APlayerController* Controller = nullptr;
};

TEST_F(WidgetHorizontalComboBoxTest, StepsClampAtBothEndsAndReportEachRefresh)
{
    struct FCase
    {
        const char* Name;
        int32 Start;
        bool bRight;
        int32 Expected;
    };
    // With three texts the last index is 2. A step left from 0 or right from 2 stays where it is,
    // yet still has to report that index once.
    const FCase Cases[] = {
        {"left at the first", 0, false, 0},
        {"right at the last", 2, true, 2},
        {"left in the middle", 1, false, 0},
        {"right in the middle", 1, true, 2},
    };
    for (const FCase& Case : Cases)
    {
        UTestHorizontalComboBox* Box = Make({TEXT("Low"), TEXT("Mid"), TEXT("High")});
        Box->SetSelectedIndex(Case.Start);
        // SetSelectedIndex reports as well, so only the step's own report is left to compare.
        Box->Reports.clear();
        Case.bRight ? Box->OnClickChangeRight() : Box->OnClickChangeLeft();
        EXPECT_EQ(Box->GetSelectedIndex(), Case.Expected) << Case.Name;
        EXPECT_EQ(Box->Reports, std::vector<int32>{Case.Expected}) << Case.Name << ": reported again";
        EXPECT_EQ(Shown(Box), Box->DisplayingText[Case.Expected].ToString()) << Case.Name;
    }
}

TEST_F(WidgetHorizontalComboBoxTest, SettingTheIndexClampsAndNewTextsWaitForTheNextRefresh)
{
    UTestHorizontalComboBox* Box = Make({TEXT("A"), TEXT("B"), TEXT("C")});
    // Three texts allow 0 to 2, so 7 becomes 2 and -3 becomes 0.
    Box->SetSelectedIndex(7);
    EXPECT_EQ(Box->GetSelectedIndex(), 2);
    Box->SetSelectedIndex(-3);
    EXPECT_EQ(Box->GetSelectedIndex(), 0);
    // Puts C on display at index 2, a position the single new text below no longer has.
    Box->SetSelectedIndex(2);
    Box->Reports.clear();

    Box->SetComboBoxTexts(Texts({TEXT("X")}));
    EXPECT_EQ(Shown(Box), TEXT("C")) << "new texts do not refresh";
    EXPECT_TRUE(Box->Reports.empty());
    Box->AddToViewport();
    EXPECT_EQ(Shown(Box), TEXT("C")) << "an index past the texts shows nothing new at construction";
    EXPECT_TRUE(Box->Reports.empty());
    // The request for 2 is now clamped against one text, giving index 0, the text X and one
    // report.
    Box->SetSelectedIndex(2);
    EXPECT_EQ(Shown(Box), TEXT("X"));
    EXPECT_EQ(Box->Reports, std::vector<int32>{0});

    UTestHorizontalComboBox* Empty = Make({});
    // Without texts there is no index to clamp to, so neither setting nor stepping changes the
    // index or reports.
    Empty->SetSelectedIndex(1);
    Empty->OnClickChangeRight();
    EXPECT_EQ(Empty->GetSelectedIndex(), 0) << "no texts: nothing changes";
    EXPECT_TRUE(Empty->Reports.empty());
}

TEST_F(WidgetHorizontalComboBoxTest, LeftAndRightOnTheFocusedBorderStepWhileTheFocusStays)
{
    UTestComboBoxMenu* Menu = CreateWidget<UTestComboBoxMenu>(Controller);
    Menu->AddToViewport();
    UTestHorizontalComboBox* Box =
        Cast<UTestHorizontalComboBox>(Menu->WidgetTree->FindWidget(TEXT("Selector")));
    ASSERT_NE(Box, nullptr);
    Box->SetComboBoxTexts(Texts({TEXT("Off"), TEXT("On")}));
    // The menu's tree built this selector, not Make, so the handler is bound here.
    Box->OnDropboxSelected.AddDynamic(Box, &UTestHorizontalComboBox::HandleSelected);
    // Checks one direction with a custom rule and one without; the steps further down depend on
    // that difference.
    EXPECT_TRUE(FUINavCustomNavigation::HasNavigationRuleCustom(Box->BorderWidget, EUINavigation::Left));
    EXPECT_FALSE(FUINavCustomNavigation::HasNavigationRuleCustom(Box->BorderWidget, EUINavigation::Up));
    Box->BorderWidget->SetUserFocus(Controller);
    // Read after the focus moved to the border, so the comparisons below see only what the
    // navigation calls change.
    UUINavComponent* Current = Menu->GetCurrentComponent();

    // Right takes the index from 0 to 1 and Left takes it back to 0, which gives the reports 1 and
    // 0 in that order.
    Menu->NavigateInDirection(EUINavigation::Right);
    EXPECT_EQ(Box->GetSelectedIndex(), 1);
    EXPECT_TRUE(Box->BorderWidget->HasUserFocus(Controller)) << "the focus stays on the border";
    EXPECT_EQ(Menu->GetCurrentComponent(), Current) << "no component is navigated to";
    Menu->NavigateInDirection(EUINavigation::Left);
    EXPECT_EQ(Box->GetSelectedIndex(), 0);
    EXPECT_EQ(Box->Reports, (std::vector<int32>{1, 0}));

    Menu->NavigateInDirection(EUINavigation::Down);
    EXPECT_NE(Menu->GetCurrentComponent(), Current) << "other directions navigate as usual";
}
} // namespace
