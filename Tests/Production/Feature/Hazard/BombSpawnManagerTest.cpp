// The bomb spawn manager's volleys and area, the trap's staggered fuses, and the bomber's handler.
#include <gtest/gtest.h>

#include "Animation/AnimTypes.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Hazard/ActorBombHandlerComponent.h"
#include "Feature/Hazard/BombSpawnManager.h"
#include "Feature/Hazard/BombTrapTriggerBox.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Bomb.h"

#include "HazardTestSupport.h"

#include <algorithm>

namespace
{
// Gives each test a hazard world with a player at (0, 0, 100) for the managers to throw at.
class BombSpawnManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Hazards.IsReady());
        Player = Hazards.SpawnPlayer(FVector(0.0, 0.0, 100.0));
        ASSERT_NE(Player, nullptr);
    }
    // Answers null when the spawn fails, so callers assert on the result. The bomb class is set
    // after the spawn, before the test asks for a throw.
    ABombSpawnManager* SpawnManager(const FVector& Location = FVector::ZeroVector)
    {
        auto* Manager = Hazards.World()->SpawnActor<ABombSpawnManager>(Location, FRotator());
        if (Manager)
        {
            Manager->BombTemplate = ABomb::StaticClass();
        }
        return Manager;
    }
    // A bomb returned to the pool stays in the world as an actor, so iterating over the bombs is
    // not enough: those in the pool are left out.
    TArray<ABomb*> ActiveBombs() const
    {
        TArray<ABomb*> Found;
        for (TActorIterator<ABomb> It(Hazards.World()); It; ++It)
        {
            if (!It->IsInPool())
            {
                Found.Add(*It);
            }
        }
        return Found;
    }
    void ReturnAll()
    {
        // ActiveBombs answers a separate array, so returning a bomb does not disturb the loop.
        for (ABomb* Bomb : ActiveBombs())
        {
            Bomb->ReturnToPool();
        }
    }

    FHazardTestWorld Hazards;
    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

TEST_F(BombSpawnManagerTest, AVolleyHoldsADrawnCountAndNoneComesDuringADrain)
{
    struct FCase
    {
        const char* Name;
        int32 Min;
        int32 Max;
        float Draw;
        int32 Expected;
    };
    // A draw of 0.99 over 2..4 has to give 4, so Max itself can be drawn. With 3..1 the same high
    // draw gives 3, neither 1 nor a negative count.
    const FCase Cases[] = {
        {"2..4, low draw", 2, 4, 0.0f, 2},
        {"2..4, high draw", 2, 4, 0.99f, 4},
        {"3..1: Max below Min gives Min", 3, 1, 0.99f, 3},
        {"0..0: no bombs", 0, 0, 0.5f, 0},
    };
    ABombSpawnManager* Manager = SpawnManager();
    ASSERT_NE(Manager, nullptr);
    EXPECT_FALSE(Manager->IsActorTickEnabled()) << "begin play switches the tick off";
    // Without this the manager would not tick and no case below would see a volley.
    Manager->SetActorTickEnabled(true);
    for (const FCase& Case : Cases)
    {
        Manager->MinNumSpawnBomb = Case.Min;
        Manager->MaxNumSpawnBomb = Case.Max;
        Hazards.FixRandom({Case.Draw});
        Hazards.TickFrames(1);
        EXPECT_EQ(ActiveBombs().Num(), Case.Expected) << Case.Name << " (cooldown 0: a volley each frame)";
        // Empties the field, so that the next case counts its own volley alone.
        ReturnAll();
    }

    // With 2..2 any volley would hold two bombs whatever the draw, so a count of zero below can
    // come only from the drain.
    Manager->MinNumSpawnBomb = 2;
    Manager->MaxNumSpawnBomb = 2;
    Player->SetCurrentStateType(EFSMPlayerStateType::QiDrain);
    Hazards.TickFrames(3);
    EXPECT_EQ(ActiveBombs().Num(), 0) << "no counting while the player drains";
    EXPECT_FLOAT_EQ(Manager->GetCooldownElapsed(), 0.0f);
}

TEST_F(BombSpawnManagerTest, SpawnBombNeedsThePlayerAndThrowsAtIt)
{
    ABombSpawnManager* Manager = SpawnManager();
    ASSERT_NE(Manager, nullptr);
    Manager->RandomMinSpawnRadius = 300.0f;
    Manager->RandomMaxSpawnRadius = 300.0f;
    Hazards.FixRandom({});
    AActor* Bomber = Hazards.SpawnTarget(FVector(300.0, 0.0, 0.0));
    ABomb* Bomb = Manager->SpawnBomb(Bomber, nullptr);
    ASSERT_NE(Bomb, nullptr);
    EXPECT_EQ(Bomb->GetOwner(), Bomber);
    EXPECT_FALSE(Bomb->GetLaunchVelocity().IsZero()) << "launched before the spawn was finished";

    ABombSpawnManager* Lonely = nullptr;
    {
        // The player goes before the second manager is spawned, so that manager cannot hold on to
        // one it found earlier.
        Player->Destroy();
        Lonely = SpawnManager();
    }
    ASSERT_NE(Lonely, nullptr);
    // The first manager's bomb is still in flight, so the count is compared with this one and not
    // with zero. It would show a bomb that was spawned and then given up.
    const int32 Before = ActiveBombs().Num();
    EXPECT_EQ(Lonely->SpawnBomb(nullptr, nullptr), nullptr) << "no player: no bomb parked at the origin";
    EXPECT_EQ(ActiveBombs().Num(), Before);
}

TEST_F(BombSpawnManagerTest, TheAreaCountsItsFacesAsInside)
{
    ABombSpawnManager* Manager = SpawnManager(FVector(100.0, 0.0, 0.0));
    ASSERT_NE(Manager, nullptr);
    Manager->BomberArea->SetBoxExtent(FVector(1000.0, 200.0, 500.0));
    struct FCase
    {
        const char* Name;
        double Yaw;
        FVector Scale;
        FVector Location;
        bool bInside;
    };
    // The centre is at X 100 and the half extent 1000, so the face lies at 1100: 1100 is inside,
    // 1100.5 is not. Turned by 90 degrees, X 400 is 300 from the centre, past the short half
    // extent of 200. Scaled by 2 the face moves to 100 + 2000 = 2100, so 2099 is inside. With Z
    // scaled to 0 any height counts as local 0, even 90000.
    const FCase Cases[] = {
        {"centre", 0.0, FVector(1.0), FVector(100.0, 0.0, 0.0), true},
        {"on a face", 0.0, FVector(1.0), FVector(1100.0, 0.0, 0.0), true},
        {"on the top face", 0.0, FVector(1.0), FVector(100.0, 0.0, 500.0), true},
        {"just past a face", 0.0, FVector(1.0), FVector(1100.5, 0.0, 0.0), false},
        {"turned: the long side lies along world Y", 90.0, FVector(1.0), FVector(100.0, 900.0, 0.0), true},
        {"turned: the short side lies along world X", 90.0, FVector(1.0), FVector(400.0, 0.0, 0.0), false},
        {"scaled by 2", 0.0, FVector(2.0), FVector(2099.0, 0.0, 0.0), true},
        {"an axis scaled to 0 maps to 0", 0.0, FVector(1.0, 1.0, 0.0), FVector(100.0, 0.0, 90000.0), true},
    };
    for (const FCase& Case : Cases)
    {
        // Rotation and scale are both set for each case, so nothing carries over from the one
        // before.
        Manager->SetActorRotation(FRotator(0.0, Case.Yaw, 0.0));
        Manager->SetActorScale3D(Case.Scale);
        EXPECT_EQ(Manager->IsInsideBomberArea(Case.Location), Case.bInside) << Case.Name;
    }
}

TEST_F(BombSpawnManagerTest, TwoTrapsOnTheSamePooledBombsStaggerEachLaunchFromLifeTime)
{
    // The second round runs on bombs the first one returned. A delay written into a bomb's
    // LifeTime would survive the pool and lengthen the fuses of round 1.
    for (int32 Round = 0; Round < 2; ++Round)
    {
        auto* Trap = Hazards.World()->SpawnActor<ABombTrapTriggerBox>(FVector(0.0, 0.0, 0.0), FRotator());
        ASSERT_NE(Trap, nullptr);
        Trap->BombTemplate = ABomb::StaticClass();
        Trap->DelayExplodeTime = 0.5f;
        Trap->TargetLocations = {FTransform(FVector(100.0, 0.0, 0.0)), FTransform(FVector(200.0, 0.0, 0.0)),
                                 FTransform(FVector(300.0, 0.0, 0.0))};
        Trap->Offset = FVector(0.0, 0.0, 400.0);
        Trap->ThrowBomb();
        EXPECT_FALSE(IsValid(Trap)) << "the trap destroys itself";
        TArray<ABomb*> Bombs = ActiveBombs();
        ASSERT_EQ(Bombs.Num(), 3) << "round " << Round;
        // The order of iteration need not be the order of launch, so the bombs are sorted by fuse
        // before they are compared.
        Bombs.Sort([](const ABomb& A, const ABomb& B) { return A.GetFuseRemaining() < B.GetFuseRemaining(); });
        // Each fuse is LifeTime plus the bomb's index times DelayExplodeTime: 0.8, then 0.8 + 0.5
        // = 1.3, then 0.8 + 1.0 = 1.8.
        EXPECT_FLOAT_EQ(Bombs[0]->GetFuseRemaining(), 0.8f) << "round " << Round;
        EXPECT_FLOAT_EQ(Bombs[1]->GetFuseRemaining(), 1.3f) << "round " << Round;
        EXPECT_FLOAT_EQ(Bombs[2]->GetFuseRemaining(), 1.8f) << "round " << Round;
        for (const ABomb* Bomb : Bombs)
        {
            EXPECT_FLOAT_EQ(Bomb->LifeTime, 0.8f) << "the pooled bomb's LifeTime is left alone";
        }
        ReturnAll();
    }

    auto* Empty = Hazards.World()->SpawnActor<ABombTrapTriggerBox>(FVector(0.0, 0.0, 0.0), FRotator());
    ASSERT_NE(Empty, nullptr);
    Empty->ThrowBomb();
    EXPECT_FALSE(IsValid(Empty)) << "without target points it still goes";
}

TEST_F(BombSpawnManagerTest, TheBomberThrowsThroughTheNearestManagerHoldingIt)
{
    ABombSpawnManager* Near = SpawnManager(FVector(200.0, 0.0, 0.0));
    ABombSpawnManager* Farther = SpawnManager(FVector(900.0, 0.0, 0.0));
    ASSERT_TRUE(Near && Farther);
    // A fixed volley of two, so that the counts below do not depend on a random draw.
    for (ABombSpawnManager* Manager : {Near, Farther})
    {
        Manager->MinNumSpawnBomb = 2;
        Manager->MaxNumSpawnBomb = 2;
    }
    ACharacterBase* Bomber = Hazards.World()->SpawnActor<ACharacterBase>(FVector(100.0, 0.0, 100.0), FRotator());
    ASSERT_NE(Bomber, nullptr);
    auto* Handler = NewObject<UActorBombHandlerComponent>(Bomber);
    Handler->RegisterComponent();
    // The bomber at X 100 is 100 from Near's centre and 800 from Farther's.
    EXPECT_EQ(Handler->GetActiveBombSpawnManager(), Near);

    Handler->OnMontageNotifyBegin(FName(TEXT("OtherNotify")), FBranchingPointNotifyPayload());
    EXPECT_EQ(ActiveBombs().Num(), 0) << "only ThrowBomb throws";
    Handler->OnMontageNotifyBegin(FName(TEXT("ThrowBomb")), FBranchingPointNotifyPayload());
    EXPECT_EQ(ActiveBombs().Num(), 2);
    for (const ABomb* Bomb : ActiveBombs())
    {
        EXPECT_EQ(Bomb->GetOwner(), Bomber);
    }
    ReturnAll();

    // X 1800 is 1600 from Near's centre but 900 from Farther's, so the default area has to reach
    // at least 900 along X and less than 1600 for this step to hold.
    Bomber->SetActorLocation(FVector(1800.0, 0.0, 100.0));
    Handler->OnMontageNotifyBegin(FName(TEXT("ThrowBomb")), FBranchingPointNotifyPayload());
    EXPECT_EQ(Handler->GetActiveBombSpawnManager(), Farther) << "it left the first area: searched again";
    ReturnAll();

    Bomber->SetActorLocation(FVector(9000.0, 0.0, 100.0));
    Handler->OnMontageNotifyBegin(FName(TEXT("ThrowBomb")), FBranchingPointNotifyPayload());
    // The manager used for the last throw must be let go, not kept, once the bomber has left its
    // area and no other holds it.
    EXPECT_EQ(Handler->GetActiveBombSpawnManager(), nullptr);
    EXPECT_EQ(ActiveBombs().Num(), 0) << "outside every area: nothing";
}
