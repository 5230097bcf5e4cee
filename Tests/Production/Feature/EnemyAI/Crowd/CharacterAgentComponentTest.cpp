/*
 * Exercises the component that checks, about once a second, whether its character stands free and
 * on the navigation mesh. The fixture builds a real floor and mesh; each test then spawns a
 * character, lets world time pass and reads what the last check stored. Two results are kept
 * apart: the last free location depends on the capsule alone, while the valid location also needs
 * the mesh and a controller. Time has to be advanced before reading, because the checks run from
 * the component's tick.
 */
#include "Feature/EnemyAI/Crowd/CharacterAgentComponent.h"

#include "AIController.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavigationSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// This and the half height below are the capsule size a plain ACharacter starts with; the expected
// sizes and heights are worked out from them.
constexpr double Radius = 34.0;
constexpr double HalfHeight = 88.0;
// A capsule standing just above the floor's top (Z 0).
constexpr double Standing = HalfHeight + 2.0;

// A character with an agent component over a navigation mesh built on a 2000 x 2000 floor (top at
// Z 0) around the origin; the mesh ends at |X| = 1000.
class CharacterAgentComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // Extents are half sizes: a box centred at Z -10 with a half height of 10 has its top at
        // 0. It has to be in the world before the build, which makes the mesh from the collision
        // it finds.
        SpawnBox(FVector(0.0, 0.0, -10.0), FVector(1000.0, 1000.0, 10.0), ECC_WorldStatic);
        UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(Game.World());
        ASSERT_NE(Navigation, nullptr);
        ASSERT_TRUE(Navigation->Build());
    }

    UBoxComponent* SpawnBox(const FVector& Location, const FVector& Extent, ECollisionChannel ObjectType)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        // Set after the profile, because a profile brings its own object type and would overwrite
        // this one if applied later.
        Box->SetCollisionObjectType(ObjectType);
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Box;
    }

    // A character at Location with an agent component, possessed by an AI controller when asked.
    UCharacterAgentComponent* SpawnAgent(const FVector& Location, bool bController)
    {
        Character = Game.World()->SpawnActor<ACharacter>(Location, FRotator::ZeroRotator);
        Character->GetCharacterMovement()->DisableMovement(); // stays where the case puts it
        // Possession comes before the agent component is created, so the controller is in place by
        // the first check.
        if (bController)
        {
            Game.World()->SpawnActor<AAIController>()->Possess(Character);
        }
        UCharacterAgentComponent* Agent = NewObject<UCharacterAgentComponent>(Character);
        Agent->RegisterComponent();
        return Agent;
    }

    FEngineTestFixture Game;
    // Points at the character of the latest SpawnAgent call only.
    ACharacter* Character = nullptr;
};
} // namespace

TEST_F(CharacterAgentComponentTest, EachCheckJudgesTheCapsuleAndTheNavigationMesh)
{
    // A spot that no check here would produce, so a location kept from before can be told from one
    // newly written or reset to zero.
    const FVector Previous(-7.0, -7.0, -7.0);
    struct FCase
    {
        const TCHAR* Name;
        FVector Location;
        bool bController;
        bool bBlocker;
        TArray<ECollisionChannel> Channels;
        bool bValid;
        bool bFree;
    };
    // The first and third cases have the same blocker and differ only in the channel list: with no
    // channels the capsule is not tested and counts as free. At X 3000 the character is far beyond
    // the mesh edge at 1000, so it is free but not valid. Without a controller the free location
    // is still recorded.
    const FCase Cases[] = {
        {TEXT("on the mesh, no channels: the mesh decides"), FVector(100.0, 0.0, Standing), true, true, {}, true,
         true},
        {TEXT("on the mesh and free of the channels"), FVector(100.0, 0.0, Standing), true, false,
         {ECC_WorldDynamic}, true, true},
        {TEXT("a blocked capsule"), FVector(100.0, 0.0, Standing), true, true, {ECC_WorldDynamic}, false, false},
        {TEXT("free but off the mesh"), FVector(3000.0, 0.0, Standing), true, false, {ECC_WorldDynamic}, false,
         true},
        {TEXT("no controller: never valid"), FVector(100.0, 0.0, Standing), false, false, {}, false, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UCharacterAgentComponent* Agent = SpawnAgent(Case.Location, Case.bController);
        // The 20 unit half size around the character's own location puts the blocker well inside
        // the capsule, and its object type is the one the cases list.
        UBoxComponent* Blocker = Case.bBlocker ? SpawnBox(Case.Location, FVector(20.0), ECC_WorldDynamic) : nullptr;
        Agent->CollisionChannels = Case.Channels;
        // Starts each case from neither valid nor triggered, so a true value afterwards can only
        // come from a check made during the next second.
        Agent->SetAgentState(false, false, Previous);
        Game.AdvanceSeconds(1.0);

        EXPECT_EQ(Agent->IsValid(), Case.bValid);
        EXPECT_EQ(Agent->WasTriggered(), Case.bValid);
        if (Case.bValid)
        {
            // The point on the mesh (about the floor's top) raised by the half height.
            EXPECT_NEAR(Agent->GetValidAgentLocation().X, Case.Location.X, 1.0);
            // The mesh only approximates the floor's surface, hence the wide tolerance around 0 +
            // 88.
            EXPECT_NEAR(Agent->GetValidAgentLocation().Z, HalfHeight, 15.0);
        }
        else
        {
            EXPECT_EQ(Agent->GetValidAgentLocation(), Previous) << "a failed check keeps the last valid spot";
        }
        // Unlike the valid location, this is the character's own position, not moved onto the
        // mesh, so it is compared exactly.
        EXPECT_EQ(Agent->GetLastFreeLocation(), Case.bFree ? Case.Location : FVector::ZeroVector);
        // All cases share one world and mostly one spot. A character or blocker left behind could
        // block the next capsule, so both go, and a frame runs before the next spawn.
        Character->Destroy();
        if (Blocker)
        {
            Blocker->GetOwner()->Destroy();
        }
        Game.TickFrames(1);
    }
}

TEST_F(CharacterAgentComponentTest, ChecksOnceASecondAndResetKeepsOnlyTheValidLocation)
{
    UCharacterAgentComponent* Agent = SpawnAgent(FVector(100.0, 0.0, Standing), true);
    EXPECT_TRUE(Agent->IsActive());
    // The first check comes with the first tick; only the later ones wait for the interval.
    Game.TickFrames(1);
    ASSERT_TRUE(Agent->IsValid());
    const FVector Valid = Agent->GetValidAgentLocation();

    Character->SetActorLocation(FVector(3000.0, 0.0, Standing));
    Game.AdvanceSeconds(0.5);
    EXPECT_TRUE(Agent->IsValid()) << "no check within the second";
    // Together with the half second before, 1.1 seconds have passed since the move, so the next
    // check has run and seen the character off the mesh.
    Game.AdvanceSeconds(0.6);
    EXPECT_FALSE(Agent->IsValid());
    EXPECT_TRUE(Agent->WasTriggered()) << "a check succeeded since the last reset";
    EXPECT_EQ(Agent->GetValidAgentLocation(), Valid);
    // No channels are set, so the capsule counts as free even off the mesh and this location
    // follows the character.
    EXPECT_EQ(Agent->GetLastFreeLocation(), FVector(3000.0, 0.0, Standing));

    Agent->Reset();
    EXPECT_FALSE(Agent->WasTriggered());
    EXPECT_FALSE(Agent->IsValid());
    EXPECT_EQ(Agent->GetLastFreeLocation(), FVector::ZeroVector);
    EXPECT_FLOAT_EQ(Agent->GetLastFreeRadius(), 0.0f);
    EXPECT_EQ(Agent->GetValidAgentLocation(), Valid) << "reset keeps the valid location";

    Character->SetActorLocation(FVector(-200.0, 50.0, Standing));
    // Just over one interval, enough for a new check to fill the state again after the reset.
    Game.AdvanceSeconds(1.1);
    EXPECT_TRUE(Agent->WasTriggered());
    EXPECT_TRUE(Agent->IsValid());
    EXPECT_NEAR(Agent->GetValidAgentLocation().X, -200.0, 1.0);
}

TEST_F(CharacterAgentComponentTest, TheCapsuleSizeFollowsTheSmallerHorizontalScaleAndTheVerticalScale)
{
    UCharacterAgentComponent* Agent = SpawnAgent(FVector(100.0, 0.0, 2.0 * Standing), true);
    // The radius takes the smaller of 3 and 2, giving 34 * 2 = 68, and the half height takes the
    // vertical scale, giving 88 * 0.5 = 44. The half height is expected as it is, although it is
    // now below the radius.
    Character->GetCapsuleComponent()->SetWorldScale3D(FVector(3.0, 2.0, 0.5));
    Game.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(Agent->GetLastFreeRadius(), float(Radius * 2.0));
    EXPECT_FLOAT_EQ(Agent->GetLastFreeHalfHeight(), float(HalfHeight * 0.5));
}

TEST_F(CharacterAgentComponentTest, AnOwnerThatIsNoCharacterIsNeverChecked)
{
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    UCharacterAgentComponent* Agent = NewObject<UCharacterAgentComponent>(Prop);
    Agent->RegisterComponent();
    // Both flags and the location are set by hand to values a failed check would change, then more
    // than one interval passes. That they survive shows that no check ran, not that one succeeded.
    Agent->SetAgentState(true, true, FVector(1.0, 2.0, 3.0));
    Game.AdvanceSeconds(1.5);
    EXPECT_TRUE(Agent->IsValid()) << "the tick does nothing without a capsule";
    EXPECT_EQ(Agent->GetValidAgentLocation(), FVector(1.0, 2.0, 3.0));
}
