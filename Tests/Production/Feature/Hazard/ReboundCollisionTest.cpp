// Rebounds: the window draws, reuses and removes the enemy's rebound; the flying enemy strikes each
// actor once (never the character that caused the rebound) with the record of its kind; the impact
// passive damages the enemy per impact; an obstacle behind the enemy slams it and ends the rebound.
#include <gtest/gtest.h>

#include "Animation/AnimTypes.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Hazard/Notify/NotifyRebound.h"
#include "Feature/Hazard/ReboundCollision.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include "HazardTestSupport.h"

namespace
{
// The flying enemy: it records the hits made in its name and the damage it takes.
class AReboundTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AReboundTestEnemy, ACharacterAIBase)
public:
    // Keeps the record by value, so a test can still read it once the rebound has gone back to the
    // pool. The base version is not called; a hit made in the enemy's name leaves an entry in
    // Struck and nothing else here.
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override
    {
        Struck.Add({HitResult.GetActor(), Calculation});
    }
    // Hands the incoming result on unchanged and keeps a copy of the damage. As the base is not
    // called, no base reaction to damage runs, and the same enemy can be slammed again in the next
    // case of a test.
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override
    {
        (void)HitResult;
        OutDamageResult = InDamageResult;
        Taken.Add(Damage);
    }
    TArray<TPair<AActor*, DamageCalculation>> Struck;
    TArray<DamageProperty> Taken;
};

// A rebound with its content's shape.
class AReboundTestCollision : public AReboundCollision
{
    DECLARE_CLASS(AReboundTestCollision, AReboundCollision)
public:
    AReboundTestCollision()
    {
        Sphere = CreateDefaultSubobject<USphereComponent>(FName(TEXT("ReboundSphere")));
        // The tests bring actors to 30 units from the enemy to touch this 40 unit sphere, and park
        // them around Far, thousands of units off, to keep them out of it.
        Sphere->SetSphereRadius(40.0f, false);
        // The profile goes in first because applying one replaces the channel responses; the call
        // for all channels after it would otherwise be undone.
        Sphere->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")), false);
        // The game's character channel too.
        Sphere->SetCollisionResponseToAllChannels(ECR_Overlap);
        // Begin-overlap events need this flag on the components that meet; without it an actor
        // moved into the sphere would go unnoticed.
        Sphere->SetGenerateOverlapEvents(true);
        Sphere->SetupAttachment(GetRootComponent());
    }
    USphereComponent* Sphere = nullptr;
};

// Player 0 with the impact passive equipped (or not).
class AReboundTestPlayer : public ACharacterPlayerBase
{
    DECLARE_CLASS(AReboundTestPlayer, ACharacterPlayerBase)
public:
    // Answers for the impact passive's row alone, so a query for another row stays false even with
    // bPassive set.
    bool IsPassiveSkillTagNameActive(FName RowName) const override
    {
        return bPassive && RowName == FName(AReboundCollision::ImpactPassiveRowName);
    }
    // While the passive is off the caller's own Default comes back. The 40 is the number the
    // damage tests look for in AttackDamage.
    float GetPassiveSkillFloat(FName RowName, float Default) const override
    {
        return IsPassiveSkillTagNameActive(RowName) ? 40.0f : Default;
    }
    bool bPassive = false;
};
} // namespace

IMPLEMENT_CLASS(AReboundTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AReboundTestCollision, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AReboundTestPlayer, "/Script/ProductionTests") {}

namespace
{
const FVector EnemyLocation(0.0, 0.0, 100.0);
// Parking place for actors that must not touch the rebound yet. Each is offset along Y from here
// (500, 900, -300 and so on), so the parked ones do not share a spot.
const FVector Far(4000.0, 0.0, 100.0);

class ReboundCollisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hazards.IsReady());
        Enemy = Hazards.World()->SpawnActor<AReboundTestEnemy>(EnemyLocation, FRotator());
        Cause = Hazards.World()->SpawnActor<ACharacterBase>(Far + FVector(0.0, 500.0, 0.0), FRotator());
        ASSERT_TRUE(Enemy && Cause);
        // Set before a window opens, because the tests expect the new rebound to have this
        // character as its target, and so to spare it and credit damage to it.
        Enemy->SetAttackingTarget(Cause);
        Window = NewObject<UNotifyRebound>();
        Window->ReboundCollisionClass = AReboundTestCollision::StaticClass();
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp failed, and then Window may not have been
        // created yet.
        if (Window)
        {
            Window->MarkAsGarbage();
        }
    }
    // Drives the notify by hand, without an animation, and reads the rebound back from the enemy's
    // registration. The result is null when nothing was registered, so callers assert on it first.
    AReboundCollision* Begin()
    {
        Window->NotifyBegin(Enemy->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
        return AReboundCollision::GetReboundCollision(Enemy);
    }
    void End() { Window->NotifyEnd(Enemy->GetMesh(), nullptr, FAnimNotifyEventReference()); }
    // Counts entries instead of searching for one, so a second strike on the same actor shows as 2
    // and fails the "once" checks.
    int32 StruckOn(const AActor* Actor) const
    {
        int32 Count = 0;
        for (const auto& Entry : Enemy->Struck)
        {
            Count += Entry.Key == Actor ? 1 : 0;
        }
        return Count;
    }
    // May be called repeatedly in one test: the first controller is reused and possesses the
    // newest player, so the latest bPassive is the one that counts for player 0.
    void SpawnPlayer(bool bPassive)
    {
        auto* Player = Hazards.World()->SpawnActor<AReboundTestPlayer>(Far + FVector(0.0, -800.0, 0.0), FRotator());
        ASSERT_NE(Player, nullptr);
        Player->bPassive = bPassive;
        APlayerController* Controller = Hazards.World()->GetFirstPlayerController();
        if (!Controller)
        {
            Controller = Hazards.World()->SpawnActor<APlayerController>();
        }
        Controller->Possess(Player);
    }

    FHazardTestWorld Hazards;
    AReboundTestEnemy* Enemy = nullptr;
    ACharacterBase* Cause = nullptr;
    UNotifyRebound* Window = nullptr;
};
} // namespace

TEST_F(ReboundCollisionTest, EachActorIsStruckOnceWithTheRecordOfItsKindAndTheCauseNever)
{
    AReboundCollision* Rebound = Begin();
    ASSERT_NE(Rebound, nullptr);
    EXPECT_TRUE(Window->bReboundSpawned);
    EXPECT_EQ(Rebound->GetOwner(), Enemy);
    EXPECT_EQ(Rebound->GetReboundTarget(), Cause);
    // The two records get different ratios, 2 and 3, so the ratio seen in a strike tells which
    // record was used. They are set after Begin and before anything is moved in, so the rebound
    // has to read them at the time of the strike.
    Rebound->HitOtherCharacterDamage.AttackDamageRatio = 2.0f;
    Rebound->HitEnvironmentActorDamage.AttackDamageRatio = 3.0f;

    auto* Other = Hazards.World()->SpawnActor<ACharacterBase>(Far + FVector(0.0, 900.0, 0.0), FRotator());
    AHazardTestTarget* Prop = Hazards.SpawnTarget(Far + FVector(0.0, -300.0, 0.0));
    auto* Shield = Hazards.World()->SpawnActor<AHazardTestShield>(Far + FVector(0.0, -600.0, 0.0), FRotator());
    ASSERT_TRUE(Other && Prop && Shield);
    // The shield stands in for the prop: a touch on it counts as a touch on its Body.
    Shield->Body = Prop;
    // The maximum is raised before the value so that 100 lies within the range when it is set. The
    // character must count as living, or it would be passed over like the fallen one below.
    Other->HitPoint.MaxValue = 100.0f;
    Other->SetHitPoint(100.0f);
    ASSERT_FALSE(Other->IsDead());
    auto* Fallen = Hazards.World()->SpawnActor<ACharacterBase>(Far + FVector(0.0, 1200.0, 0.0), FRotator());
    ASSERT_NE(Fallen, nullptr);
    // Brought to its minimum and confirmed dead while still parked; moved in alive, it would be a
    // valid victim.
    Fallen->SetHitPoint(Fallen->HitPoint.MinValue);
    ASSERT_TRUE(Fallen->IsDead());
    Fallen->SetActorLocation(EnemyLocation + FVector(0.0, -30.0, 0.0));
    EXPECT_EQ(StruckOn(Fallen), 0) << "a dead character";

    // The cause stays inside the sphere for the rest of the test, so the final count of two
    // strikes also proves that it was not struck later.
    Cause->SetActorLocation(EnemyLocation + FVector(0.0, 30.0, 0.0));
    EXPECT_EQ(StruckOn(Cause), 0) << "the character that caused the rebound";

    struct FCase
    {
        const char* Name;
        AActor* Actor;
        float Ratio;
    };
    const FCase Cases[] = {{"a character", Other, 2.0f}, {"an object", Prop, 3.0f}};
    for (const FCase& Case : Cases)
    {
        const FVector Away = Case.Actor->GetActorLocation();
        Case.Actor->SetActorLocation(EnemyLocation + FVector(30.0, 0.0, 0.0));
        // No frame is ticked between the move and this check: the strike happens while
        // SetActorLocation updates the overlaps.
        ASSERT_EQ(StruckOn(Case.Actor), 1) << Case.Name;
        // The last entry belongs to this case because the actors are brought in one at a time and
        // exactly one strike on this one was just confirmed.
        const DamageCalculation& Used = Enemy->Struck.Last().Value;
        EXPECT_FLOAT_EQ(Used.AttackDamageRatio, Case.Ratio) << Case.Name;
        // The same tag is expected for the prop; the two kinds differ in their record, not in this
        // tag.
        EXPECT_TRUE(Used.HitTags.HasTagExact(TAG_Developer_Rebound_OtherCharacter)) << Case.Name;
        // Moving out and back in produces a fresh begin-overlap. The count must stay at 1, so the
        // rebound has to remember its victims after they leave.
        Case.Actor->SetActorLocation(Away);
        Case.Actor->SetActorLocation(EnemyLocation + FVector(30.0, 0.0, 0.0));
        EXPECT_EQ(StruckOn(Case.Actor), 1) << Case.Name << ": once per rebound, even touching again";
        Case.Actor->SetActorLocation(Away);
    }
    // Two strikes are expected in total, one on the character and one on the prop. A strike on the
    // shield, the cause or the fallen character would make it three.
    Shield->SetActorLocation(EnemyLocation + FVector(-30.0, 0.0, 0.0));
    EXPECT_EQ(Enemy->Struck.Num(), 2) << "the prop's shield: the prop was struck already";
    EXPECT_TRUE(Enemy->Taken.IsEmpty()) << "without the passive the enemy takes nothing per impact";

    // Closing the window pools the rebound, unregisters it from the enemy and empties HitActors.
    // Victims left in that list would be spared by the next rebound that reuses the object.
    End();
    EXPECT_TRUE(Rebound->IsInPool());
    EXPECT_EQ(AReboundCollision::GetReboundCollision(Enemy), nullptr);
    EXPECT_TRUE(Rebound->HitActors.IsEmpty());
}

TEST_F(ReboundCollisionTest, WithTheImpactPassiveTheEnemyTakesItsValuePerImpact)
{
    // The player has to be possessed before the first impact, since the passive is looked up on
    // player 0.
    SpawnPlayer(true);
    AReboundCollision* Rebound = Begin();
    ASSERT_NE(Rebound, nullptr);
    // With a ratio of 1 the expected damage is exactly the passive's 40.
    Rebound->HitMobileActorDamage.AttackDamageRatio = 1.0f;
    // Spawned already inside the sphere, so the impact comes from the spawn itself and not from a
    // later move.
    AHazardTestTarget* Prop = Hazards.SpawnTarget(EnemyLocation + FVector(30.0, 0.0, 0.0));
    ASSERT_NE(Prop, nullptr);
    ASSERT_EQ(Enemy->Taken.Num(), 1);
    EXPECT_FLOAT_EQ(Enemy->Taken[0].AttackDamage, 40.0f);
    EXPECT_TRUE(Enemy->Taken[0].HitTags.HasTagExact(TAG_Developer_Rebound_OwnerCharacter));
    // The impact is credited to the character that caused the rebound, neither to the enemy itself
    // nor to the player whose passive supplies the value.
    EXPECT_EQ(Enemy->Taken[0].DamageOwner.Get(), Cause) << "in the name of the enemy's attacking target";
    End();
}

TEST_F(ReboundCollisionTest, AnObstacleBehindSlamsTheEnemyAndEndsTheRebound)
{
    struct FCase
    {
        const char* Name;
        bool bPassive;
        float Expected;
    };
    // Both cases use the same enemy. The slam is reported either way; the passive decides its
    // amount. The ratio of 5 set below shows in neither result: 0 without the passive, and 40, not
    // 200, with it.
    const FCase Cases[] = {{"without the passive", false, 0.0f}, {"with the passive", true, 40.0f}};
    for (const FCase& Case : Cases)
    {
        SpawnPlayer(Case.bPassive);
        // The enemy outlives each case, so the previous slam has to be cleared before exactly one
        // is expected again.
        Enemy->Taken.Reset();
        AReboundCollision* Rebound = Begin();
        ASSERT_NE(Rebound, nullptr) << Case.Name;
        // Names the object channels that count as obstacles. It is set on the live rebound before
        // the first frame, when the space behind the enemy is checked.
        Rebound->HitObjectCollisionChannel = {ECC_WorldDynamic};
        Rebound->OwnerCharacterDamage.AttackDamageRatio = 5.0f;

        // A character behind is no wall.
        Cause->SetActorLocation(EnemyLocation + FVector(-90.0, 0.0, 0.0));
        // One frame is run for the character just as for the wall, and both stand at the same
        // offset of -90. What differs is the kind of actor, so the missing slam is down to that.
        Hazards.TickFrames(1);
        EXPECT_TRUE(Enemy->Taken.IsEmpty()) << Case.Name;
        EXPECT_FALSE(Rebound->IsInPool()) << Case.Name;
        // Back to its place from SetUp, which leaves the wall as the one thing behind the enemy.
        Cause->SetActorLocation(Far + FVector(0.0, 500.0, 0.0));

        AHazardTestTarget* Wall = Hazards.SpawnTarget(EnemyLocation + FVector(-90.0, 0.0, 0.0));
        ASSERT_NE(Wall, nullptr);
        Hazards.TickFrames(1);
        ASSERT_EQ(Enemy->Taken.Num(), 1) << Case.Name;
        EXPECT_FLOAT_EQ(Enemy->Taken[0].AttackDamage, Case.Expected) << Case.Name;
        EXPECT_TRUE(Enemy->Taken[0].HitTags.HasTagExact(TAG_Developer_Rebound_OwnerCharacter)) << Case.Name;
        // The rebound is already pooled here although End has not been called: the slam itself
        // ended it.
        EXPECT_TRUE(Rebound->IsInPool()) << Case.Name;
        EXPECT_EQ(AReboundCollision::GetReboundCollision(Enemy), nullptr) << Case.Name;
        // Removed before the next case, whose rebound would otherwise find this wall in the frame
        // meant for the character.
        Wall->Destroy();
        // Closes a window whose rebound is already gone, which the notify has to tolerate.
        End();
    }
}

TEST_F(ReboundCollisionTest, ASecondWindowMovesTheRebound)
{
    AReboundCollision* First = Begin();
    ASSERT_NE(First, nullptr);
    // Changed between the two Begin calls with no End in between, so the reused rebound must take
    // up the new position.
    Window->SpawnPosition = FVector(0.0, 0.0, 50.0);
    AReboundCollision* Second = Begin();
    EXPECT_EQ(Second, First);
    int32 Out = 0;
    for (TActorIterator<AReboundCollision> It(Hazards.World()); It; ++It)
    {
        // Pooled rebounds remain actors in the world and turn up in the iteration, so those in the
        // pool are counted as zero.
        Out += It->IsInPool() ? 0 : 1;
    }
    EXPECT_EQ(Out, 1);
    // Position and rotation are relative to what the rebound is attached to, not world values. The
    // yaw of -90 is not set by this test; it comes with the placement.
    EXPECT_TRUE(First->GetRootComponent()->GetRelativeLocation().Equals(FVector(0.0, 0.0, 50.0), 1e-6));
    EXPECT_TRUE(First->GetRootComponent()->GetRelativeRotation().Equals(FRotator(0.0, -90.0, 0.0), 1e-6));
    // The name shows the collision class without its leading A.
    EXPECT_EQ(Window->GetNotifyName(), TEXT("Rebound: ReboundTestCollision"));
    End();
}

TEST_F(ReboundCollisionTest, AReboundWithoutAPoolIsRemovedAtTheWindowsEnd)
{
    auto* LevelScript = Cast<ALevelScriptActorBase>(Hazards.World()->GetLevelScriptActor());
    ASSERT_NE(LevelScript, nullptr);
    // Reaches the level script's pool pointer through reflection by property name and keeps the
    // address of the slot, so that it can be emptied and refilled.
    AActor** PoolSlot = LevelScript->GetClass()
                            ->FindPropertyByName(TEXT("LoadingSharedObjectPool"))
                            ->ContainerPtrToValuePtr<AActor*>(LevelScript);
    AActor* Pool = *PoolSlot;
    *PoolSlot = nullptr;
    // The slot is empty just for this call and is refilled right after it, before any assertion
    // can leave the test, so teardown finds the level with its pool again.
    AReboundCollision* Rebound = Begin();
    *PoolSlot = Pool;
    ASSERT_NE(Rebound, nullptr) << "registered all the same";
    EXPECT_EQ(Rebound->GetPool(), nullptr);
    EXPECT_EQ(Rebound->GetReboundTarget(), Cause);
    End();
    // With no pool to return to, the rebound is destroyed at the end of the window.
    EXPECT_TRUE(Rebound->IsPendingKillPending()) << "not left striking in the enemy's name";
    EXPECT_EQ(AReboundCollision::GetReboundCollision(Enemy), nullptr);
}
