// The hub's menu stations and the stage's outcome trigger: who may open a station's menu and
// when, the pause while it is up, the boss select's fallback class and the run its choice starts,
// and the trigger's one firing by outcome.
#include "../StageRunTestWorld.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"
#include "Feature/StageRunBehavior/Widget/StageBossSelectWidget.h"
#include "Feature/StageRunBehavior/World/StageBossSelectStation.h"
#include "Feature/StageRunBehavior/World/StageRunOutcomeTrigger.h"
#include "Feature/StageRunBehavior/World/StageRunShop.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// A plain station menu, as content gives one to a station.
class UTestStationMenu : public UStageRunMenuWidget
{
    DECLARE_CLASS(UTestStationMenu, UStageRunMenuWidget)
};
IMPLEMENT_CLASS(UTestStationMenu, "/Script/ProductionTests") {}

// Adds nothing to AStageRunMenuStation, so what the tests see through it is the base station's own
// behaviour.
class ATestMenuStation : public AStageRunMenuStation
{
    DECLARE_CLASS(ATestMenuStation, AStageRunMenuStation)
};
IMPLEMENT_CLASS(ATestMenuStation, "/Script/ProductionTests") {}

using namespace StageRunTestTags;

namespace
{
class StageRunStationTest : public ::testing::Test
{
protected:
    // The menu classes are put into the settings before the world starts, and the player is
    // spawned and possessed last because the controller comes from the running level.
    void SetUp() override
    {
        // This is the class default object, one instance shared by the whole process. A value left
        // changed here would reach the tests that run later, hence the two saved fields.
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        SavedBossSelect = Settings->BossSelectWidgetClass;
        SavedShop = Settings->ShopWidgetClass;
        Settings->BossSelectWidgetClass =
            TSoftClassPtr<UStageBossSelectWidget>(UStageBossSelectWidget::StaticClass());
        Settings->ShopWidgetClass = TSoftClassPtr<UStageShopWidget>(UStageShopWidget::StaticClass());
        // A failed ASSERT only leaves SetUp. The test body is then skipped but TearDown still
        // runs, so both settings must be saved before this point or TearDown would write back
        // empty classes.
        ASSERT_TRUE(World.Start());
        StageRun = World.StageRun;
        UWorld* Level = World.Runs.World();
        Controller = Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(Level, 0));
        ASSERT_NE(Controller, nullptr);
        Player = Level->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        // Ties the pawn to player controller 0, the one whose input mode the tests read. The tests
        // pass this pawn wherever an interaction or overlap has to count as the player's.
        Controller->Possess(Player);
    }
    void TearDown() override
    {
        World.Stop();
        UStageRunSettings* Settings = GetMutableDefault<UStageRunSettings>();
        Settings->BossSelectWidgetClass = SavedBossSelect;
        Settings->ShopWidgetClass = SavedShop;
    }
    // Returns the actor at the default transform. The tests call the interaction and overlap
    // handlers directly, so where actors stand relative to each other does not matter.
    template <class T> T* Spawn() { return World.Runs.World()->SpawnActor<T>(); }
    bool Paused() const { return World.Runs.World()->IsPaused(); }

    // Owns the level and the run subsystem. The raw pointers below are only borrowed from it and
    // must not be used after Stop().
    FStageRunTestWorld World;
    UStageRunSubsystem* StageRun = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    TSoftClassPtr<UStageBossSelectWidget> SavedBossSelect;
    TSoftClassPtr<UStageShopWidget> SavedShop;
};
} // namespace

TEST_F(StageRunStationTest, AStationIsARetriggerableCubeWithAWideInteractionCapsule)
{
    ATestMenuStation* Station = Spawn<ATestMenuStation>();
    ASSERT_NE(Station, nullptr);
    EXPECT_TRUE(Station->bIsRetriggerable);
    EXPECT_EQ(Station->InteractCollision->GetCollisionProfileName(), FName(TEXT("Interactor")));
    // With the half height equal to the radius the capsule has no straight section and is a sphere
    // of 200 units. Raised by 80, it spans from -120 to 280 along Z relative to its parent.
    EXPECT_FLOAT_EQ(Station->InteractCollision->GetUnscaledCapsuleRadius(), 200.0f);
    EXPECT_FLOAT_EQ(Station->InteractCollision->GetUnscaledCapsuleHalfHeight(), 200.0f);
    EXPECT_EQ(Station->InteractCollision->GetRelativeLocation(), FVector(0.0, 0.0, 80.0));
    ASSERT_NE(Station->BlockoutMesh, nullptr);
    EXPECT_EQ(Station->BlockoutMesh->GetCollisionProfileName(), FName(TEXT("BlockAllDynamic")));
}

TEST_F(StageRunStationTest, AStationMenuPausesUntilItClosesAndNothingOpensOverAnotherMenu)
{
    ATestMenuStation* Station = Spawn<ATestMenuStation>();
    Station->MenuWidgetClass = UTestStationMenu::StaticClass();
    Station->OnBeginInteract(Spawn<AActor>());
    EXPECT_EQ(Station->GetOpenMenu(), nullptr) << "only the player";

    Station->OnBeginInteract(Player);
    UStageRunMenuWidget* Menu = Station->GetOpenMenu();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->IsInViewport());
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameAndUIMode);
    EXPECT_TRUE(Player->IsEnableAllInput()) << "a station leaves the player's input on";

    // A second station with no menu of its own shows that the check covers menus opened elsewhere,
    // not just the station's own.
    ATestMenuStation* Other = Spawn<ATestMenuStation>();
    Other->MenuWidgetClass = UTestStationMenu::StaticClass();
    Other->OnBeginInteract(Player);
    EXPECT_EQ(Other->GetOpenMenu(), nullptr) << "another menu is open";
    // Comparing with the earlier pointer proves that the repeated interaction neither replaced the
    // open widget nor closed it.
    Station->OnBeginInteract(Player);
    EXPECT_EQ(Station->GetOpenMenu(), Menu) << "its own menu is open";

    // Closing goes through the widget, not the station, so the station has to drop its reference,
    // the pause has to end and the input mode has to return without a further call on the station.
    Menu->CloseMenu();
    EXPECT_EQ(Station->GetOpenMenu(), nullptr);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Controller->GetInputMode(), EGameInputMode::GameMode);
    Station->OnBeginInteract(Player);
    EXPECT_NE(Station->GetOpenMenu(), nullptr) << "a station is used again and again";
}

TEST_F(StageRunStationTest, TheShopOpensOnlyDuringARun)
{
    // No MenuWidgetClass is assigned, so the class checked further down can only be matched
    // through the shop class that SetUp put in the settings.
    AStageRunShop* Shop = Spawn<AStageRunShop>();
    Shop->OnBeginInteract(Player);
    EXPECT_EQ(Shop->GetOpenMenu(), nullptr) << "outside a run";
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(StageRun->StartRun(Main()));
    // The test goes on in this same level, so the travel left pending by StartRun is dropped
    // before the shop is used.
    StageRun->ClearPendingTravel();
    Shop->OnBeginInteract(Player);
    ASSERT_NE(Shop->GetOpenMenu(), nullptr);
    EXPECT_TRUE(Shop->GetOpenMenu()->IsA(UStageShopWidget::StaticClass())) << "the settings' shop class";
    EXPECT_TRUE(Paused());
}

TEST_F(StageRunStationTest, ARewardStationOpensTheRewardMenuOnlyWhileARewardIsPending)
{
    ATestMenuStation* Station = Spawn<ATestMenuStation>();
    Station->MenuWidgetClass = UStageRewardCharmWidget::StaticClass();
    Station->OnBeginInteract(Player);
    EXPECT_EQ(Station->GetOpenMenu(), nullptr) << "nothing to claim: a menu back cannot leave stays shut";
    EXPECT_FALSE(Paused());

    // The reward is added after the refused interaction and the same station is used again, so the
    // test also shows that the condition is evaluated at each interaction and not once at spawn.
    World.Catalogue->Stages[0].PermanentCharmPool = {PickA()};
    World.Progression().PendingCharmRewardStages = {Main()};
    Station->OnBeginInteract(Player);
    UStageRunMenuWidget* Menu = Station->GetOpenMenu();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->IsA(UStageRewardCharmWidget::StaticClass()));
    EXPECT_EQ(Cast<UStageRewardCharmWidget>(Menu)->PendingStageId, Main());
    EXPECT_TRUE(Paused());

    // The claim is made on the subsystem while the menu is still up. After the close, the station
    // and its menu class are unchanged, so only the claimed reward can explain the last refusal.
    ASSERT_TRUE(StageRun->ClaimStageRewardCharm(Main(), PickA()));
    Menu->CloseMenu();
    EXPECT_EQ(Station->GetOpenMenu(), nullptr);
    Station->OnBeginInteract(Player);
    EXPECT_EQ(Station->GetOpenMenu(), nullptr) << "the reward was claimed";
}

TEST_F(StageRunStationTest, TheBossSelectFallsBackToTheSettingsMenuAndItsChoiceStartsTheRun)
{
    AStageBossSelectStation* Station = Spawn<AStageBossSelectStation>();
    Station->OnBeginInteract(Player);
    UStageBossSelectWidget* Menu = Cast<UStageBossSelectWidget>(Station->GetOpenMenu());
    ASSERT_NE(Menu, nullptr);
    bool bActiveInside = false;
    // Records the run state at the moment this listener is called. Checking only after Broadcast
    // returns could not tell a run started during the broadcast from one started by a later
    // listener. The flag is captured by reference and must outlive the broadcast.
    Menu->OnStageChosen.AddLambda([this, &bActiveInside](FGameplayTag) { bActiveInside = StageRun->IsRunActive(); });
    Menu->OnStageChosen.Broadcast(Main());
    EXPECT_TRUE(StageRun->IsRunActive());
    EXPECT_TRUE(bActiveInside) << "the run starts within the broadcast";
    StageRun->ClearPendingTravel();
}

TEST_F(StageRunStationTest, TheOutcomeTriggerFiresOnceForThePlayerDuringARun)
{
    // Outcome is what the trigger is set to; Ended is what the run summary must report afterwards.
    struct FCase
    {
        EStageRunOutcome Outcome;
        EStageRunOutcome Ended;
    };
    // Three rows pass straight through. The None row does not: a trigger left at None still ends
    // the run, and the summary reads Failed.
    const FCase Cases[] = {{EStageRunOutcome::Victory, EStageRunOutcome::Victory},
                           {EStageRunOutcome::Abandoned, EStageRunOutcome::Abandoned},
                           {EStageRunOutcome::None, EStageRunOutcome::Failed},
                           {EStageRunOutcome::Failed, EStageRunOutcome::Failed}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*UEnum::GetValueAsString(Case.Outcome));
        // Each case needs its own trigger, since the previous one has already fired and stays
        // triggered.
        AStageRunOutcomeTrigger* Trigger = Spawn<AStageRunOutcomeTrigger>();
        ASSERT_NE(Trigger, nullptr);
        EXPECT_TRUE(Trigger->TriggerBox->GetGenerateOverlapEvents());
        EXPECT_FALSE(Trigger->TriggerBox->IsHiddenInGame());
        Trigger->Outcome = Case.Outcome;
        const FHitResult NoHit;
        // Calling the handler directly replaces a physical overlap. This first call must not use
        // up the single firing, or the player's overlap during the run below would do nothing.
        Trigger->HandleOverlap(Trigger->TriggerBox, Player, nullptr, 0, false, NoHit);
        EXPECT_FALSE(Trigger->IsTriggered()) << "no run: still armed";

        ASSERT_TRUE(StageRun->StartRun(Main()));
        StageRun->ClearPendingTravel();
        Trigger->HandleOverlap(Trigger->TriggerBox, Spawn<AActor>(), nullptr, 0, false, NoHit);
        EXPECT_TRUE(StageRun->IsRunActive()) << "only the player";
        Trigger->HandleOverlap(Trigger->TriggerBox, Player, nullptr, 0, false, NoHit);
        EXPECT_TRUE(Trigger->IsTriggered());
        EXPECT_FALSE(StageRun->IsRunActive());
        // Read after the run has ended, so the summary has to outlive the active run.
        EXPECT_EQ(StageRun->GetLastRunSummary().Outcome, Case.Ended);
        // All cases share one subsystem, so whatever the ended run left waiting is dealt with here
        // before the next pass calls StartRun.
        StageRun->ShowVictorySummaryNow();
        StageRun->ClearPendingTravel();
    }
}
