// The controller's tutorial tip slots: which requests are dropped, the first request shown once the
// slot's widget class has loaded, the level record and the single save of save-after, the tip's
// time (standing still while all widgets are hidden), what an expired tip records, closing by flag
// and the regular tip making room for a one-time event tip.
#include "Feature/Player/Controller/TutorialTripComponent.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "ControllerPlayerBaseTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The game's game instance that counts its saves of all game data.
class UTipSaveRecorder : public UProductionGameInstance
{
    DECLARE_CLASS(UTipSaveRecorder, UProductionGameInstance)
public:
    bool SaveAllGameData(bool bIsOverrideSave, bool bSavePlayedTime) override
    {
        // Counted before the base class does its work, so a save that fails counts as well.
        ++Saves;
        return Super::SaveAllGameData(bIsOverrideSave, bSavePlayedTime);
    }
    int32 Saves = 0;
};

// The flag doubles as the title, so a test can tell from the widget's text which request it shows.
// A duration of 0 means the tip stays until it is closed, and the fields not set here keep their
// defaults.
TutorialTipRequest Tip(const TCHAR* Flag, float Duration = 0.0f)
{
    TutorialTipRequest Request;
    Request.TutorialFlag = FName(Flag);
    Request.TextData.TutorialTitle = FText::FromString(Flag);
    Request.Duration = Duration;
    return Request;
}

class TutorialTripComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game is started with the recording class as its game instance, which is what makes
        // the cast below succeed.
        ASSERT_TRUE(Runs.Start(UTipSaveRecorder::StaticClass(), GameCoreTestMaps::Play));
        Game = Cast<UTipSaveRecorder>(Runs.GameInstance());
        ASSERT_NE(Game, nullptr);
        // Tutorials are switched on for every test, because a request is otherwise dropped unless
        // it ignores the setting.
        Game->SetIsDisplayTutorial(true);
        Save = NewObject<UMainSaveGame>(Game);
        // The test keeps its own pointer to the save, so it can read the recorded tutorial flags
        // directly.
        Game->CurrentSaveGameData = Save;
        Controller = Runs.World()->SpawnActor<AFilledTestController>();
        ASSERT_NE(Controller, nullptr);
        Tips = Controller->TutorialTipComponent;
        // Emptied last, so that the event log holds nothing from the game's start or the
        // controller's creation.
        FTestScope::Get().Events().Reset();
    }

    // Requests and lets the slot's widget class load (one frame).
    void Request(ETutorialTipKind Kind, const TutorialTipRequest& Request)
    {
        Tips->RequestTutorialTip(Kind, Request);
        Runs.GetLoop().TickFrames(1);
    }
    // The slot's flag counts only while a widget is showing; a slot with no tip on screen gives
    // NAME_None whatever flag it holds.
    FName Shown(ETutorialTipKind Kind) const
    {
        return Tips->GetShowingTipWidget(Kind) ? Tips->GetSlot(Kind).CurrentFlag : NAME_None;
    }

    FGameRuns Runs;
    UTipSaveRecorder* Game = nullptr;
    UMainSaveGame* Save = nullptr;
    AFilledTestController* Controller = nullptr;
    UTutorialTripComponent* Tips = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UTipSaveRecorder, "/Script/ProductionTests") {}

TEST_F(TutorialTripComponentTest, ARequestIsDroppedWhenTutorialsAreOffOrTheLevelHasSeenItsFlag)
{
    struct Case
    {
        const TCHAR* Name;
        bool bDisplayTutorial;
        bool bIgnoreSetting;
        bool bCheckBefore;
        bool bShown;
    };
    // All four cases ask for a flag the level already holds. The first is stopped by the setting
    // and the third by the check; the second overrides the setting, and the fourth never asks
    // about the level, so both are shown.
    const Case Cases[] = {
        {TEXT("tutorials off"), false, false, false, false},
        {TEXT("tutorials off, setting ignored"), false, true, false, true},
        {TEXT("check-before, flag in the level"), true, false, true, false},
        {TEXT("flag in the level, no check"), true, false, false, true},
    };
    Game->AddObjectToCurrentLevelProgressionSaveData(TEXT("Tip_Seen"));
    for (const Case& Each : Cases)
    {
        Game->SetIsDisplayTutorial(Each.bDisplayTutorial);
        TutorialTipRequest Seen = Tip(TEXT("Tip_Seen"));
        Seen.bIgnoreTutorialSetting = Each.bIgnoreSetting;
        Seen.bShouldCheckBeforeTriggered = Each.bCheckBefore;
        Request(ETutorialTipKind::Regular, Seen);
        EXPECT_EQ(Shown(ETutorialTipKind::Regular), Each.bShown ? FName(TEXT("Tip_Seen")) : NAME_None)
            << Each.Name;
        // Shown or dropped, a request must not stay pending, or it would block the slot for the
        // next case.
        EXPECT_FALSE(Tips->RegularSlot.bHasPending) << Each.Name;
        // Closing by force needs no matching flag, so one call fits the shown and the dropped
        // cases. Without it a tip left open would make the next request fail for the wrong reason,
        // as a slot holds one tip.
        Tips->CloseTutorialPopup(ETutorialTipKind::Regular, NAME_None, false, true);
    }
}

TEST_F(TutorialTripComponentTest, TheFirstRequestShowsOnceItsClassHasLoadedAndOneMadeMeanwhileIsDropped)
{
    // Called directly and not through the Request helper, whose extra frame would finish the load
    // before the pending state could be seen.
    Tips->RequestTutorialTip(ETutorialTipKind::Regular, Tip(TEXT("Tip_Dodge")));
    EXPECT_TRUE(Tips->RegularSlot.bHasPending);
    EXPECT_TRUE(Tips->RegularSlot.bIsLoading);
    EXPECT_EQ(Controller->GetOneTimeEventTipFlag(), NAME_None) << "another slot";
    Tips->RequestTutorialTip(ETutorialTipKind::Regular, Tip(TEXT("Tip_Guard")));
    // The second request came while the class was loading and is dropped, so the first one is
    // neither replaced nor followed by it.
    EXPECT_EQ(Tips->RegularSlot.PendingRequest.TutorialFlag, FName(TEXT("Tip_Dodge")));
    Runs.GetLoop().TickFrames(1);

    UWidgetTutorialTip* Widget = Tips->GetShowingTipWidget(ETutorialTipKind::Regular);
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), FName(TEXT("Tip_Dodge")));
    EXPECT_EQ(Widget->TutorialFlag, FName(TEXT("Tip_Dodge")));
    EXPECT_EQ(Cast<UWidgetTutorialToolTip>(Widget)->TipTitle.ToString(), TEXT("Tip_Dodge"));
    EXPECT_EQ(Runs.GameInstance()->GetSubsystem<UGameViewportSubsystem>()->GetWidgetZOrder(Widget),
              UTutorialTripComponent::TipWidgetZOrder);
    EXPECT_FALSE(Tips->RegularSlot.bHasPending);

    // The slot is no longer loading but is taken by a shown tip, which is the other reason to drop
    // a request.
    Tips->RequestTutorialTip(ETutorialTipKind::Regular, Tip(TEXT("Tip_Guard")));
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), FName(TEXT("Tip_Dodge"))) << "one tip per slot, no queue";
}

TEST_F(TutorialTripComponentTest, AMissingOrWrongTipClassDropsThePendingRequest)
{
    // Three ways for the class to be unusable: no path at all, a class that exists but is no
    // tutorial tip, and a path that leads to nothing.
    const FSoftObjectPath Classes[] = {FSoftObjectPath(),
                                       FSoftObjectPath(UUnrelatedTestWidget::StaticClass()),
                                       FSoftObjectPath(TEXT("/Game/Missing/WBP_Tip.WBP_Tip_C"))};
    for (const FSoftObjectPath& Class : Classes)
    {
        Tips->WidgetTutorialTipClass = TSoftClassPtr<UWidgetTutorialTip>(Class);
        // The same slot is used each time, so every failure has to leave it free; one still marked
        // as loading would drop the next request before its class was tried.
        Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Dodge")));
        EXPECT_FALSE(Tips->RegularSlot.bHasPending) << *Class.ToString();
        EXPECT_FALSE(Tips->RegularSlot.bIsLoading) << *Class.ToString();
        EXPECT_EQ(Tips->RegularSlot.Widget, nullptr) << *Class.ToString();
    }
    // This class is a real tip and is accepted elsewhere, but it is of the wrong kind for the
    // action-list slot.
    Tips->WidgetActionListTutorialTipClass = URecordingTutorialTip::StaticClass();
    Request(ETutorialTipKind::ActionList, Tip(TEXT("Tip_Lines")));
    EXPECT_EQ(Tips->ActionListSlot.Widget, nullptr) << "a tool tip is no action-list tip";
}

TEST_F(TutorialTripComponentTest, SaveAfterRecordsTheFlagInTheLevelAndSavesOnlyTheFirstTime)
{
    TutorialTipRequest Once = Tip(TEXT("Tip_Jump"));
    // Only save-after is set. Check-before stays off, so the level record decides whether to save,
    // not whether to show.
    Once.bShouldSaveAfterTriggered = true;
    Request(ETutorialTipKind::Regular, Once);
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), FName(TEXT("Tip_Jump")));
    EXPECT_TRUE(Game->HasObjectInCurrentLevelProgressionSaveData(TEXT("Tip_Jump")));
    EXPECT_EQ(Game->Saves, 1);

    // Closed without saving, only to free the slot for the same request.
    Tips->CloseTutorialPopup(ETutorialTipKind::Regular, TEXT("Tip_Jump"), false, false);
    Request(ETutorialTipKind::Regular, Once);
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), FName(TEXT("Tip_Jump"))) << "no check-before: shown again";
    EXPECT_EQ(Game->Saves, 1) << "already in the level";
}

TEST_F(TutorialTripComponentTest, ATipsTimeStandsStillWhileAllWidgetsAreHidden)
{
    // The tip has 5 s. It runs 2.0 s, is hidden for 2.0 s and runs 2.8 s more, so 4.8 s have
    // counted although 6.8 s have passed; had the hidden time counted, it would be gone. Another
    // 0.4 s makes 5.2 s and ends it. The margin of 0.2 s on both sides leaves room for the length
    // of a frame.
    Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Dodge"), 5.0f));
    UWidgetTutorialTip* Widget = Tips->GetShowingTipWidget(ETutorialTipKind::Regular);
    ASSERT_NE(Widget, nullptr);
    Runs.GetLoop().AdvanceSeconds(2.0);
    // Hiding is tied to the object that asked for it, so the same object is passed again to end
    // it.
    UObject* Requester = NewObject<UUnrelatedTestWidget>();
    Controller->EnableHideAllWidget(Requester);
    Runs.GetLoop().AdvanceSeconds(2.0);
    Controller->DisableHideAllWidget(Requester);
    Runs.GetLoop().AdvanceSeconds(2.8);
    EXPECT_TRUE(Widget->IsShowing()) << "4.8 s unhidden";
    Runs.GetLoop().AdvanceSeconds(0.4);
    EXPECT_FALSE(Widget->IsShowing()) << "5.2 s unhidden";
    EXPECT_EQ(Tips->RegularSlot.CurrentFlag, NAME_None);

    // The expired tip has freed its slot, so a new request is accepted without any closing call.
    Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Guard")));
    Runs.GetLoop().AdvanceSeconds(30.0);
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), FName(TEXT("Tip_Guard"))) << "no duration: until closed";
}

TEST_F(TutorialTripComponentTest, AnExpiredOneTimeEventTipRecordsItsFlagAndTheOtherKindsDoNot)
{
    struct Case
    {
        ETutorialTipKind Kind;
        const TCHAR* Flag;
        bool bRecorded;
    };
    // Each kind has its own slot and each case its own flag, so no case can pass because of what
    // another one recorded.
    const Case Cases[] = {
        {ETutorialTipKind::Regular, TEXT("Tip_Regular"), false},
        {ETutorialTipKind::OneTimeEvent, TEXT("Tip_OneTime"), true},
        {ETutorialTipKind::ActionList, TEXT("Tip_Lines"), false},
    };
    for (const Case& Each : Cases)
    {
        Request(Each.Kind, Tip(Each.Flag, 1.0f));
        ASSERT_EQ(Shown(Each.Kind), FName(Each.Flag));
        // 1.2 s is past the tip's duration of 1 s, and nothing closes it explicitly, so what gets
        // recorded comes from the expiry alone.
        Runs.GetLoop().AdvanceSeconds(1.2);
        EXPECT_EQ(Shown(Each.Kind), NAME_None) << Each.Flag;
        EXPECT_EQ(Save->HasTutorialFlag(FName(Each.Flag)), Each.bRecorded) << Each.Flag;
    }
}

TEST_F(TutorialTripComponentTest, AClosingNeedsTheSlotsFlagUnlessForcedAndSavesOnlyATipThatWasShown)
{
    Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Dodge")));
    // The third argument asks to save the flag and the fourth forces the closing. Here the flag
    // belongs to another tip and nothing is forced, so the call has no effect.
    Tips->CloseTutorialPopup(ETutorialTipKind::Regular, TEXT("Tip_Guard"), true, false);
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), FName(TEXT("Tip_Dodge"))) << "another flag";
    // Forcing closes the tip in spite of the wrong flag, but records neither the flag passed in
    // nor that of the tip that was open.
    Tips->CloseTutorialPopup(ETutorialTipKind::Regular, TEXT("Tip_Guard"), true, true);
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), NAME_None) << "forced";
    EXPECT_FALSE(Save->HasTutorialFlag(TEXT("Tip_Guard"))) << "not the tip shown";
    EXPECT_FALSE(Save->HasTutorialFlag(TEXT("Tip_Dodge")));

    // Shown while all widgets were hidden: closed with save, it records nothing.
    UObject* Requester = NewObject<UUnrelatedTestWidget>();
    Controller->EnableHideAllWidget(Requester);
    Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Hidden")));
    UWidgetTutorialTip* Widget = Tips->GetShowingTipWidget(ETutorialTipKind::Regular);
    ASSERT_NE(Widget, nullptr);
    // The slot counts the tip as showing although its widget is hidden, so the closing below does
    // find it; it just has nothing the player saw to record.
    EXPECT_EQ(Widget->GetVisibility(), ESlateVisibility::Hidden);
    Tips->CloseTutorialPopup(ETutorialTipKind::Regular, TEXT("Tip_Hidden"), true, false);
    EXPECT_FALSE(Save->HasTutorialFlag(TEXT("Tip_Hidden")));
    // The widgets must be visible again before the last part, which needs a tip that is really
    // seen.
    Controller->DisableHideAllWidget(Requester);

    // The same save request now meets every condition: matching flag, visible tip. That it records
    // Tip_Dodge shows that the missing flags above were refused and that saving does work.
    Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Dodge")));
    Tips->CloseTutorialPopup(ETutorialTipKind::Regular, TEXT("Tip_Dodge"), true, false);
    EXPECT_TRUE(Save->HasTutorialFlag(TEXT("Tip_Dodge")));
}

TEST_F(TutorialTripComponentTest, TheRegularTipMovesUpBesideAOneTimeEventTipAndDownWhenItCloses)
{
    Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Dodge")));
    Request(ETutorialTipKind::ActionList, Tip(TEXT("Tip_Lines")));
    // The name is taken while the first regular tip is open and used for the whole sequence. The
    // last MoveUp is expected under it too, so the test counts on the slot's widget keeping its
    // name when the tip is opened again.
    const FString Regular = Tips->RegularSlot.Widget->GetName();
    Request(ETutorialTipKind::OneTimeEvent, Tip(TEXT("Tip_Drain")));
    Tips->CloseTutorialPopup(ETutorialTipKind::OneTimeEvent, TEXT("Tip_Drain"), false, false);
    Tips->CloseTutorialPopup(ETutorialTipKind::Regular, TEXT("Tip_Dodge"), false, false);
    // The one-time tip now opens with no regular tip beside it, so it causes no move; the third
    // one comes from the regular tip opening next to it.
    Request(ETutorialTipKind::OneTimeEvent, Tip(TEXT("Tip_Drain")));
    Request(ETutorialTipKind::Regular, Tip(TEXT("Tip_Dodge")));
    // The filter keeps only this widget's moves. The one-time tip opening gives MoveUp, its
    // closing MoveDown, and the regular tip reopened beside it MoveUp again.
    EXPECT_EQ(FTestScope::Get().Events().Filter(FString::Printf(TEXT("Tip:%s Move"), *Regular)),
              TArray<FString>({FString::Printf(TEXT("Tip:%s MoveUp"), *Regular),
                               FString::Printf(TEXT("Tip:%s MoveDown"), *Regular),
                               FString::Printf(TEXT("Tip:%s MoveUp"), *Regular)}))
        << "the action-list tip moves nothing; a regular tip opened beside the one-time tip moves up too";
}
