// First-time guides owed until the player is free to read them: the check that waits for game
// input and three frames, the widget asked again after 3 s, the saved pending flag and its resume,
// and the loadout-gain guides that only a rising edge raises.
#include "Feature/Player/Controller/PendingTutorialGuideComponent.h"
#include "Feature/Player/Controller/FirstInstantSkillTutorialComponent.h"
#include "Feature/Player/Controller/FirstLoadoutGainTutorialComponent.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Save/MainSaveGame.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <utility>

// A loadout-gain guide whose condition and suppression the test sets.
class UFakeLoadoutGainTutorial : public UFirstLoadoutGainTutorialComponent
{
    DECLARE_CLASS(UFakeLoadoutGainTutorial, UFirstLoadoutGainTutorialComponent)
public:
    // The gain itself, whose change from false to true is the rising edge. It is separate from
    // bWanted, which says whether a guide already owed should still be shown.
    bool bCondition = false;
    bool bSuppress = false;
    bool bWanted = true;
    // Mutable because HasGainCondition is const yet has to count its calls; the count shows how
    // many evaluations a burst of changes causes.
    mutable int32 ConditionAsked = 0;

    bool IsGuideConditionMet() const override { return bWanted; }

    bool HasGainCondition() const override
    {
        ++ConditionAsked;
        return bCondition;
    }
    // Returns the old value and clears it in one step, so a suppression set once answers true for
    // one gain and false afterwards.
    bool ConsumeGainTrigger() override { return std::exchange(bSuppress, false); }
};

IMPLEMENT_CLASS(UFakeLoadoutGainTutorial, "/Script/ProductionTests") {}

namespace
{
const FName Flag(TEXT("Guide_FirstGain"));

class PendingTutorialGuideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Runs.GameInstance()->SetIsDisplayTutorial(true);
        Save = NewObject<UMainSaveGame>(Runs.GameInstance());
        // The guides' flags are read from and written to this save, so it has to be in place
        // before a guide is registered.
        Runs.GameInstance()->CurrentSaveGameData = Save;
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Controller->WidgetTutorialDetailClass = UWidgetTutorialDetail::StaticClass();
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        Table = NewObject<UDataTable>(Runs.GameInstance());
        // Past the loading gate (its minimum time is the machine's): the scene counts as loaded.
        if (ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(Runs.World()))
        {
            // Set directly so that no test waits for real time; the assertion below confirms that
            // the controller then takes the scene as loaded.
            Gate->bIsFinished = true;
        }
        ASSERT_TRUE(Controller->IsSceneLoaded());
    }

    // Everything is set before RegisterComponent, because registration starts the component, which
    // then looks for a saved pending flag. bCondition at that moment is also the baseline for the
    // edge: a guide made with true has no rising edge until the condition has been seen false.
    UFakeLoadoutGainTutorial* MakeGuide(bool bCondition = false)
    {
        auto* Guide = NewObject<UFakeLoadoutGainTutorial>(Controller);
        Guide->TutorialFlag = Flag;
        Guide->TutorialDataTable = Table;
        Guide->TutorialGuideData.AddDefaulted();
        Guide->bCondition = bCondition;
        Guide->RegisterComponent();
        return Guide;
    }

    // False both when no popup was ever made and when one exists but is off the screen.
    bool GuideOnScreen() const
    {
        const UWidgetTutorialDetail* Popup = Controller->GetWidgetTutorialDetail();
        return Popup && Popup->IsInViewport();
    }

    FGameRuns Runs;
    UMainSaveGame* Save = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    UDataTable* Table = nullptr;
};
} // namespace

TEST_F(PendingTutorialGuideTest, AGuideOwedWhileInUIInputShowsSoonAfterGameInputReturns)
{
    UFakeLoadoutGainTutorial* Guide = MakeGuide(true);
    Controller->SetPlayerInputMode(EGameInputMode::UIMode, false, false);
    Guide->MarkPending();
    // A full second covers many of the 0.1 s checks, so the guide is held back by the input mode
    // and not by lack of time.
    Runs.GetLoop().AdvanceSeconds(1.0);
    EXPECT_FALSE(GuideOnScreen()) << "not while input is in UI mode";
    EXPECT_TRUE(Guide->IsPending());

    Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    Guide->RetryPendingGuide();
    // One long frame runs the 0.1 s check twice, both within three frames of the schedule.
    Runs.GetLoop().Tick(0.25);
    EXPECT_FALSE(Guide->IsAwaitingWidget()) << "three frames first";
    // Each 0.1 s frame gives the check another chance while the frame count passes three. The two
    // frames after them let the requested widget reach the screen.
    Runs.GetLoop().Tick(0.1);
    Runs.GetLoop().Tick(0.1);
    Runs.GetLoop().Tick(0.1);
    Runs.GetLoop().TickFrames(2);
    EXPECT_TRUE(GuideOnScreen());
    EXPECT_TRUE(Guide->IsShown());
    EXPECT_FALSE(Guide->IsPending());
    EXPECT_FALSE(Guide->IsPendingGuideCheckScheduled());
    EXPECT_TRUE(Save->HasTutorialFlag(Flag));
}

TEST_F(PendingTutorialGuideTest, AGuideWidgetMissingForThreeSecondsIsAskedForAgain)
{
    // Without a class no popup can be created, so the guide asks for its widget and keeps waiting.
    Controller->WidgetTutorialDetailClass = nullptr;
    UFakeLoadoutGainTutorial* Guide = MakeGuide(true);
    Guide->MarkPending();
    Runs.GetLoop().AdvanceSeconds(0.2);
    ASSERT_TRUE(Guide->IsAwaitingWidget());
    // Only 2.9 s have passed since MarkPending, so the 3 s cannot be over whichever check made the
    // request.
    Runs.GetLoop().AdvanceSeconds(2.7);
    EXPECT_TRUE(Guide->IsAwaitingWidget()) << "within the 3 s";

    Controller->WidgetTutorialDetailClass = UWidgetTutorialDetail::StaticClass();
    // This reaches 3.4 s. The request was made within the first 0.2 s, so its deadline falls at
    // 3.2 s at the latest, and the class is available again by then.
    Runs.GetLoop().AdvanceSeconds(0.5);
    Runs.GetLoop().TickFrames(2);
    EXPECT_TRUE(GuideOnScreen()) << "asked again after the deadline";
    EXPECT_TRUE(Guide->IsShown());
}

TEST_F(PendingTutorialGuideTest, AGuideNoLongerWantedOrWithoutItsTableStops)
{
    UFakeLoadoutGainTutorial* Guide = MakeGuide(true);
    // Withdrawn before the first check runs, so that check has to drop the guide and stop the
    // schedule instead of showing it.
    Guide->bWanted = false;
    Guide->MarkPending();
    Runs.GetLoop().AdvanceSeconds(0.3);
    EXPECT_FALSE(Guide->IsPending()) << "the cause no longer holds";
    EXPECT_FALSE(Guide->IsPendingGuideCheckScheduled());

    Guide->bWanted = true;
    // A path to no asset: the table cannot be loaded, so no widget is requested. Unlike a guide
    // that is no longer wanted, this one stays pending.
    Guide->TutorialDataTable =
        TSoftObjectPtr<UDataTable>(FSoftObjectPath(TEXT("/Game/Missing/DT_Guide.DT_Guide")));
    Guide->MarkPending();
    Runs.GetLoop().AdvanceSeconds(0.5);
    EXPECT_TRUE(Guide->IsPending()) << "retried at the next check";
    EXPECT_FALSE(Guide->IsAwaitingWidget());
    // The table is restored without another MarkPending, so it is the repeating check that picks
    // the guide up.
    Guide->TutorialDataTable = Table;
    Runs.GetLoop().AdvanceSeconds(0.2);
    Runs.GetLoop().TickFrames(2);
    EXPECT_TRUE(Guide->IsShown());
}

TEST_F(PendingTutorialGuideTest, OnlyARisingEdgeOfTheLoadoutRaisesTheGuide)
{
    UFakeLoadoutGainTutorial* Guide = MakeGuide(false);
    // Registration may already have asked for the condition, so the count starts again here.
    Guide->ConditionAsked = 0;
    Guide->bCondition = true;
    Guide->HandleLoadoutChanged();
    Guide->HandleLoadoutChanged();
    Guide->HandleLoadoutChanged();
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(Guide->ConditionAsked, 1) << "three changes in a frame, one evaluation";
    EXPECT_TRUE(Guide->IsPending());
    EXPECT_TRUE(Save->HasTutorialFlag(UPendingTutorialGuideComponent::GetPendingFlagName(Flag)));
    Runs.GetLoop().AdvanceSeconds(0.3);
    Runs.GetLoop().TickFrames(2);
    ASSERT_TRUE(Guide->IsShown());
    // The name is written out here to pin what GetPendingFlagName builds: the guide's flag
    // followed by "_Pending". Showing the guide swaps the pending flag for the guide's own.
    EXPECT_FALSE(Save->HasTutorialFlag(FName(TEXT("Guide_FirstGain_Pending"))));
    EXPECT_TRUE(Save->HasTutorialFlag(Flag));

    // A second gain, and a new first gain on a save that has seen the guide, raise nothing.
    UFakeLoadoutGainTutorial* Again = MakeGuide(true);
    Again->HandleLoadoutChanged();
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Again->IsPending()) << "no rising edge";
    Again->bCondition = false;
    Again->HandleLoadoutChanged();
    // The false state needs a frame of its own. Changes within a frame are evaluated once, so
    // without this tick only the later true would be seen and there would be no rising edge to
    // refuse.
    Runs.GetLoop().TickFrames(1);
    Again->bCondition = true;
    Again->HandleLoadoutChanged();
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Again->IsPending()) << "the save has the flag";
}

TEST_F(PendingTutorialGuideTest, ASuppressedGainSpendsItsEdge)
{
    UFakeLoadoutGainTutorial* Guide = MakeGuide(false);
    Guide->bCondition = true;
    Guide->bSuppress = true;
    Guide->HandleLoadoutChanged();
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Guide->IsPending());
    // The cleared flag proves that the edge was evaluated and its suppression used up, not that
    // the change was merely missed.
    EXPECT_FALSE(Guide->bSuppress);
    // The condition is still true, so this is no new edge, and the suppression that is now spent
    // is not needed to keep the guide away.
    Guide->HandleLoadoutChanged();
    Runs.GetLoop().TickFrames(1);
    EXPECT_FALSE(Guide->IsPending()) << "a later change while the gain stays raises nothing";
    EXPECT_FALSE(Save->HasTutorialFlag(UPendingTutorialGuideComponent::GetPendingFlagName(Flag)));

    // The instant-skill guide's own suppression is one-shot.
    UFirstInstantSkillTutorialComponent* Instant = Controller->FirstInstantSkillTutorial;
    Instant->SuppressNextGain();
    EXPECT_TRUE(Instant->ConsumeGainTrigger());
    EXPECT_FALSE(Instant->ConsumeGainTrigger());
}

TEST_F(PendingTutorialGuideTest, ASavedPendingFlagResumesTheGuideAtBeginPlay)
{
    // Written before the guide is made, since the flag is looked up when the component starts. No
    // loadout change follows, so only the flag can make the guide pending.
    Save->AddTutorialFlag(UPendingTutorialGuideComponent::GetPendingFlagName(Flag));
    UFakeLoadoutGainTutorial* Guide = MakeGuide(true);
    EXPECT_TRUE(Guide->IsPending());
    Runs.GetLoop().AdvanceSeconds(0.3);
    Runs.GetLoop().TickFrames(2);
    EXPECT_TRUE(Guide->IsShown());

    Save->AddTutorialFlag(Flag);
    UFakeLoadoutGainTutorial* Seen = MakeGuide(true);
    EXPECT_FALSE(Seen->IsPending()) << "the guide's own flag wins";
}
