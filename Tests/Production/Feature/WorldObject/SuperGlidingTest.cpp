// The super-gliding areas and their lever: the player's count of the areas it is inside (also when
// an area is switched off around it), each area event raised once per real change, the lever
// driving its areas on its use and after a reload, areas no longer there skipped.
#include "Components/ShapeComponent.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/WorldObject/SuperGlidingActivator.h"
#include "Feature/WorldObject/SuperGlidingArea.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Counts its script events.
class ATestGlidingArea : public ASuperGlidingArea
{
    DECLARE_CLASS(ATestGlidingArea, ASuperGlidingArea)
public:
    void OnActivated_Implementation() override { ++Activated; }
    void OnDeactivated_Implementation() override { ++Deactivated; }

    int32 Activated = 0;
    int32 Deactivated = 0;
};

// Each test gets its own engine, world and player. SetUp puts the player at (0, 0, 100), the
// default centre of AddArea, so an area added without arguments contains the player.
class SuperGlidingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(
            ACharacterPlayerBase::StaticClass(), FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        // Without movement the player stays where it was spawned, so its overlaps change only when
        // a test adds or switches an area.
        Player->GetCharacterMovement()->DisableMovement();
    }

    // An area 3 m across around Centre.
    ATestGlidingArea* AddArea(const FVector& Centre = FVector(0.0, 0.0, 100.0), bool bAutoActivate = false)
    {
        const FTransform Where(Centre);
        auto* Area =
            Game.World()->SpawnActorDeferred<ATestGlidingArea>(ATestGlidingArea::StaticClass(), Where);
        // Set between the deferred spawn and FinishSpawning, because play begins for the area in
        // the latter and an automatic activation has to find the flag and the final size by then.
        Area->bAutoActivate = bAutoActivate;
        Area->GetCollisionComponent()->SetWorldScale3D(FVector(5.0, 5.0, 5.0));
        Area->FinishSpawning(Where);
        return Area;
    }
    // The lever takes its areas before FinishSpawning: a lever saved as on switches them during
    // its spawn, and would find an empty list if they were added afterwards.
    ASuperGlidingActivator* AddLever(const TArray<ATestGlidingArea*>& Areas)
    {
        const FTransform Where(FVector(1000.0, 0.0, 100.0));
        auto* Lever = Game.World()->SpawnActorDeferred<ASuperGlidingActivator>(
            ASuperGlidingActivator::StaticClass(), Where);
        // Shared by every lever made here, so a second lever finds the state the first one saved.
        Lever->UniqueID = FName(TEXT("GlidingLever"));
        for (ATestGlidingArea* Area : Areas)
        {
            Lever->SuperGlidingAreas.Add(Area);
        }
        Lever->FinishSpawning(Where);
        return Lever;
    }
    // One use of the lever: it flips at the mark, then its use animation ends.
    static void Use(ASuperGlidingActivator& Lever)
    {
        Lever.OnPerformInteract();
        Lever.OnInteractFinished(nullptr, false);
    }
    static FName ProfileOf(const ASuperGlidingArea& Area)
    {
        return Area.GetCollisionComponent()->GetCollisionProfileName();
    }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ATestGlidingArea, "/Script/ProductionTests") {}

TEST_F(SuperGlidingTest, ThePlayerMayGlideWhileInsideAnyActiveArea)
{
    ATestGlidingArea* First = AddArea();
    // 100 units from the player and still around it, so both areas contain the player and the
    // count can reach 2.
    ATestGlidingArea* Second = AddArea(FVector(100.0, 0.0, 100.0));
    EXPECT_EQ(ProfileOf(*First), FName(TEXT("IgnoreAllCollision")));
    EXPECT_FALSE(Player->IsSuperGliding()) << "an area not activated reports no overlap";

    First->Activate();
    EXPECT_EQ(ProfileOf(*First), FName(TEXT("TriggerBoxPreset")));
    EXPECT_TRUE(Player->IsSuperGliding()) << "the overlaps are updated at once";
    Second->Activate();
    // The count goes 1, 2, 1 up to here and reaches 0 when Second is switched off; a plain flag
    // would already be cleared by this call.
    First->Deactivate();
    EXPECT_EQ(ProfileOf(*First), FName(TEXT("IgnoreAllCollision")));
    EXPECT_TRUE(Player->IsSuperGliding()) << "still inside the other one";
    Second->Deactivate();
    EXPECT_FALSE(Player->IsSuperGliding()) << "switched off around the player: the count drops";

    First->Activate();
    First->Activate();
    First->Deactivate();
    First->Deactivate();
    // First had three calls to Activate and three to Deactivate; the repeated one of each changes
    // nothing, which leaves 2 and 2.
    EXPECT_EQ(First->Activated, 2) << "an area already active raises nothing";
    EXPECT_EQ(First->Deactivated, 2);
    EXPECT_FALSE(Player->IsSuperGliding()) << "never below zero";

    ATestGlidingArea* Auto = AddArea(FVector(0.0, 0.0, 100.0), true);
    EXPECT_TRUE(Auto->IsActivated());
    // Also shows that the repeated Deactivate left the count at 0: from -1 this area would only
    // bring it back to 0.
    EXPECT_TRUE(Player->IsSuperGliding());
}

TEST_F(SuperGlidingTest, TheLeverDrivesItsAreasOnUseAndAfterAReload)
{
    UProductionGameInstance* Instance = Game.GameInstanceAs<UProductionGameInstance>();
    ASSERT_NE(Instance, nullptr);
    Instance->CurrentSaveGameData = NewObject<UMainSaveGame>(Instance);
    ATestGlidingArea* Area = AddArea();
    ATestGlidingArea* Gone = AddArea(FVector(3000.0, 0.0, 100.0));
    // Gone comes first in the list, so the lever has to step over it to reach Area.
    ASuperGlidingActivator* Lever = AddLever({Gone, Area});
    EXPECT_TRUE(Lever->bUsePersistentSave) << "its state lasts across levels";
    Gone->Destroy();

    Use(*Lever);
    EXPECT_TRUE(Lever->IsSwitchedOn());
    EXPECT_TRUE(Area->IsActivated()) << "the area no longer there is skipped";
    EXPECT_TRUE(Player->IsSuperGliding());
    EXPECT_TRUE(Lever->IsSavedInteracted());

    Use(*Lever);
    EXPECT_FALSE(Area->IsActivated());
    EXPECT_FALSE(Player->IsSuperGliding());
    // The third use leaves the lever saved as on, which the reload below relies on: on, off, on
    // gives two activations and one deactivation.
    Use(*Lever);
    EXPECT_EQ(Area->Activated, 2);
    EXPECT_EQ(Area->Deactivated, 1);

    // Saved on: a lever of the same identifier starts on and switches its areas on.
    ATestGlidingArea* Reloaded = AddArea(FVector(0.0, 500.0, 100.0));
    ASuperGlidingActivator* Again = AddLever({Reloaded});
    EXPECT_TRUE(Again->IsSwitchedOn());
    EXPECT_TRUE(Reloaded->IsActivated());
    // No use of the lever happened for this area, so the single event comes from the restored
    // state alone.
    EXPECT_EQ(Reloaded->Activated, 1);
}
