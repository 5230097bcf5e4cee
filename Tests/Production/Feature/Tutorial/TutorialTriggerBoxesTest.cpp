// The tutorial's trigger boxes: the tip box's four modes (Duration ignoring check-before, Overlap
// closing on leave, show and hide), its action-list tips, and the guide box whose delay each entry
// restarts and whose single page is built from its own fields.
#include "Feature/Tutorial/TutorialGuideTriggerBox.h"
#include "Feature/Tutorial/TutorialTipTriggerBox.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "../Player/Controller/ControllerPlayerBaseTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/TutorialTripComponent.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
using EMode = ETutorialTriggerBoxMode;
// Far from the player: the boxes are entered and left by the test alone.
const FVector Away(100000.0, 0.0, 0.0);

// Each test enters and leaves boxes by calling the overlap notifications itself. The shared
// helpers then read the result from the controller's tip component.
class TutorialTriggerBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Runs.GameInstance()->SetIsDisplayTutorial(true);
        // The test keeps the very object that the game instance uses as its current save, so flags
        // can be checked on it without loading a slot.
        Save = NewObject<UMainSaveGame>(Runs.GameInstance());
        Runs.GameInstance()->CurrentSaveGameData = Save;
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Tips = Controller->TutorialTipComponent;
        Tips->WidgetTutorialTipClass = URecordingTutorialTip::StaticClass();
        Tips->WidgetActionListTutorialTipClass = URecordingActionTip::StaticClass();
        Controller->WidgetTutorialDetailClass = UWidgetTutorialDetail::StaticClass();
        Player =
            Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        Player->GetCharacterMovement()->DisableMovement();
    }

    // The flag doubles as the title, so each tip can be told apart by its text as well. Every call
    // spawns a new box, and boxes from earlier calls stay in the world.
    ATutorialTipTriggerBox* TipBox(EMode Mode, const TCHAR* Flag = TEXT("Tip_Box"))
    {
        auto* Box = Runs.World()->SpawnActor<ATutorialTipTriggerBox>(Away, FRotator::ZeroRotator);
        Box->Mode = Mode;
        Box->TutorialFlag = FName(Flag);
        Box->TextData.TutorialTitle = FText::FromString(Flag);
        return Box;
    }
    // Walks in (and out), then gives the tip's class a frame to load.
    void Enter(AActor& Box, AActor* Who = nullptr)
    {
        // Without a given actor the player enters; a test passes another actor to show that it is
        // ignored.
        Box.NotifyActorBeginOverlap(Who ? Who : Player);
        Runs.GetLoop().TickFrames(1);
    }
    // Ticks no frame, unlike Enter, so a tip that should close on leaving must be gone as soon as
    // the call returns.
    void Leave(AActor& Box) { Box.NotifyActorEndOverlap(Player); }
    // The slot's flag counts just while a tip widget is showing; otherwise the answer is
    // NAME_None, whatever flag the slot may still hold.
    FName Shown(ETutorialTipKind Kind = ETutorialTipKind::Regular) const
    {
        return Tips->GetShowingTipWidget(Kind) ? Tips->GetSlot(Kind).CurrentFlag : NAME_None;
    }

    FGameRuns Runs;
    UMainSaveGame* Save = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    UTutorialTripComponent* Tips = nullptr;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(TutorialTriggerBoxesTest, ADurationBoxIgnoresCheckBeforeAndClosesItsTipWhenTheTimeIsUp)
{
    // Records the flag in the level's progress beforehand, so the check-before option has
    // something to find and holds back the boxes that respect it.
    Runs.GameInstance()->AddObjectToCurrentLevelProgressionSaveData(TEXT("Tip_Box"));
    struct Case
    {
        EMode Mode;
        bool bShown;
    };
    // Duration comes last because its tip has to stay up for the timing below. The two modes
    // before it show nothing, so no earlier tip can be mistaken for it.
    for (const Case& Each :
         {Case{EMode::TriggerShow, false}, Case{EMode::Overlap, false}, Case{EMode::Duration, true}})
    {
        ATutorialTipTriggerBox* Box = TipBox(Each.Mode);
        Box->bShouldCheckBeforeTriggered = true;
        Box->Duration = 2.0f;
        Enter(*Box);
        EXPECT_EQ(Shown(), Each.bShown ? FName(TEXT("Tip_Box")) : NAME_None)
            << *StaticEnum<EMode>()->GetNameStringByValue(int64(Each.Mode));
    }
    // With a Duration of 2 s the tip is still up after 1.8 s and gone after 1.8 + 0.4 = 2.2 s. The
    // margins on both sides leave room for the frame already ticked in Enter.
    Runs.GetLoop().AdvanceSeconds(1.8);
    EXPECT_EQ(Shown(), FName(TEXT("Tip_Box")));
    Runs.GetLoop().AdvanceSeconds(0.4);
    EXPECT_EQ(Shown(), NAME_None) << "the duration box's tip closed after its Duration";
}

TEST_F(TutorialTriggerBoxesTest, AnOverlapBoxClosesItsTipWhenThePlayerLeavesAndTheOtherModesDoNot)
{
    ATutorialTipTriggerBox* Overlap = TipBox(EMode::Overlap, TEXT("Tip_Overlap"));
    // Set so that it can be seen to have no effect: the tip is still up after 3 s, three times
    // this value.
    Overlap->Duration = 1.0f;
    Enter(*Overlap);
    Runs.GetLoop().AdvanceSeconds(3.0);
    EXPECT_EQ(Shown(), FName(TEXT("Tip_Overlap"))) << "no time limit";
    Leave(*Overlap);
    EXPECT_EQ(Shown(), NAME_None);

    ATutorialTipTriggerBox* Show = TipBox(EMode::TriggerShow, TEXT("Tip_Show"));
    Enter(*Show);
    Leave(*Show);
    EXPECT_EQ(Shown(), FName(TEXT("Tip_Show")));
    // The box shares the flag of the tip on screen, so any showing or hiding it did could reach
    // that tip; entering it must change nothing.
    ATutorialTipTriggerBox* Nothing = TipBox(EMode::Unspecified, TEXT("Tip_Show"));
    Enter(*Nothing);
    EXPECT_EQ(Shown(), FName(TEXT("Tip_Show")));

    ATutorialTipTriggerBox* Hide = TipBox(EMode::TriggerHide, TEXT("Tip_Other"));
    Enter(*Hide);
    EXPECT_EQ(Shown(), FName(TEXT("Tip_Show"))) << "another flag, not forced";
    // The same box is entered again, now forced. It closes a tip whose flag is not its own, which
    // it left alone a moment ago.
    Hide->bForceHide = true;
    Hide->bShouldSaveAfterTriggered = true;
    Enter(*Hide);
    EXPECT_EQ(Shown(), NAME_None);
    // The forced hide closed Tip_Show while the box's own flag is Tip_Other, so closing a tip by
    // force does not mark that tip as seen.
    EXPECT_FALSE(Save->HasTutorialFlag(TEXT("Tip_Show"))) << "saving asks for the box's own flag";
}

TEST_F(TutorialTriggerBoxesTest, OnlyThePlayerCountsAndAnActionListTextOpensTheActionListTip)
{
    ATutorialTipTriggerBox* Box = TipBox(EMode::TriggerShow, TEXT("Tip_Lines"));
    Box->TextData.bIsActionListTutorial = true;
    // A plain actor enters first, while no tip is up, so a tip shown by mistake would be noticed.
    Enter(*Box, Runs.World()->SpawnActor<AActor>());
    EXPECT_EQ(Shown(ETutorialTipKind::ActionList), NAME_None);
    Enter(*Box);
    EXPECT_EQ(Shown(ETutorialTipKind::ActionList), FName(TEXT("Tip_Lines")));
    // The two kinds of tip have separate slots, so the action-list tip must leave the regular one
    // empty.
    EXPECT_EQ(Shown(ETutorialTipKind::Regular), NAME_None);
}

TEST_F(TutorialTriggerBoxesTest, AGuideBoxEnteredAgainWithinItsDelayOpensOneGuideADelayAfterTheLastEntry)
{
    auto* Box = Runs.World()->SpawnActor<ATutorialGuideTriggerBox>(Away, FRotator::ZeroRotator);
    Box->TutorialFlag = FName(TEXT("Guide_Jump"));
    Box->Delay = 1.0f;
    Box->TutorialID = FName(TEXT("Jump"));
    Box->bOverrideData = true;
    Box->Topic = FText::FromString(TEXT("Jumping"));
    Box->Detail = FText::FromString(TEXT("Press Jump"));
    // Entries fall at 0, 0.4 and 0.8 s and the loop ends at 1.2 s. A delay that ran from the first
    // entry would have opened the guide at 1.0 s, so finding none here shows that each entry
    // restarts it.
    for (int32 Entry = 0; Entry < 3; ++Entry)
    {
        Box->NotifyActorBeginOverlap(Player);
        Runs.GetLoop().AdvanceSeconds(0.4);
    }
    EXPECT_EQ(Controller->GetWidgetTutorialDetail(), nullptr) << "0.4 s after the last entry";
    Runs.GetLoop().AdvanceSeconds(0.5);
    EXPECT_EQ(Controller->GetWidgetTutorialDetail(), nullptr) << "0.9 s after the last entry";
    // Now 0.4 + 0.5 + 0.2 = 1.1 s after the last entry, just past the delay of 1 s.
    Runs.GetLoop().AdvanceSeconds(0.2);
    UWidgetTutorialDetail* Guide = Controller->GetWidgetTutorialDetail();
    ASSERT_NE(Guide, nullptr);
    // Three entries still give one page, filled from the box's own Topic, Detail and TutorialID.
    ASSERT_EQ(Guide->GetPages().Num(), 1);
    const TutorialGuideData& Page = Guide->GetPages()[0];
    EXPECT_EQ(Page.TutorialID, FName(TEXT("Jump")));
    EXPECT_TRUE(Page.bOverrideData);
    EXPECT_EQ(Page.Topic.ToString(), TEXT("Jumping"));
    EXPECT_EQ(Page.Detail.ToString(), TEXT("Press Jump"));
    // Opening the guide also records the box's flag in the current save.
    EXPECT_TRUE(Save->HasTutorialFlag(TEXT("Guide_Jump")));
}

TEST_F(TutorialTriggerBoxesTest, AMultiPageGuideBoxWithoutDelayOpensItsPagesAtOnce)
{
    auto* Box = Runs.World()->SpawnActor<ATutorialGuideTriggerBox>(Away, FRotator::ZeroRotator);
    Box->bUsingMultiPage = true;
    // The pages keep their default contents, since this test checks how many arrive and not what
    // they say.
    Box->TutorialGuideData.SetNum(2);
    // The stranger goes first, while no guide exists; after the player's entry a guide it had
    // opened could not be told apart.
    Box->NotifyActorBeginOverlap(Runs.World()->SpawnActor<AActor>());
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(Controller->GetWidgetTutorialDetail(), nullptr) << "not the player";
    Box->NotifyActorBeginOverlap(Player);
    // No Delay is set on this box, so a single frame is enough for the guide to appear.
    Runs.GetLoop().TickFrames(1);
    ASSERT_NE(Controller->GetWidgetTutorialDetail(), nullptr);
    EXPECT_EQ(Controller->GetWidgetTutorialDetail()->GetPages().Num(), 2);
}
