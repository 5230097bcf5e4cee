// The tutorial tip widgets: showing and hiding with their animations, the pause that hides a
// showing tip in place, the input-type switch that rebuilds a tool tip's texts, the action-list
// tip's lines with their delays, and the check line that ticks and unticks itself.
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"

#include "../../../GameCore/GameCoreTestSupport.h"
#include "../ControllerPlayerBaseTestSupport.h"
#include "Blueprint/WidgetTree.h"
#include "Components/RichTextBlock.h"
#include "Components/WrapBox.h"
#include "Engine/World.h"
#include "Feature/GameCore/TutorialCheckActionBase.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTip.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialCheckActionElement.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialToolTip.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Writes to the one event log of the test scope that Events() returns. The tests compare that list
// whole and in order, so an extra event from any of these classes breaks them.
void Log(const FString& Event)
{
    FTestScope::Get().Events().Add(Event);
}

// A line without a text block gives "?", so a missing block shows up as a readable mismatch in the
// event instead of a null access.
FString TextOf(const UWidgetTutorialActionTipElement& Line)
{
    return Line.TipText ? Line.TipText->GetText().ToString() : FString(TEXT("?"));
}

// Passes while bPass is set.
class UTestTipCheck : public UTutorialCheckActionBase
{
    DECLARE_CLASS(UTestTipCheck, UTutorialCheckActionBase)
public:
    // Starts out failing. Tests flip it between ticks, and a watching line sees the new value at
    // its next tick.
    bool bPass = false;
    bool IsCheckPassed() const override { return bPass; }
};

// A plain line that logs when it is told to come in: "Line <text> after <delay>".
class URecordingTipLine : public UWidgetTutorialActionTipElement
{
    DECLARE_CLASS(URecordingTipLine, UWidgetTutorialActionTipElement)
protected:
    // Builds only a text block, under the same name as the TipText member that TextOf reads for
    // the event.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget =
            Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), TEXT("TipText"));
    }
    // The text is read at the moment of the call, so the expected events hold only if the line got
    // its text before it was told to come in. Two decimals keep a delay of 0.25 exact in the
    // event.
    void OnShowAnimation_Implementation(float DelayTime) override
    {
        Log(FString::Printf(TEXT("Line %s after %.2f"), *TextOf(*this), DelayTime));
    }
};

// A check line that logs its coming in ("Check <text> after <delay>"), its tick and its untick.
class URecordingCheckLine : public UWidgetTutorialCheckActionElement
{
    DECLARE_CLASS(URecordingCheckLine, UWidgetTutorialCheckActionElement)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget =
            Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), TEXT("TipText"));
    }
    void OnShowAnimation_Implementation(float DelayTime) override
    {
        Log(FString::Printf(TEXT("Check %s after %.2f"), *TextOf(*this), DelayTime));
    }
    // Neither event names its line, so a test with several lines on screen also has to look at
    // each line's bIsChecked.
    void OnExecuteAction_Implementation() override { Log(TEXT("Ticked")); }
    void OnReset_Implementation() override { Log(TEXT("Unticked")); }
};

// An action-list tip whose content gives its show event a body of its own.
class UContentShowActionTip : public UWidgetTutorialActionTip
{
    DECLARE_CLASS(UContentShowActionTip, UWidgetTutorialActionTip)
protected:
    // Does not call the parent's body, so whatever the tip does by itself on showing is left out.
    // The last test rests on that.
    void OnEventShowWidget_Implementation() override { Log(TEXT("Content show")); }
};

class WidgetTutorialTipTest : public ::testing::Test
{
protected:
    // A fatal assertion here keeps GoogleTest from running the test body, so the tests use
    // Controller without a null check.
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        // Comes last, so events logged while the game started do not end up in the lists that the
        // tests compare.
        FTestScope::Get().Events().Reset();
    }
    // Collapses the widget before it goes on screen, so each tip starts out hidden. A test that
    // drives a bare line without a tip has to make it visible itself.
    template <class T> T* MakeOnScreen()
    {
        T* Widget = CreateWidget<T>(Runs.World(), T::StaticClass());
        Widget->SetVisibility(ESlateVisibility::Collapsed);
        Widget->AddToViewport(5);
        return Widget;
    }
    // Seconds is the length of one tick, not the total: Tick(0.5, 3) runs three ticks and moves
    // the game on by 1.5 seconds.
    void Tick(double Seconds, int32 Times = 1)
    {
        for (int32 Index = 0; Index < Times; ++Index)
        {
            Runs.GetLoop().Tick(Seconds);
        }
    }
    // Returns a copy, so a later Reset of the log does not change a list already taken.
    TArray<FString> Events() const { return FTestScope::Get().Events().Events; }

    FGameRuns Runs;
    // Set by SetUp from the world that Runs started; a plain pointer that owns nothing.
    AControllerPlayerBase* Controller = nullptr;
};

// Check decides which kind of line an action tip makes from the entry: null gives a plain line,
// anything else a check line. Cooldown matters only to the latter.
TutorialActionData Action(const TCHAR* Text, UTutorialCheckActionBase* Check = nullptr, float Cooldown = 0.0f)
{
    TutorialActionData Entry;
    Entry.Text = FText::FromString(Text);
    Entry.ActionType = Check;
    Entry.CooldownCheckTime = Cooldown;
    return Entry;
}
} // namespace

IMPLEMENT_CLASS(UTestTipCheck, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URecordingTipLine, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(URecordingCheckLine, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UContentShowActionTip, "/Script/ProductionTests") {}

TEST_F(WidgetTutorialTipTest, ShowAndHideAreIdempotentAndTheAnimationsDriveTheVisibility)
{
    URecordingTutorialTip* Tip = MakeOnScreen<URecordingTutorialTip>();
    const FString Name = Tip->GetName();
    Tip->HideWidget();
    EXPECT_TRUE(Events().IsEmpty()) << "hiding a hidden tip does nothing";
    Tip->ShowWidget();
    Tip->ShowWidget();
    EXPECT_EQ(Events(), TArray<FString>({FString::Printf(TEXT("Tip:%s Show"), *Name)}));
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::HitTestInvisible) << "from the show animation's start";

    Tip->HideWidget();
    Tick(0.1);
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::HitTestInvisible) << "the hide animation plays";
    // Comes 0.1 seconds into the hide animation. The 0.3 seconds that follow carry past that
    // animation's end, as the same wait is enough to collapse the tip further down.
    Tip->ShowWidget();
    Tick(0.3);
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::HitTestInvisible)
        << "shown again during the hide animation: its end leaves the tip alone";
    Tip->HideWidget();
    Tick(0.3);
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::Collapsed);
    // Show, hide, show, hide. The hide of the collapsed tip and the repeated show at the start add
    // nothing.
    EXPECT_EQ(FTestScope::Get().Events().Filter(TEXT("Tip:")).Num(), 4);
}

TEST_F(WidgetTutorialTipTest, APauseHidesAShowingTipInPlaceAndATipThatFinishedHidingStaysCollapsed)
{
    URecordingTutorialTip* Showing = MakeOnScreen<URecordingTutorialTip>();
    URecordingTutorialTip* Gone = MakeOnScreen<URecordingTutorialTip>();
    Showing->ShowWidget();
    Gone->ShowWidget();
    // Hides this tip completely before the pause, so the pause meets one showing and one collapsed
    // tip.
    Gone->HideWidget();
    Tick(0.3);
    ASSERT_EQ(Gone->GetVisibility(), ESlateVisibility::Collapsed);

    Controller->GamePausedDelegate.Broadcast(true);
    EXPECT_EQ(Showing->GetVisibility(), ESlateVisibility::Hidden);
    EXPECT_EQ(Gone->GetVisibility(), ESlateVisibility::Collapsed);
    // The end of the pause must bring back only what the pause itself hid. Making every tip
    // visible again would revive the collapsed one.
    Controller->GamePausedDelegate.Broadcast(false);
    EXPECT_EQ(Showing->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Gone->GetVisibility(), ESlateVisibility::Collapsed);

    Showing->RemoveFromParent();
    Controller->GamePausedDelegate.Broadcast(true);
    EXPECT_NE(Showing->GetVisibility(), ESlateVisibility::Hidden) << "off screen it listens to nothing";
}

TEST_F(WidgetTutorialTipTest, AnInputTypeSwitchRebuildsTheToolTipsTextsAndTellsTheLayout)
{
    URecordingTutorialTip* Tip = MakeOnScreen<URecordingTutorialTip>();
    TutorialTextData Text;
    Text.TutorialTitle = FText::FromString(TEXT("Dodge"));
    Text.TutorialText = FText::FromString(TEXT("Press <Key>Dodge</> to roll"));
    // Neither text block may pick this entry up; the comparisons below match their whole texts.
    Text.TutorialActionData = {Action(TEXT("Not a tool tip's"))};
    Tip->ShowWidget();
    Tip->SetTutorialContext(Text);
    EXPECT_EQ(Tip->HeaderText->GetText().ToString(), TEXT("Dodge"));
    EXPECT_EQ(Tip->TutorialContentRichTextBlock->GetText().ToString(), TEXT("Press <Key>Dodge</> to roll"));
    // Taken after the context is set, so the checks below measure only what the switch adds,
    // whatever number of refreshes came before.
    const int32 HeaderRefreshes = Tip->HeaderText->GetLayoutRefreshCount();
    const int32 ContentRefreshes = Tip->TutorialContentRichTextBlock->GetLayoutRefreshCount();
    FTestScope::Get().Events().Reset();

    // No text is set again here. Exactly one more refresh per block also shows that a single
    // switch is not handled twice.
    Runs.GameInstance()->BroadcastInputTypeUpdated(EPlayerInputType::Gamepad);
    EXPECT_EQ(Tip->HeaderText->GetLayoutRefreshCount(), HeaderRefreshes + 1);
    EXPECT_EQ(Tip->TutorialContentRichTextBlock->GetLayoutRefreshCount(), ContentRefreshes + 1);
    EXPECT_EQ(Events(), TArray<FString>({FString::Printf(TEXT("Tip:%s LayoutUpdate"), *Tip->GetName())}));
}

TEST_F(WidgetTutorialTipTest, ActionLinesComeInOneAfterAnotherAndSkippedEntriesTakeNoDelay)
{
    URecordingActionTip* Tip = MakeOnScreen<URecordingActionTip>();
    // The line classes and the delay have to be in place before SetTutorialContext, which makes
    // the lines at once.
    Tip->TipWidget = URecordingTipLine::StaticClass();
    Tip->CheckActionTipWidget = URecordingCheckLine::StaticClass();
    Tip->DelayShowTipTime = 0.25f;
    UTestTipCheck* Check = NewObject<UTestTipCheck>(Tip);
    TutorialTextData Text;
    Text.bIsActionListTutorial = true;
    // The delay counts lines made, not entries. Sprint is the first line and gets 0 x 0.25 = 0.00;
    // the empty entry makes none; Jump, third entry but second line, gets 1 x 0.25 = 0.25 rather
    // than 0.50.
    Text.TutorialActionData = {Action(TEXT("Sprint"), Check), Action(TEXT("")), Action(TEXT("Jump"))};
    Tip->SetTutorialContext(Text);
    EXPECT_EQ(Events(), TArray<FString>({TEXT("Check Sprint after 0.00"), TEXT("Line Jump after 0.25")}));
    ASSERT_EQ(Tip->TipElements.Num(), 2);
    EXPECT_EQ(Tip->TipWrapBox->GetChildrenCount(), 2);
    EXPECT_EQ(Cast<UWidgetTutorialCheckActionElement>(Tip->TipElements[0])->CheckAction.Get(), Check);

    FTestScope::Get().Events().Reset();
    // Guard has no check and so needs the plain class, which is now null. Lock on uses the check
    // class, becomes the first line made and comes in after 0.00.
    Tip->TipWidget = nullptr;
    Text.TutorialActionData = {Action(TEXT("Guard")), Action(TEXT("Lock on"), Check)};
    Tip->SetTutorialContext(Text);
    EXPECT_EQ(Events(), TArray<FString>({TEXT("Check Lock on after 0.00")}))
        << "a line that cannot be made is skipped and takes no delay";
    EXPECT_EQ(Tip->TipElements.Num(), 1) << "the lines of the last context are gone";
    EXPECT_EQ(Tip->TipWrapBox->GetChildrenCount(), 1);
}

TEST_F(WidgetTutorialTipTest, ACheckLineUnticksItsCooldownAfterTheLastPassingCheck)
{
    URecordingCheckLine* Line = MakeOnScreen<URecordingCheckLine>();
    // MakeOnScreen left the line collapsed, and UMG does not tick a collapsed widget, so it could
    // not watch its check.
    Line->SetVisibility(ESlateVisibility::Visible);
    UTestTipCheck* Check = NewObject<UTestTipCheck>(Line);
    // At 0.5 seconds a tick, the cooldown of 2.0 takes four failing ticks in a row.
    Line->SetActionData(Action(TEXT("Sprint"), Check, 2.0f));
    Check->bPass = true;
    Tick(0.5);
    EXPECT_FALSE(Line->bIsChecked) << "not watching yet";
    Line->SetCheckAction(true);

    // Three failing ticks make 1.5 seconds, short of 2.0, so the tick mark stays. The pass in the
    // third row starts the count anew: three more failures reach 1.5 again, and the fourth reaches
    // 2.0 and unticks. Counted from the first pass, the time would have been up by the third row.
    const struct
    {
        bool bPass;
        int32 Ticks;
        bool bChecked;
    } Steps[] = {
        {true, 1, true},  {false, 3, true},  {true, 1, true},
        {false, 3, true}, {false, 1, false}, {false, 2, false},
    };
    for (const auto& Step : Steps)
    {
        Check->bPass = Step.bPass;
        Tick(0.5, Step.Ticks);
        EXPECT_EQ(Line->bIsChecked, Step.bChecked);
    }
    // One entry of each kind also shows that the second pass does not tick a ticked line again,
    // and that further failures do not untick it twice.
    EXPECT_EQ(Events(), TArray<FString>({TEXT("Ticked"), TEXT("Unticked")}))
        << "a pass within the cooldown restarts it";
}

TEST_F(WidgetTutorialTipTest, ACheckLineWithoutCooldownStaysTickedAndOneWithoutACheckNeverTicks)
{
    URecordingCheckLine* Forever = MakeOnScreen<URecordingCheckLine>();
    URecordingCheckLine* Unresolved = MakeOnScreen<URecordingCheckLine>();
    for (URecordingCheckLine* Line : {Forever, Unresolved})
    {
        Line->SetVisibility(ESlateVisibility::Visible);
        // Switched on before the action data is set, the reverse of the cooldown test, so setting
        // the data must not switch the watching off.
        Line->SetCheckAction(true);
    }
    UTestTipCheck* Check = NewObject<UTestTipCheck>(Forever);
    Forever->SetActionData(Action(TEXT("Jump"), Check, 0.0f));
    Unresolved->SetActionData(Action(TEXT("Jump"), nullptr, 2.0f));
    Check->bPass = true;
    Tick(0.5);
    Check->bPass = false;
    // Twenty ticks make 10 seconds of failing, so a cooldown of zero means no unticking rather
    // than unticking at once.
    Tick(0.5, 20);
    EXPECT_TRUE(Forever->bIsChecked);
    EXPECT_FALSE(Unresolved->bIsChecked);
    EXPECT_EQ(Events(), TArray<FString>({TEXT("Ticked")}));
}

TEST_F(WidgetTutorialTipTest, WithoutAContentBodyAnActionTipsShowingActivatesItsCheckLinesUntilItHides)
{
    // The tip's own layout: the wrap box, its animations and its own plain and check lines.
    UWidgetTutorialActionTip* Tip = MakeOnScreen<UWidgetTutorialActionTip>();
    ASSERT_NE(Tip->TipWrapBox, nullptr);
    UTestTipCheck* Check = NewObject<UTestTipCheck>(Tip);
    // The check passes from the start, so whether a line ticks depends only on whether the tip has
    // switched it on.
    Check->bPass = true;
    TutorialTextData Text;
    Text.bIsActionListTutorial = true;
    Text.TutorialActionData = {Action(TEXT("Guard"), Check), Action(TEXT("Strike"))};
    Tip->SetTutorialContext(Text);
    ASSERT_EQ(Tip->TipElements.Num(), 2);
    // Looks the line up afresh on each call, because SetTutorialContext replaces the lines and a
    // stored pointer would still mean the old one.
    const auto Line = [Tip] { return Cast<UWidgetTutorialCheckActionElement>(Tip->TipElements[0]); };
    ASSERT_NE(Line(), nullptr);
    EXPECT_EQ(TextOf(*Line()), TEXT("Guard"));
    EXPECT_EQ(Cast<UWidgetTutorialCheckActionElement>(Tip->TipElements[1]), nullptr) << "a plain line";
    Tick(0.1);
    EXPECT_FALSE(Line()->bIsChecked) << "the lines of a tip not shown do not watch";

    Tip->ShowWidget();
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::HitTestInvisible) << "its own show animation started";
    Tick(0.1);
    EXPECT_TRUE(Line()->bIsChecked);

    // Puts a new, unticked line in place of the ticked one, so a tick after this can come only
    // from the new line watching.
    Tip->SetTutorialContext(Text);
    Tick(0.1);
    EXPECT_TRUE(Line()->bIsChecked) << "the lines of a context set while it shows watch too";

    Tip->HideWidget();
    // Checked before any time passes: the lines go off with the call itself, not at the end of the
    // hide animation.
    EXPECT_FALSE(Line()->bCheckActive) << "hiding switches the lines off";
    Tick(0.3);
    EXPECT_EQ(Tip->GetVisibility(), ESlateVisibility::Collapsed);
    Tip->SetTutorialContext(Text);
    Tick(0.1);
    EXPECT_FALSE(Line()->bIsChecked) << "after its hiding new lines wait for the next showing";
}

TEST_F(WidgetTutorialTipTest, AContentBodyOfTheShowEventLeavesTheCheckLinesToTheContent)
{
    UContentShowActionTip* Tip = MakeOnScreen<UContentShowActionTip>();
    UTestTipCheck* Check = NewObject<UTestTipCheck>(Tip);
    Check->bPass = true;
    TutorialTextData Text;
    Text.bIsActionListTutorial = true;
    Text.TutorialActionData = {Action(TEXT("Guard"), Check)};
    // Shown first and given its context afterwards, the order in which the previous test's tip did
    // switch its new lines on. Here they must stay off in spite of a passing check.
    Tip->ShowWidget();
    Tip->SetTutorialContext(Text);
    Tick(0.1);
    // The lines are of the tip's own classes, which log nothing here, so the flag below is what
    // shows that the check line did not tick.
    EXPECT_EQ(Events(), TArray<FString>({TEXT("Content show")}));
    ASSERT_EQ(Tip->TipElements.Num(), 1);
    EXPECT_FALSE(Cast<UWidgetTutorialCheckActionElement>(Tip->TipElements[0])->bIsChecked);
}
