// Towers and their weak points: hits, weak-point hits, instant tags, the random weak points, the
// crumble once the recorded enemies are dead, and the fall of the enemies when it is destroyed.
#include "Feature/Encounter/Tower/Tower.h"

#include "Components/BoxComponent.h"
#include "Components/DecalComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/Tower/TowerWeakPoint.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
// Takes a tower through reset, activation, hits and destruction, with three weak points and
// enemies placed by hand. The order of calls matters: ResetTower draws the active weak points and
// restores the hit points, then ActivateTower records the enemies standing in the area. An enemy
// must therefore be added before activation, or the tower starts to crumble at once and switches
// its weak points off. Hit hands a made-up hit straight to the tower's damage handler, so no
// collision query or weapon takes part.
class ATowerTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(ATowerTestEnemy, ACharacterAIBase)
};

class TowerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // A fixed seed for the C library's generator; the tests still ask which weak point is
        // active and do not count on a certain one.
        std::srand(7);
        Tower = Game.World()->SpawnActor<ATower>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
        // Reaches 300 units each way from the origin: enemies at 0 or 100 are inside, the one at
        // 5000 is outside.
        Tower->EnemyReferenceArea->SetBoxExtent(FVector(300.0, 300.0, 300.0));
        for (int32 Index = 0; Index < 3; ++Index)
        {
            Tower->WeakPoints.Add(Game.World()->SpawnActor<ATowerWeakPoint>(FVector(2000.0 + 200.0 * Index, 0.0, 0.0),
                                                                            FRotator::ZeroRotator));
        }
        // The tower was spawned with an empty list, so it needs a reset to draw from the three
        // weak points just added.
        Tower->ResetTower();
    }
    ATowerTestEnemy* AddEnemy(const FVector& Location)
    {
        ATowerTestEnemy* Enemy = Game.World()->SpawnActor<ATowerTestEnemy>(Location, FRotator::ZeroRotator);
        // The maximum goes first, so that 50 is within it when the hit points are set.
        Enemy->HitPoint.SetMaxValue(50.0f);
        Enemy->SetHitPoint(50.0f);
        // There is no floor in this world; a walking enemy would fall out of the area when frames
        // are ticked.
        Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
        return Enemy;
    }
    // Returns the first active weak point, or null when none is on. A null passed on to Hit means
    // a hit on the body, so a test that depends on the weak point should check it first.
    ATowerWeakPoint* ActiveWeakPoint() const
    {
        for (ATowerWeakPoint* WeakPoint : Tower->WeakPoints)
        {
            if (Tower->IsWeakPointActive(WeakPoint))
            {
                return WeakPoint;
            }
        }
        return nullptr;
    }
    // Counting also checks each weak point: its decal shows exactly when it is active, and it
    // knows its tower. A call is thus an assertion in itself, even where only the number is
    // compared.
    int32 ActiveWeakPoints() const
    {
        int32 Count = 0;
        for (ATowerWeakPoint* WeakPoint : Tower->WeakPoints)
        {
            Count += Tower->IsWeakPointActive(WeakPoint) ? 1 : 0;
            EXPECT_EQ(WeakPoint->Decal->IsVisible(), Tower->IsWeakPointActive(WeakPoint));
            EXPECT_EQ(WeakPoint->GetTower(), Tower);
        }
        return Count;
    }
    // A hit on the tower's body, or on WeakPoint's collision, carrying Tag when given; whether the
    // tower took it (it hands the incoming result back).
    bool Hit(ATowerWeakPoint* WeakPoint = nullptr, FGameplayTag Tag = FGameplayTag())
    {
        FHitResult Result;
        // The component is the one thing filled in, and it tells the tower whether its body or a
        // weak point was struck.
        Result.Component = WeakPoint ? static_cast<UPrimitiveComponent*>(WeakPoint->Collision)
                                     : static_cast<UPrimitiveComponent*>(Tower->Mesh);
        DamageProperty Damage;
        if (Tag.IsValid())
        {
            Damage.HitTags.AddTag(Tag);
        }
        DamageResult In;
        // Only the incoming result is marked as a hit. Out reads as a hit when the tower hands
        // that result back, and does not when the tower refuses it.
        In.Resolve = EDamageResolve::Hit;
        DamageResult Out;
        Tower->OnReceiveDamage(Result, Damage, In, Out);
        return Out.Resolve == EDamageResolve::Hit;
    }

    FEngineTestFixture Game;
    ATower* Tower = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ATowerTestEnemy, "/Script/ProductionTests") {}

TEST_F(TowerTest, TenBodyHitsOrFourWeakPointHitsDestroyIt)
{
    // A living enemy in the area keeps the tower from crumbling on activation.
    AddEnemy(FVector(0.0, 0.0, 100.0));
    Tower->ActivateTower();
    // Each body hit takes one of the 10 points, so nine hits leave 1 and the tenth destroys the
    // tower.
    for (int32 Index = 0; Index < 9; ++Index)
    {
        Hit();
    }
    EXPECT_EQ(Tower->CurrentHitPoint, 1);
    EXPECT_FALSE(Tower->IsTowerDestroyed());
    Hit();
    EXPECT_TRUE(Tower->IsTowerDestroyed());
    EXPECT_TRUE(Tower->IsDeadInterface());

    Tower->ResetTower();
    // The reset forgets the recorded enemies, so the second fight needs a living one of its own.
    AddEnemy(FVector(0.0, 100.0, 100.0));
    Tower->ActivateTower();
    // Asked for only now, because the reset has drawn the active weak points again.
    ATowerWeakPoint* WeakPoint = ActiveWeakPoint();
    ASSERT_NE(WeakPoint, nullptr);
    TArray<int32> HitPoints;
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Hit(WeakPoint);
        HitPoints.Add(Tower->CurrentHitPoint);
    }
    // A weak-point hit takes 3: 10, 7, 4, 1. The fourth would give -2 and is held at 0.
    EXPECT_EQ(HitPoints, (TArray<int32>{7, 4, 1, 0}));
    EXPECT_TRUE(Tower->IsTowerDestroyed());
    EXPECT_FALSE(Tower->Mesh->IsVisible());
    EXPECT_FALSE(Tower->Mesh->IsCollisionEnabled());
    EXPECT_EQ(ActiveWeakPoints(), 0);
}

TEST_F(TowerTest, TheActiveWeakPointsAreExactlyTheCountAskedForWithinWhatThereIs)
{
    struct FCase
    {
        int32 Count;
        int32 Active;
    };
    // A count of 5 is cut to the three weak points there are, and -1 works like 0 but is logged.
    for (const FCase& Case : {FCase{2, 2}, FCase{5, 3}, FCase{0, 0}, FCase{-1, 0}})
    {
        // The count is read when the tower resets, so it has to be set before the draws.
        Tower->WeakPointCount = Case.Count;
        // Drawn several times, because a random choice that took one weak point twice would come
        // up short only now and then.
        for (int32 Draw = 0; Draw < 5; ++Draw)
        {
            Tower->ResetTower();
            EXPECT_EQ(ActiveWeakPoints(), Case.Active) << "count " << Case.Count;
        }
    }
    EXPECT_TRUE(Game.Log().Contains(TEXT("WeakPointCount -1 is negative")));
}

TEST_F(TowerTest, HitsBeforeActivationOrWithAnIgnoredTagChangeNothing)
{
    // The tower is reset but not activated yet, so it refuses hits on the body and on a weak point
    // alike.
    EXPECT_FALSE(Hit());
    EXPECT_FALSE(Hit(ActiveWeakPoint(), TAG_Character_Type_Fire));
    EXPECT_EQ(Tower->CurrentHitPoint, 10);

    AddEnemy(FVector(0.0, 0.0, 100.0));
    Tower->ActivateTower();
    // Added after activation and still obeyed, so the ignore list is consulted at the hit.
    Tower->IgnoreDamageTags.AddTag(TAG_Character_Type_Fire);
    EXPECT_FALSE(Hit(nullptr, TAG_Character_Type_Fire));
    EXPECT_EQ(Tower->CurrentHitPoint, 10);
    // TAG_Character_Type_Fire in the list does not cover TAG_Character_Type, so this hit counts as
    // a plain one, 10 to 9.
    EXPECT_TRUE(Hit(nullptr, TAG_Character_Type));
    EXPECT_EQ(Tower->CurrentHitPoint, 9) << "the ignore list matches exactly";
}

TEST_F(TowerTest, InstantTagsDestroyItOnTheBodyOrOnAWeakPoint)
{
    AddEnemy(FVector(0.0, 0.0, 100.0));
    Tower->InstantDestroyTags.AddTag(TAG_Character_Type_Fire);
    Tower->WeakPointInstantDestroyTags.AddTag(TAG_StatusEffect_Burn);
    Tower->ActivateTower();
    Hit(nullptr, TAG_StatusEffect_Burn);
    EXPECT_EQ(Tower->CurrentHitPoint, 9) << "the weak-point tag counts only on a weak point";
    // A plain weak-point hit would leave 6 of the 9 points, so only the tag can have destroyed the
    // tower.
    Hit(ActiveWeakPoint(), TAG_StatusEffect_Burn);
    EXPECT_TRUE(Tower->IsTowerDestroyed());

    Tower->ResetTower();
    // No enemy is added this time: even a crumbling tower takes body hits, so the check below
    // holds either way.
    Tower->ActivateTower();
    Hit(nullptr, TAG_Character_Type_Fire);
    EXPECT_TRUE(Tower->IsTowerDestroyed());
}

TEST_F(TowerTest, AnEmptyAreaCrumblesAtOnceAndGoesThreeSecondsLater)
{
    Tower->ActivateTower();
    EXPECT_TRUE(Tower->bCrumbling);
    EXPECT_EQ(ActiveWeakPoints(), 0) << "a crumbling tower's weak points are off";
    // 2.9 seconds and then 0.2 more bracket the end of the crumble at three seconds.
    Game.AdvanceSeconds(2.9);
    EXPECT_FALSE(Tower->IsTowerDestroyed());
    Game.AdvanceSeconds(0.2);
    EXPECT_TRUE(Tower->IsTowerDestroyed());
    EXPECT_FALSE(Tower->bCrumbling);
}

TEST_F(TowerTest, HitsWhileCrumblingStillCount)
{
    // Set before the reset, which copies it into the current hit points.
    Tower->HitPointValue = 2;
    Tower->ResetTower();
    Tower->ActivateTower();
    ASSERT_TRUE(Tower->bCrumbling);
    // No time passes between activation and these two hits, so the crumble cannot have destroyed
    // the tower by itself.
    Hit();
    Hit();
    EXPECT_TRUE(Tower->IsTowerDestroyed()) << "destroyed before the crumble ends";
}

TEST_F(TowerTest, TheRecordedEnemiesDieWithItAndTheirDeathsCrumbleIt)
{
    ATowerTestEnemy* First = AddEnemy(FVector(0.0, 0.0, 100.0));
    ATowerTestEnemy* Second = AddEnemy(FVector(100.0, 0.0, 100.0));
    // Far outside the area, so it is not recorded and has to outlive the tower.
    ATowerTestEnemy* Outside = AddEnemy(FVector(5000.0, 0.0, 100.0));
    Tower->ActivateTower();
    EXPECT_EQ(Tower->Enemies.Num(), 2);
    EXPECT_FALSE(Tower->bCrumbling);
    // Destroyed by a call and not by hits, which leaves the enemies' deaths to the destruction
    // alone.
    Tower->DestroyTower(true, FHitResult());
    EXPECT_TRUE(First->IsDead());
    EXPECT_TRUE(Second->IsDead());
    EXPECT_FALSE(Outside->IsDead());

    Tower->ResetTower();
    EXPECT_TRUE(Tower->Enemies.IsEmpty());
    ATowerTestEnemy* Third = AddEnemy(FVector(0.0, 100.0, 100.0));
    ATowerTestEnemy* Fourth = AddEnemy(FVector(0.0, -100.0, 100.0));
    Tower->ActivateTower();
    ASSERT_EQ(Tower->Enemies.Num(), 2);
    // Takes exactly the hit points left. One of two recorded enemies is still alive, so nothing
    // crumbles yet.
    Third->AITakeHitPointDamage(Third->GetHitPoint(), true);
    EXPECT_FALSE(Tower->bCrumbling);
    // The last death starts the crumble within this call; no frame is ticked before the check.
    Fourth->AITakeHitPointDamage(Fourth->GetHitPoint(), true);
    EXPECT_TRUE(Tower->bCrumbling) << "every recorded enemy is dead";
}

TEST_F(TowerTest, AResetWhileCrumblingStopsTheCrumble)
{
    Tower->ActivateTower();
    ASSERT_TRUE(Tower->bCrumbling);
    Tower->ResetTower();
    // Longer than the three-second crumble, so a countdown that outlived the reset would have
    // destroyed the tower by now.
    Game.AdvanceSeconds(4.0);
    EXPECT_FALSE(Tower->IsTowerDestroyed());
    EXPECT_TRUE(Tower->Mesh->IsVisible());
    EXPECT_EQ(Tower->CurrentHitPoint, 10);
}

TEST_F(TowerTest, AWeakPointHandsItsHitsToItsTowerAndSoftLocksWithIt)
{
    ATowerWeakPoint* WeakPoint = Tower->WeakPoints[0];
    EXPECT_EQ(WeakPoint->GetDamageRedirectActor(), Tower);
    EXPECT_TRUE(WeakPoint->CanSoftLock());
    Tower->DestroyTower(false, FHitResult());
    EXPECT_FALSE(WeakPoint->CanSoftLock());
    // Has no tower to ask, so it cannot be locked on to.
    ATowerWeakPoint* Loose = Game.World()->SpawnActor<ATowerWeakPoint>();
    EXPECT_FALSE(Loose->CanSoftLock());
    EXPECT_EQ(Tower->GetGenericTeamId(), FGenericTeamId(2));
}
