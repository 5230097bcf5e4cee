/*
 * Simulates chains above a block floor and checks how they collide, when they sound, how they push
 * themselves apart and how they carry a component at their end. Each test configures its chain in
 * a callback given to the spawn, steps the game a fixed number of ticks and then reads the chain's
 * points or the recorder that listens to it. Where exact motion matters, gravity and stiffness are
 * set to zero so that a single effect moves the points.
 */
#include "ChainTestSupport.h"
#include "Components/SceneComponent.h"

#include <gtest/gtest.h>

namespace
{
// A floor whose top is at Z 0 under a chain at Z 100.
class FChainCollisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Recorder = NewObject<UChainEventRecorder>();
        // The block is centred at Z -50 and reaches 50 up, which puts its top at Z 0.
        Game.SpawnBlock(FVector(0.0, 0.0, -50.0), FVector(1000.0, 1000.0, 50.0));
    }

    // Configure runs after the default collision setup, so a test can override that setup, as the
    // one that turns collision off does.
    UChainComponent* SpawnHanging(TFunctionRef<void(UChainComponent&)> Configure)
    {
        UChainComponent* Chain = Game.SpawnChain(FVector(0.0, 0.0, 100.0),
                                                 [&](UChainComponent& Chain)
                                                 {
                                                     FChainTestGame::Collides(Chain);
                                                     Configure(Chain);
                                                 });
        // Listening starts before a test takes its first step, so no broadcast made while stepping
        // is missed.
        Recorder->Listen(*Chain);
        return Chain;
    }

    FChainTestGame Game;
    UChainEventRecorder* Recorder = nullptr;
};

TEST_F(FChainCollisionTest, AFreeEndStopsOnTheFloorAndTheHitsAreBroadcast)
{
    // The start stays pinned at Z 100, and the free end swings down to the floor.
    UChainComponent* Chain = SpawnHanging([](UChainComponent& Chain) { Chain.attachEnd = false; });
    Game.Steps(600, Recorder);
    const ChainPoint End = Chain->GetChainPoints().Last();
    // A sphere of radius 10 resting on a floor at Z 0 has its centre at Z 10. The bounds allow it
    // to sink by half a centimetre or float by one.
    EXPECT_GT(End.position.Z, 10.0 - 0.5) << "the sphere of radius 10 rests on the floor";
    EXPECT_LT(End.position.Z, 10.0 + 1.0);
    ASSERT_FALSE(Recorder->Collisions.IsEmpty());
    bool bBlocking = false;
    // One blocking hit in the first broadcast is enough; the other hits in it may be of another
    // kind.
    for (const FHitResult& Hit : Recorder->Collisions[0])
    {
        bBlocking = bBlocking || Hit.bBlockingHit;
    }
    EXPECT_TRUE(bBlocking);
    EXPECT_FALSE(Recorder->Sounds.IsEmpty()) << "the fall is loud enough";
}

// Two points resting on the floor (their spheres touch it) are pushed together along X and into
// the floor: the floor puts them back on top, and of their 8 cm along it they keep 1 - friction.
TEST_F(FChainCollisionTest, AHitKeepsTheTangentialMotionScaledByOneMinusFriction)
{
    UChainComponent* Chain = SpawnHanging(
        [](UChainComponent& Chain)
        {
            Chain.segments = 2;
            Chain.endPoint = FVector(40.0, 0.0, 0.0);
            Chain.chainLength = 1.0f;
            Chain.attachStart = false;
            Chain.attachEnd = false;
            Chain.gravity = 0.0f;
            // With no rounds of corrections, the link between the two points cannot alter the
            // motion that friction leaves.
            Chain.stiffness = 0;
            Chain.friction = 0.25f;
            Chain.SetWorldLocation(FVector(0.0, 0.0, 10.0));
        });
    // The radius of 100 takes in both points, so both indices come back.
    EXPECT_EQ(Chain->ApplyForce(FVector::ZeroVector, 100.0f, FVector(8.0, 0.0, -4.0)), (TArray<int32>{0, 1}));
    Game.Steps(1, Recorder);
    EXPECT_EQ(Recorder->Collisions.Num(), 2) << "one broadcast per point";
    for (const ChainPoint& Point : Chain->GetChainPoints())
    {
        EXPECT_NEAR(Point.position.Z, 10.0, 0.05);
        // The points moved 8 cm along X and 4 cm down. The floor undoes the drop and friction of
        // 0.25 leaves 8 * 0.75 = 6 cm along X.
        const FVector Motion = Point.position - Point.oldPosition;
        EXPECT_NEAR(Motion.X, 8.0 * 0.75, 0.05);
        EXPECT_NEAR(Motion.Z, 0.0, 0.05);
    }
}

TEST_F(FChainCollisionTest, ACollisionOffChainNeitherCollidesNorSounds)
{
    UChainComponent* Chain = SpawnHanging(
        [](UChainComponent& Chain)
        {
            Chain.attachEnd = false;
            // Overrides the collision that SpawnHanging has just switched on.
            Chain.SetCollisionEnabled(ECollisionEnabled::NoCollision);
        });
    Game.Steps(120, Recorder);
    EXPECT_TRUE(Recorder->Collisions.IsEmpty());
    EXPECT_TRUE(Recorder->Sounds.IsEmpty());
    // Shows that the chain really reached the floor's height, so the empty lists above are not due
    // to a chain that never got there.
    EXPECT_LT(Chain->GetChainPoints().Last().position.Z, 0.0) << "it falls into the floor";
}

struct FSoundSkipCase
{
    const char* Name;
    int32 SoundSkip;
    // The spacing in ticks that is expected, given apart from SoundSkip because 0 and negative
    // values count as 1.
    int32 Period;
    bool bWarns;
};

class FChainSoundSkipTest : public FChainCollisionTest, public ::testing::WithParamInterface<FSoundSkipCase>
{
};

TEST_P(FChainSoundSkipTest, SoundsComeOnlyOnTicksThatAreMultiplesOfSoundSkip)
{
    const FSoundSkipCase& Case = GetParam();
    SpawnHanging(
        [&](UChainComponent& Chain)
        {
            Chain.attachEnd = false;
            // A threshold of zero keeps loudness from deciding, so that the tick count alone does.
            Chain.soundThreshold = 0.0f;
            Chain.soundSkip = Case.SoundSkip;
        });
    Game.Steps(6, Recorder);
    TArray<int32> Expected;
    // A period of 2 gives ticks 2, 4 and 6; a period of 1 gives all six.
    for (int32 Tick = 1; Tick <= 6; ++Tick)
    {
        if (Tick % Case.Period == 0)
        {
            Expected.Add(Tick);
        }
    }
    EXPECT_EQ(Recorder->SoundTicks, Expected);
    // One warning in all, not one for each of the six ticks.
    EXPECT_EQ(Game.Fixture().Log().Count("soundSkip"), Case.bWarns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ChainCollision, FChainSoundSkipTest,
                         ::testing::Values(FSoundSkipCase{"One", 1, 1, false},
                                           FSoundSkipCase{"Two", 2, 2, false},
                                           FSoundSkipCase{"ZeroCountsAsOne", 0, 1, true},
                                           FSoundSkipCase{"NegativeCountsAsOne", -3, 1, true}),
                         [](const ::testing::TestParamInfo<FSoundSkipCase>& Info)
                         { return std::string(Info.param.Name); });

// Four points 1 cm apart, free and weightless: the first and the last are closer than the
// self-collision width, and each is pushed away from the other.
TEST_F(FChainCollisionTest, SelfCollisionPushesClosePointsApart)
{
    UChainComponent* Chain = SpawnHanging(
        [](UChainComponent& Chain)
        {
            Chain.segments = 4;
            // The end point divided by the segments gives the spacing, 4 / 4 = 1 cm, so the points
            // start at X 0, 1, 2 and 3.
            Chain.endPoint = FVector(4.0, 0.0, 0.0);
            Chain.chainLength = 1.0f;
            Chain.attachStart = false;
            Chain.attachEnd = false;
            Chain.gravity = 0.0f;
            Chain.stiffness = 0;
            Chain.selfCollision = true;
        });
    Game.Steps(2);
    const TArray<ChainPoint> Points = Chain->GetChainPoints();
    EXPECT_LT(Points[0].position.X, -2.0);
    EXPECT_GT(Points[3].position.X, 4.0);
    // Only points 0 and 3 are more than two indices apart. Point 1 has all the others within two,
    // so it must stay exactly where it began.
    EXPECT_NEAR(Points[1].position.X, 1.0, 1e-6) << "a neighbour within two is never pushed";
}

struct FCarryCase
{
    const char* Name;
    bool bRotate;
};

class FChainCarryTest : public FChainCollisionTest, public ::testing::WithParamInterface<FCarryCase>
{
};

TEST_P(FChainCarryTest, TheCarriedEndComponentFollowsTheLastPoint)
{
    AActor* Lamp = Game.World()->SpawnActor<AActor>();
    USceneComponent* LampRoot = NewObject<USceneComponent>(Lamp);
    Lamp->SetRootComponent(LampRoot);
    LampRoot->RegisterComponent();
    FComponentReference Reference;
    // Only the actor is named, with no component, and it is the actor's root that the test expects
    // to be carried.
    Reference.OtherActor = Lamp;
    UChainComponent* Chain = SpawnHanging(
        [&](UChainComponent& Chain)
        {
            Chain.attachEnd = false;
            Chain.attachComponentToEnd = Reference;
            Chain.rotateEndAttachment = GetParam().bRotate;
        });
    Game.Steps(30);
    const ChainPoint End = Chain->GetChainPoints().Last();
    EXPECT_TRUE(LampRoot->GetComponentLocation().Equals(End.position, 1e-4));
    if (GetParam().bRotate)
    {
        EXPECT_TRUE(LampRoot->GetComponentQuat().Equals(FQuat(End.rotation), 1e-4));
    }
    else
    {
        // Without rotateEndAttachment the lamp follows in position only and keeps the zero
        // rotation it was spawned with.
        EXPECT_TRUE(LampRoot->GetComponentRotation().Equals(FRotator::ZeroRotator, 1e-6));
    }
}

INSTANTIATE_TEST_SUITE_P(ChainCollision, FChainCarryTest,
                         ::testing::Values(FCarryCase{"WithRotation", true},
                                           FCarryCase{"LocationOnly", false}),
                         [](const ::testing::TestParamInfo<FCarryCase>& Info)
                         { return std::string(Info.param.Name); });
} // namespace
