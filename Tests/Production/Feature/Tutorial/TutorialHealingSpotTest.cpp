// The tutorial healing spot: its first use heals and opens the skill lesson through the player
// controller (game input first, UI input once the menu is up, never paused); the lesson's end
// records the flag and saves the slot; with the flag saved the spot only heals. A lesson switched
// off, or a class that is not a tutorial skill menu, leaves play running.
#include "Feature/Tutorial/TutorialHealingSpot.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Tutorial/TutorialSkillMenuUI.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Both events go to the test scope's shared event list, so a test can check which fired, how often
// and in what order. Neither override calls the base implementation.
class ARecordingHealingSpot : public ATutorialHealingSpot
{
    DECLARE_CLASS(ARecordingHealingSpot, ATutorialHealingSpot)
protected:
    void OnOpenTutorialWidgetEvent_Implementation() override
    {
        FTestScope::Get().Events().Add(TEXT("Spot:Open"));
    }
    void OnCloseTutorialWidgetEvent_Implementation() override
    {
        FTestScope::Get().Events().Add(TEXT("Spot:Close"));
    }
};

// A skill menu that does not derive from UTutorialSkillMenuUI, for the wrong-class case.
class UNotATutorialMenu : public USkillMenuUI
{
    DECLARE_CLASS(UNotATutorialMenu, USkillMenuUI)
};

// Every test gets its own run, possessed player and spot. An ASSERT that fails in SetUp makes
// gtest skip the test body, so the bodies can use the pointers without checking them again.
class TutorialHealingSpotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        // One blank save goes to the slot and a second, separate one becomes the current data. A
        // flag read back from the slot later must therefore have been written by the test's own
        // actions.
        ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(NewObject<UMainSaveGame>(), TEXT("Slot1"), 0));
        Runs.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), FName(TEXT("Slot1")));
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player =
            Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        // The player is spawned 100 units up and would otherwise be free to move while the frames
        // tick.
        Player->GetCharacterMovement()->DisableMovement();
        Player->HitPoint.MaxValue = 100.0f;
        // Without montages a use restores at once.
        Spot = Runs.World()->SpawnActor<ARecordingHealingSpot>();
        ASSERT_NE(Spot, nullptr);
        Spot->UniqueID = FName(TEXT("TutorialSpot"));
        Spot->TutorialFlag = FName(TEXT("Tutorial_Skill"));
        Spot->TutorialSkillClass = UTutorialSkillMenuUI::StaticClass();
        // Reset last, so the list holds just what the test itself sets off.
        FTestScope::Get().Events().Reset();
    }
    // A use by the hurt player; the menu's class gets a frame to load.
    void Use()
    {
        // Hurt again before each use, so a reading of 100 afterwards shows that this use healed,
        // not an earlier one.
        Player->HitPoint.Value = 10.0f;
        IInteractableInterface::Execute_OnBeginInteract(Spot, Player);
        Runs.GetLoop().TickFrames(1);
    }
    bool IsPaused() const { return UGameplayStatics::IsGamePaused(Runs.World()); }
    // Loads the slot afresh instead of looking at the current save object. The result is null when
    // the load or the cast fails, so callers check it first.
    UMainSaveGame* SlotOnDisk() const
    {
        return Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0));
    }

    FGameRuns Runs;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ARecordingHealingSpot* Spot = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ARecordingHealingSpot, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UNotATutorialMenu, "/Script/ProductionTests") {}

TEST_F(TutorialHealingSpotTest, TheFirstUseTeachesTheLessonWhoseEndSavesTheFlagAndTheSecondOnlyHeals)
{
    EXPECT_FALSE(Spot->IsTutorialComplete());
    Use();
    EXPECT_EQ(Player->GetHitPoint(), 100.0f);
    UTutorialSkillMenuUI* Menu = Spot->GetTutorialWidget();
    ASSERT_NE(Menu, nullptr);
    // The spot and the controller must hold the same widget; the lesson's end has to clear both.
    EXPECT_EQ(Controller->GetShownNavWidget(), Menu);
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::UIMode);
    EXPECT_FALSE(IsPaused()) << "the lesson runs beside play";
    // The spot's UniqueID stays unrecorded here and appears after the second use, which sets the
    // lesson use apart from a plain one.
    EXPECT_FALSE(Runs.GameInstance()->HasObjectUniqueID(Spot->UniqueID)) << "no checkpoint on the lesson use";

    // Called directly in place of playing through the menu. No frame is ticked afterwards, so the
    // widget, the input mode and the flag must all have changed by the time the call returns.
    Menu->OnTutorialComplete();
    EXPECT_EQ(Spot->GetTutorialWidget(), nullptr);
    EXPECT_EQ(Controller->GetShownNavWidget(), nullptr);
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    EXPECT_TRUE(Spot->IsTutorialComplete());
    const UMainSaveGame* OnDisk = SlotOnDisk();
    ASSERT_NE(OnDisk, nullptr);
    EXPECT_TRUE(OnDisk->HasTutorialFlag(TEXT("Tutorial_Skill"))) << "the slot was saved";
    EXPECT_EQ(FTestScope::Get().Events().Events, TArray<FString>({TEXT("Spot:Open"), TEXT("Spot:Close")}));

    Use();
    EXPECT_EQ(Player->GetHitPoint(), 100.0f);
    EXPECT_EQ(Spot->GetTutorialWidget(), nullptr);
    EXPECT_EQ(Controller->GetShownNavWidget(), nullptr);
    EXPECT_TRUE(Runs.GameInstance()->HasObjectUniqueID(Spot->UniqueID)) << "a plain use: its checkpoint";
    // The list was not reset after the lesson, so a count still at 2 means the second use raised
    // neither Open nor Close.
    EXPECT_EQ(FTestScope::Get().Events().Events.Num(), 2);
}

TEST_F(TutorialHealingSpotTest, ALessonSwitchedOffOrAWrongClassLeavesPlayRunning)
{
    struct Case
    {
        const TCHAR* Name;
        bool bShowTutorialWidget;
        UClass* MenuClass;
        const TCHAR* Event;
    };
    // The events differ although neither case shows a menu: with the lesson switched off the spot
    // raises Close at once, while with the wrong class it still raises Open.
    const Case Cases[] = {
        {TEXT("switched off"), false, UTutorialSkillMenuUI::StaticClass(), TEXT("Spot:Close")},
        {TEXT("wrong class"), true, UNotATutorialMenu::StaticClass(), TEXT("Spot:Open")},
    };
    for (const Case& Each : Cases)
    {
        // Both cases share one spot, so the events of the first must be dropped before the second.
        // The flag needs no reset, since each case also checks that the lesson is still not
        // complete.
        FTestScope::Get().Events().Reset();
        Spot->bShowTutorialWidget = Each.bShowTutorialWidget;
        Spot->TutorialSkillClass = Each.MenuClass;
        Use();
        EXPECT_EQ(Player->GetHitPoint(), 100.0f) << Each.Name;
        EXPECT_EQ(Spot->GetTutorialWidget(), nullptr) << Each.Name;
        EXPECT_EQ(Controller->GetShownNavWidget(), nullptr) << Each.Name;
        EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode) << Each.Name;
        EXPECT_FALSE(Spot->IsTutorialComplete()) << Each.Name;
        EXPECT_EQ(FTestScope::Get().Events().Events, TArray<FString>({Each.Event})) << Each.Name;
    }
}
