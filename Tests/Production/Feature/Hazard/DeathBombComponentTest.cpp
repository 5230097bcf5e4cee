// The death bomb: the throw on the next timer tick, the wait for a qi drain to end (three periods
// at most), cancellation by the pool, and the ring of landing points.
#include <gtest/gtest.h>

#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"
#include "EngineUtils.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Hazard/DeathBombComponent.h"
#include "Feature/Projectile/Bomb.h"

#include "HazardTestSupport.h"

namespace
{
// A death is simulated by broadcasting the enemy's delegate, and the throw is observed through the
// static bomb event, of which only the landing points of Thrown are kept.
class DeathBombComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hazards.IsReady());
        Enemy = Hazards.World()->SpawnActor<ACharacterAIBase>(FVector(0.0, 0.0, 100.0), FRotator());
        ASSERT_NE(Enemy, nullptr);
        DeathBomb = NewObject<UDeathBombComponent>(Enemy);
        // Set before the component is registered, so the class is in place from the moment it goes
        // live.
        DeathBomb->BombClass = ABomb::StaticClass();
        DeathBomb->RegisterComponent();
        EventHandle = ABomb::OnAnyBombEvent().AddLambda(
            [this](const ABomb*, EBombEvent Event, const FVector& Location, int32)
            {
                if (Event == EBombEvent::Thrown)
                {
                    Landings.Add(Location);
                }
            });
    }
    // The lambda captures the fixture and the delegate is static, so the binding has to go before
    // the fixture does.
    void TearDown() override { ABomb::OnAnyBombEvent().Remove(EventHandle); }
    // Only the broadcast happens, the enemy is not removed, so one test can let it die several
    // times.
    void Die(bool bHit = true) { Enemy->OnCharacterDead.Broadcast(Enemy, bHit); }

    FHazardTestWorld Hazards;
    ACharacterAIBase* Enemy = nullptr;
    UDeathBombComponent* DeathBomb = nullptr;
    FDelegateHandle EventHandle;
    TArray<FVector> Landings;
};
} // namespace

TEST_F(DeathBombComponentTest, TheThrowComesOnTheNextTimerTickNeverInsideTheDeath)
{
    // Takes the drain out of the picture, which leaves the plain delay to be tested.
    DeathBomb->bDeferSpawnUntilQiDrainEnd = false;
    Die();
    EXPECT_TRUE(DeathBomb->IsSpawnScheduled());
    EXPECT_EQ(Landings.Num(), 0) << "SpawnDelay 0 still waits for a timer";
    Hazards.TickFrames(1);
    EXPECT_EQ(Landings.Num(), 3);

    DeathBomb->bOnlyOnHitKill = true;
    // The total must stay at 3 from the first death, as this one reports no hit.
    Die(false);
    Hazards.TickFrames(2);
    EXPECT_EQ(Landings.Num(), 3) << "not killed by a hit";
}

TEST_F(DeathBombComponentTest, ADrainDefersTheThrowForAtMostThreePeriods)
{
    // One period is 1 s, so three end at 3 s: the first wait and two extensions.
    DeathBomb->QiDrainDeferMaxWait = 1.0f;
    Enemy->SetIsGettingQiDrained(true);
    Die();
    EXPECT_TRUE(DeathBomb->IsWaitingForQiDrainEnd());
    // 174 frames stop 0.1 s before the limit; the 8 that follow bring the total to 182, about 3.03
    // s, just past it.
    Hazards.TickFrames(174, 1.0 / 60.0); // 2.9 s
    EXPECT_EQ(Landings.Num(), 0) << "still drained within three periods";
    EXPECT_EQ(DeathBomb->GetQiDrainWaitExtensionsLeft(), 0);
    Hazards.TickFrames(8);
    EXPECT_EQ(Landings.Num(), 3) << "the end of the third period throws";
    EXPECT_FALSE(DeathBomb->IsWaitingForQiDrainEnd());

    Landings.Reset();
    // The enemy is still marked as drained, so this death waits again until the next line ends the
    // drain.
    Die();
    Enemy->SetIsGettingQiDrained(false);
    Hazards.TickFrames(1);
    EXPECT_EQ(Landings.Num(), 3) << "the drain's end throws at once";
}

TEST_F(DeathBombComponentTest, TheOwnersReturnToItsPoolCancelsAWaitingOrScheduledThrow)
{
    struct FCase
    {
        const char* Name;
        bool bDrained;
        float MaxWait;
    };
    // The first case has a throw on the timer, as no drain holds it back. The second has no timer
    // to run out, since a wait of 0 means no limit, and hangs on the drain's end alone.
    const FCase Cases[] = {
        {"scheduled", false, 10.0f},
        {"waiting without a limit", true, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        DeathBomb->QiDrainDeferMaxWait = Case.MaxWait;
        Enemy->SetIsGettingQiDrained(Case.bDrained);
        Die();
        Enemy->OnPoolEndEventDelegate.Broadcast();
        EXPECT_FALSE(DeathBomb->IsSpawnScheduled()) << Case.Name;
        EXPECT_FALSE(DeathBomb->IsWaitingForQiDrainEnd()) << Case.Name;
        // Ending the drain would set off a throw that was still waiting, so this and the 30 frames
        // after it show that the cancellation holds.
        Enemy->SetIsGettingQiDrained(false);
        Hazards.TickFrames(30);
        EXPECT_EQ(Landings.Num(), 0) << Case.Name;
    }
}

TEST_F(DeathBombComponentTest, TheRingSpreadsBetweenTheSmallerRadiusAndTheOuterOne)
{
    AHazardTestTarget* Floor = Hazards.SpawnTarget(FVector(0.0, 0.0, -20.0));
    ASSERT_NE(Floor, nullptr);
    // The floor's top is at z = 0 and the bombs start at z = 100, so a landing height of 0 shows
    // that the ground was found.
    Floor->Box->SetBoxExtent(FVector(3000.0, 3000.0, 20.0));
    struct FCase
    {
        const char* Name;
        int32 Count;
        float Min;
        float Spread;
        double ExpectedRadius;
    };
    // With each draw at 0.5 the first radius is 100 + 0.5 x 200 = 200. In the second case the
    // inner radius drops to the smaller value, 300, so the range is [300, 300]; without that the
    // result would be 350.
    const FCase Cases[] = {
        {"one bomb, radius drawn in [100, 300]", 1, 100.0f, 300.0f, 200.0},
        {"inverted radii: the inner one is the smaller", 3, 400.0f, 300.0f, 300.0},
        {"no bombs", 0, 100.0f, 300.0f, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        Landings.Reset();
        DeathBomb->BombCount = Case.Count;
        DeathBomb->MinSpreadRadius = Case.Min;
        DeathBomb->SpreadRadius = Case.Spread;
        // Jitter and radius of each bomb in turn.
        Hazards.FixRandom({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
        const FVector Origin(0.0, 0.0, 100.0);
        EXPECT_EQ(DeathBomb->SpawnBombs(Origin), Case.Count) << Case.Name;
        ASSERT_EQ(Landings.Num(), Case.Count) << Case.Name;
        for (int32 Index = 0; Index < Case.Count; ++Index)
        {
            const FVector& Landing = Landings[Index];
            EXPECT_NEAR(FVector(Landing.X, Landing.Y, 0.0).Size(), Case.ExpectedRadius, 0.01) << Case.Name;
            EXPECT_NEAR(Landing.Z, 0.0, 0.01) << Case.Name << ": on the floor";
            const double Angle = FMath::Atan2(Landing.Y, Landing.X);
            const double Step = UE_DOUBLE_TWO_PI / FMath::Max(Case.Count, 1);
            // Three bombs stand 120 degrees apart, with cosines 1, -0.5 and -0.5. Comparing
            // cosines avoids the wrap of Atan2, which reports 240 degrees as -120.
            EXPECT_NEAR(FMath::Cos(Angle), FMath::Cos(Index * Step), 1e-3) << Case.Name << ": a draw of 0.5 adds no jitter";
        }
        // No frame is ticked here, so the bombs have not exploded and must be returned by hand
        // before the next case.
        for (TActorIterator<ABomb> It(Hazards.World()); It; ++It)
        {
            It->ReturnToPool();
        }
    }
}
