/*
 * Checks the component that carries the player to or past a target in step with a montage. The
 * fixture places a player and a target on a line, and each test lays the floors and walls it
 * needs. Three layers are covered: measuring how far beyond the target the way is free, running a
 * root motion arc that follows the montage's clock, and starting a whole jump from a notify, whose
 * settings turn the distance into arc height and play rate. The component finds its running arc by
 * an ID, where 0 stands for no jump.
 */
#include "Feature/Player/PlayerJumpToTargetComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/RootMotionSource_JumpToTarget.h"
#include "Feature/Player/Targeting/NotifyJumpToTarget.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// A player (capsule radius 10, half height 88) at the origin facing +X and a target character
// (radius 20) 200 units ahead, both with their feet at z 0. The measure starts at the target's
// far edge, x 220; each test lays the floor and walls it needs.
class PlayerJumpToTargetTest : public ::testing::Test
{
public:
    // The target's centre at x 200 plus its radius of 20. Distances in the floor and wall cases
    // count from here.
    static constexpr double StartX = 220.0;

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Player->GetCapsuleComponent()->SetCapsuleSize(10.0f, 88.0f);
        // The capsule's location is its centre, so a half height of 88 at z 88 puts the feet on z
        // 0.
        Player->SetActorLocation(FVector(0.0, 0.0, 88.0));
        Jump = Player->JumpToTargetComp;
        ASSERT_NE(Jump, nullptr);
        Target = Game.World()->SpawnActor<ACharacter>();
        ASSERT_NE(Target, nullptr);
        Target->GetCapsuleComponent()->SetCapsuleSize(20.0f, 88.0f);
        Target->SetActorLocation(FVector(200.0, 0.0, 88.0));
    }
    void TearDown() override
    {
        // Montages and notifies made by the tests belong to no actor in the world, so they are
        // collected in this list and released here.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    AActor* AddBox(const FVector& Min, const FVector& Max)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        // A box is described by its centre and half its size. Corners (-80, -300, -20) and (820,
        // 300, 0), for example, give the extent (450, 300, 10) around (370, 0, -10).
        Box->SetBoxExtent((Max - Min) / 2.0);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation((Min + Max) / 2.0);
        return Actor;
    }
    // Floor along X from StartX + From to StartX + To, its top at TopZ.
    void AddFloor(double From, double To, double TopZ = 0.0)
    {
        // The floor is 20 thick and hangs below TopZ, so TopZ is the height a probe hits. From and
        // To may be negative to reach back under the target and the player.
        AddBox(FVector(StartX + From, -300.0, TopZ - 20.0), FVector(StartX + To, 300.0, TopZ));
    }

    UAnimInstance* PlayMontage(float Length)
    {
        USkeletalMeshComponent* Mesh = Player->GetMesh();
        Mesh->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        // The mesh needs a live anim instance before a montage can play on it.
        Mesh->InitializeAnimScriptInstance();
        Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // Without blend times a stopped montage ends at once; a blend out would keep it alive for
        // further ticks.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
        UAnimInstance* Anim = Mesh->GetAnimInstance();
        // EXPECT and a branch stand in for ASSERT, which gtest allows only in functions that
        // return void.
        EXPECT_NE(Anim, nullptr);
        if (Anim)
        {
            EXPECT_GT(Anim->Montage_Play(Montage), 0.0f);
        }
        return Anim;
    }
    // An arc from the player to the target that lasts Duration seconds.
    TSharedPtr<RootMotionSource_JumpToTarget> MakeArc(float Duration)
    {
        TSharedPtr<RootMotionSource_JumpToTarget> Arc = MakeShared<RootMotionSource_JumpToTarget>();
        Arc->InstanceName = ProductionConstants::JumpToTargetRootMotionName;
        Arc->Priority = 500;
        Arc->Duration = Duration;
        Arc->StartLocation = Player->GetActorLocation();
        // Start and landing share the height 88, so half way the arc should be at x 200 and z 88 +
        // 200 = 288.
        Arc->TargetLocation = FVector(400.0, 0.0, 88.0);
        Arc->ArcHeight = 200.0f;
        return Arc;
    }
    TSharedPtr<FRootMotionSource> RunningArc() const
    {
        // Looked up by ID on each call, so the result is null as soon as the movement no longer
        // holds the arc.
        return Player->GetCharacterMovement()->GetRootMotionSourceByID(Jump->GetRootMotionSourceID());
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    UPlayerJumpToTargetComponent* Jump = nullptr;
    ACharacter* Target = nullptr;
    UAnimMontage* Montage = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

TEST_F(PlayerJumpToTargetTest, DefaultsAreTheTunedOnes)
{
    // A fresh object shows the class defaults, untouched by the player that owns Jump.
    const UPlayerJumpToTargetComponent* Defaults = NewObject<UPlayerJumpToTargetComponent>();
    EXPECT_EQ(Defaults->ObstacleObjectTypes,
              (TArray<ECollisionChannel>{ECC_WorldStatic, ECC_WorldDynamic, ECC_Destructible}));
    EXPECT_EQ(Defaults->FloorCheckSpacing, 50.0f);
    EXPECT_EQ(Defaults->MaxFloorDrop, 60.0f);
    EXPECT_FALSE(Defaults->bDebug);
    EXPECT_FALSE(Jump->IsComponentTickEnabled()) << "ticks only while a jump runs";
}

namespace
{
// One measuring case. Lay is a plain function pointer, so the lambdas in the table can't capture
// and get the fixture as an argument. Label becomes part of the gtest name and must therefore be
// unique and free of spaces.
struct SafeDistanceCase
{
    const char* Label;
    void (*Lay)(PlayerJumpToTargetTest&);
    float Spacing;
    float MaxDistance;
    float Expected;
};

// gtest finds this by argument lookup and prints the label instead of the struct's raw bytes.
void PrintTo(const SafeDistanceCase& Case, std::ostream* Out)
{
    *Out << Case.Label;
}

void OpenFloor(PlayerJumpToTargetTest& T)
{
    // Reaches 600 beyond the start, well past the 300 that the cases ask for, so the floor's end
    // never limits them.
    T.AddFloor(-300.0, 600.0);
}

// A crack in the floor from 12 to 18 beyond the start.
void Crack(PlayerJumpToTargetTest& T)
{
    T.AddFloor(-300.0, 12.0);
    T.AddFloor(18.0, 600.0);
}

// Each row holds label, layout, probe spacing, distance asked for and distance expected. The
// result is the last point with floor under it before the first gap or wall, and 0 if the start
// itself has no floor. Zero and negative distances give 0. A spacing below 10 is raised to 10:
// with 5 the probes at 10 and 20 straddle the crack from 12 to 18, while a real probe at 15 would
// fall in.
const SafeDistanceCase SafeDistanceCases[] = {
    {"OpenFloor", OpenFloor, 50.0f, 300.0f, 300.0f},
    {"NoDistanceAsked", OpenFloor, 50.0f, 0.0f, 0.0f},
    {"NegativeDistance", OpenFloor, 50.0f, -5.0f, 0.0f},
    // Floor only under the probes at 0, 50, 100 and where the capsule (radius 10) touches the wall
    // at 120: a probe anywhere else would find none.
    {"WallAt120",
     [](PlayerJumpToTargetTest& T)
     {
         T.AddFloor(-5.0, 5.0);
         T.AddFloor(45.0, 55.0);
         T.AddFloor(95.0, 115.0);
         // The sweep stops when the capsule touches, its radius of 10 short of the wall: 120 - 10
         // = 110. The last floor piece reaches to 115 so that this end point is floored as well.
         T.AddBox(FVector(T.StartX + 120.0, -300.0, 0.0), FVector(T.StartX + 140.0, 300.0, 400.0));
     },
     50.0f, 300.0f, 110.0f},
    {"PitFrom75",
     [](PlayerJumpToTargetTest& T)
     {
         T.AddFloor(-300.0, 75.0);
         // The lower floor lies 100 down, more than MaxFloorDrop of 60, so it counts as missing.
         // The probe at 100 fails and the one at 50 is the last good one.
         T.AddFloor(75.0, 600.0, -100.0);
     },
     50.0f, 300.0f, 50.0f},
    {"DropWithinTheLimit",
     [](PlayerJumpToTargetTest& T)
     {
         T.AddFloor(-300.0, 75.0);
         // A drop of 40 stays within the limit of 60, so the way goes on to the full 300.
         T.AddFloor(75.0, 600.0, -40.0);
     },
     50.0f, 300.0f, 300.0f},
    {"NoFloorAtTheTargetsEdge", [](PlayerJumpToTargetTest& T) { T.AddFloor(10.0, 600.0); }, 50.0f, 300.0f,
     0.0f},
    // Probes every 15 fall into the crack at once; probes every 10 step over it.
    {"Spacing15FallsIntoACrack", Crack, 15.0f, 300.0f, 0.0f},
    {"Spacing5ProbesEvery10", Crack, 5.0f, 300.0f, 300.0f},
};

// Joins the fixture's world with gtest's parameter, so GetParam and the Add helpers are both at
// hand in the test body.
class PlayerJumpSafeDistance : public PlayerJumpToTargetTest,
                               public ::testing::WithParamInterface<SafeDistanceCase>
{
};
} // namespace

TEST_P(PlayerJumpSafeDistance, TheWayBeyondTheTargetEndsAtTheFirstWallOrMissingFloor)
{
    const SafeDistanceCase& Case = GetParam();
    Case.Lay(*this);
    Jump->FloorCheckSpacing = Case.Spacing;
    // The half unit of tolerance leaves room for the small gap a sweep keeps to what it hits.
    EXPECT_NEAR(Jump->MeasureSafeJumpDistance(Target, Case.MaxDistance), Case.Expected, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerJumpSafeDistance, ::testing::ValuesIn(SafeDistanceCases),
                         [](const ::testing::TestParamInfo<SafeDistanceCase>& Info)
                         { return std::string(Info.param.Label); });

TEST_F(PlayerJumpToTargetTest, ATargetOnThePlayersSpotIsMeasuredAlongThePlayersFacing)
{
    AddBox(FVector(-600.0, -600.0, -20.0), FVector(600.0, 600.0, 0.0));
    // A wall across +Y, 150 from the player; the target's edge lies at y 20, so the capsule of
    // radius 10 touches the wall 120 beyond it.
    AddBox(FVector(-600.0, 150.0, 0.0), FVector(600.0, 170.0, 400.0));
    // With both at one spot there is no direction from player to target, so the facing has to
    // supply it.
    Target->SetActorLocation(Player->GetActorLocation());
    Player->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    // Yaw 90 faces +Y: the wall at 150 less the target's radius 20 and the player's radius 10
    // leaves 120.
    EXPECT_NEAR(Jump->MeasureSafeJumpDistance(Target, 300.0f), 120.0f, 0.5);
    Player->SetActorRotation(FRotator(0.0, 0.0, 0.0));
    EXPECT_NEAR(Jump->MeasureSafeJumpDistance(Target, 300.0f), 300.0f, 0.5) << "facing +X the way is open";
}

TEST_F(PlayerJumpToTargetTest, WithoutAPlayerOrTargetNothingIsMeasured)
{
    AddBox(FVector(-600.0, -600.0, -20.0), FVector(600.0, 600.0, 0.0));
    // A missing target yields 0 and a log line rather than a crash.
    EXPECT_EQ(Jump->MeasureSafeJumpDistance(nullptr, 300.0f), 0.0f);
    EXPECT_TRUE(Game.Log().Contains(TEXT("no target to measure a safe jump beyond")));
    AActor* Plain = Game.World()->SpawnActor<AActor>();
    // The same component on a plain actor: it finds no player as its owner, so even a valid target
    // gives 0.
    auto* Stray = NewObject<UPlayerJumpToTargetComponent>(Plain);
    Stray->RegisterComponent();
    Stray->BeginPlay();
    EXPECT_EQ(Stray->MeasureSafeJumpDistance(Target, 300.0f), 0.0f) << "an owner that is no player";
}

TEST_F(PlayerJumpToTargetTest, IgnoredActorsAreTheAttachmentsOfBothThenTheTarget)
{
    AActor* Sword = Game.World()->SpawnActor<AActor>();
    AActor* Gem = Game.World()->SpawnActor<AActor>();
    AActor* Shield = Game.World()->SpawnActor<AActor>();
    for (AActor* Actor : {Sword, Gem, Shield})
    {
        // Attachment works between root components, and a plain actor starts without one.
        Actor->SetRootComponent(NewObject<USceneComponent>(Actor));
        Actor->GetRootComponent()->RegisterComponent();
    }
    Sword->AttachToActor(Player, FAttachmentTransformRules::KeepWorldTransform);
    // The gem hangs on the sword and not on the player, which shows that attachments of
    // attachments are collected too.
    Gem->AttachToActor(Sword, FAttachmentTransformRules::KeepWorldTransform);
    Shield->AttachToActor(Target, FAttachmentTransformRules::KeepWorldTransform);
    const TArray<AActor*> Ignored = Jump->GetIgnoredActors(Target);
    ASSERT_EQ(Ignored.Num(), 4);
    // Sword and gem may come in either order. The rest is fixed: the player's attachments, then
    // the target's, then the target itself.
    EXPECT_TRUE(Ignored[0] == Sword || Ignored[0] == Gem);
    EXPECT_TRUE(Ignored[1] == Sword || Ignored[1] == Gem);
    EXPECT_NE(Ignored[0], Ignored[1]);
    EXPECT_EQ(Ignored[2], Shield);
    EXPECT_EQ(Ignored[3], Target);
    // Without a target the player's own two attachments remain.
    EXPECT_EQ(Jump->GetIgnoredActors(nullptr).Num(), 2);
}

TEST_F(PlayerJumpToTargetTest, AJumpNeedsAPlayingMontageAndAnArc)
{
    // No montage plays yet and none is passed. The second refusal below has a montage but no arc;
    // neither may leave a source or a ticking component behind.
    EXPECT_FALSE(Jump->StartSmoothJump(Target, nullptr, 1.0f, MakeArc(1.0f)));
    PlayMontage(2.0f);
    EXPECT_FALSE(Jump->StartSmoothJump(Target, Montage, 1.0f, nullptr));
    EXPECT_FALSE(Player->GetCharacterMovement()->HasRootMotionSources());
    EXPECT_FALSE(Jump->IsComponentTickEnabled());

    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 1.0f, MakeArc(1.0f)));
    EXPECT_NE(Jump->GetRootMotionSourceID(), 0);
    EXPECT_TRUE(RunningArc().IsValid());
    EXPECT_EQ(Jump->GetJumpTarget(), Target);
    EXPECT_EQ(Jump->GetJumpMontage(), Montage);
    // The start is the montage's position at the call, here 0, and the end is the time passed in.
    EXPECT_EQ(Jump->GetJumpStartTime(), 0.0f);
    EXPECT_EQ(Jump->GetJumpEndTime(), 1.0f);
    EXPECT_TRUE(Jump->IsComponentTickEnabled());

    // A second start replaces the first arc.
    const uint16 FirstID = Jump->GetRootMotionSourceID();
    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 1.0f, MakeArc(1.0f)));
    // The old ID no longer resolves and one source remains, so two arcs never pull on the player
    // together.
    EXPECT_FALSE(Player->GetCharacterMovement()->GetRootMotionSourceByID(FirstID).IsValid());
    EXPECT_EQ(Player->GetCharacterMovement()->CurrentRootMotion.RootMotionSources.Num(), 1);
}

TEST_F(PlayerJumpToTargetTest, TheArcFollowsTheMontageWhenTheyDriftApart)
{
    PlayMontage(4.0f);
    // The jump spans montage time 0.5 to 1.5; the arc lasts 2 s.
    UAnimInstance* Anim = Player->GetMesh()->GetAnimInstance();
    // Moved before the jump starts, because the start of the window is taken from the montage's
    // position at that moment.
    Anim->Montage_SetPosition(Montage, 0.5f);
    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 1.5f, MakeArc(2.0f)));
    ASSERT_EQ(Jump->GetJumpStartTime(), 0.5f);
    struct Case
    {
        float MontagePosition;
        float ArcTime;
        float Expected;
    };
    // The expected time is (position - 0.5) / (1.5 - 0.5) x 2 s, held between 0 and 2. Drift is
    // measured as a share of the arc: 0.95 against 1.0 s is 0.05 / 2 = 0.025 and tolerated, 1.2
    // against 1.0 s is 0.1 and corrected.
    const Case Cases[] = {
        {1.0f, 0.0f, 1.0f},   // half way: the arc jumps to half its duration
        {1.0f, 0.95f, 0.95f}, // 0.025 apart: left alone
        {1.0f, 1.2f, 1.0f},   // ahead by 0.1: pulled back
        {0.2f, 0.5f, 0.0f},   // before the window: its start
        {3.0f, 0.5f, 2.0f},   // after the window: its end
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(::testing::Message() << Each.MontagePosition << " / " << Each.ArcTime);
        const TSharedPtr<FRootMotionSource> Arc = RunningArc();
        ASSERT_TRUE(Arc.IsValid());
        Anim->Montage_SetPosition(Montage, Each.MontagePosition);
        Arc->CurrentTime = Each.ArcTime;
        // A step of 0 s keeps both clocks still, so a change in the arc's time can come only from
        // the correction.
        Jump->TickComponent(0.0f, LEVELTICK_All, nullptr);
        EXPECT_NEAR(Arc->GetTime(), Each.Expected, 1e-4);
    }
}

TEST_F(PlayerJumpToTargetTest, AnEmptyJumpWindowLeavesTheArcAlone)
{
    PlayMontage(4.0f);
    // The window starts and ends at montage time 0. A length of 0 gives no progress to compute, so
    // the arc must keep its own time although the montage stands at 1.0.
    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 0.0f, MakeArc(2.0f)));
    RunningArc()->CurrentTime = 0.3f;
    Player->GetMesh()->GetAnimInstance()->Montage_SetPosition(Montage, 1.0f);
    Jump->TickComponent(0.0f, LEVELTICK_All, nullptr);
    EXPECT_FLOAT_EQ(RunningArc()->GetTime(), 0.3f);
}

TEST_F(PlayerJumpToTargetTest, AStoppedMontageRemovesTheArcOnTheNextTick)
{
    PlayMontage(4.0f);
    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 1.0f, MakeArc(1.0f)));
    Game.Tick(1.0 / 60.0);
    EXPECT_TRUE(RunningArc().IsValid()) << "still playing";
    Player->GetMesh()->GetAnimInstance()->Montage_Stop(0.0f, Montage);
    // Stopping the montage doesn't touch the arc. The component notices on its next tick and then
    // clears arc, target, montage and its own ticking together.
    EXPECT_TRUE(Player->GetCharacterMovement()->HasRootMotionSources()) << "until the tick";
    Game.Tick(1.0 / 60.0);
    EXPECT_FALSE(Player->GetCharacterMovement()->HasRootMotionSources());
    EXPECT_EQ(Jump->GetRootMotionSourceID(), 0);
    EXPECT_EQ(Jump->GetJumpTarget(), nullptr);
    EXPECT_EQ(Jump->GetJumpMontage(), nullptr);
    EXPECT_FALSE(Jump->IsComponentTickEnabled());
}

TEST_F(PlayerJumpToTargetTest, ADroppedArcOnlyStopsTheTick)
{
    PlayMontage(4.0f);
    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 1.0f, MakeArc(1.0f)));
    const uint16 ID = Jump->GetRootMotionSourceID();
    // Takes the arc away directly from the movement, without telling the component.
    Player->GetCharacterMovement()->RemoveRootMotionSourceByID(ID);
    Jump->TickComponent(0.0f, LEVELTICK_All, nullptr);
    EXPECT_FALSE(Jump->IsComponentTickEnabled());
    // Losing the arc isn't the same as stopping the jump: the tick turns itself off, but ID and
    // montage stay until StopSmoothJump clears them.
    EXPECT_EQ(Jump->GetRootMotionSourceID(), ID) << "kept until the jump is stopped";
    EXPECT_EQ(Jump->GetJumpMontage(), Montage);
    Jump->StopSmoothJump();
    EXPECT_EQ(Jump->GetRootMotionSourceID(), 0);
}

TEST_F(PlayerJumpToTargetTest, EndPlayStopsARunningJump)
{
    PlayMontage(4.0f);
    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 1.0f, MakeArc(1.0f)));
    // Without this clean-up the movement would go on applying an arc whose component no longer
    // guides it.
    Jump->EndPlay(EEndPlayReason::Destroyed);
    EXPECT_FALSE(Player->GetCharacterMovement()->HasRootMotionSources());
    EXPECT_EQ(Jump->GetRootMotionSourceID(), 0);
}

TEST_F(PlayerJumpToTargetTest, TheArcCarriesThePlayerToTheLandingPoint)
{
    PlayMontage(4.0f);
    // Falling lets the arc lift the player; walking movement would hold it to the ground.
    Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    ASSERT_TRUE(Jump->StartSmoothJump(Target, Montage, 1.0f, MakeArc(1.0f)));
    Game.AdvanceSeconds(0.5);
    // Half of the way from x 0 to 400. The tolerance of 15 allows for the whole ticks in which the
    // time advances.
    EXPECT_NEAR(Player->GetActorLocation().X, 200.0, 15.0);
    EXPECT_NEAR(Player->GetActorLocation().Z, 88.0 + 200.0, 15.0) << "the apex at half time";
    Game.AdvanceSeconds(0.5);
    EXPECT_NEAR(Player->GetActorLocation().X, 400.0, 15.0);
}

TEST(RootMotionSourceJumpToTarget, SourcesMatchWithinOneUnit)
{
    RootMotionSource_JumpToTarget Base;
    Base.InstanceName = ProductionConstants::JumpToTargetRootMotionName;
    Base.Priority = 500;
    Base.Duration = 0.8f;
    Base.StartLocation = FVector(10.0, 20.0, 30.0);
    Base.TargetLocation = FVector(400.0, 50.0, 30.0);
    Base.ArcHeight = 150.0f;
    struct Case
    {
        const char* Label;
        void (*Change)(RootMotionSource_JumpToTarget&);
        bool bMatches;
    };
    // Start and landing may differ by up to 1.0, that value included, as the first two start cases
    // show. Height, priority and duration differ by more than is accepted in their cases, and one
    // such difference is enough to refuse a match.
    const Case Cases[] = {
        {"same", [](RootMotionSource_JumpToTarget&) {}, true},
        {"start 1.0 off", [](RootMotionSource_JumpToTarget& S) { S.StartLocation.Y += 1.0; }, true},
        {"start 1.1 off", [](RootMotionSource_JumpToTarget& S) { S.StartLocation.Z -= 1.1; }, false},
        {"landing 0.9 off", [](RootMotionSource_JumpToTarget& S) { S.TargetLocation.X += 0.9; }, true},
        {"landing 1.5 off", [](RootMotionSource_JumpToTarget& S) { S.TargetLocation.Y += 1.5; }, false},
        {"height 1.5 off", [](RootMotionSource_JumpToTarget& S) { S.ArcHeight += 1.5f; }, false},
        {"other priority", [](RootMotionSource_JumpToTarget& S) { S.Priority = 1; }, false},
        {"other duration", [](RootMotionSource_JumpToTarget& S) { S.Duration = 0.9f; }, false},
    };
    for (const Case& Each : Cases)
    {
        // Each case changes a fresh copy, so the differences don't add up.
        RootMotionSource_JumpToTarget Other = Base;
        Each.Change(Other);
        EXPECT_EQ(Base.Matches(&Other), Each.bMatches) << Each.Label;
    }
    FRootMotionSource_MoveToForce MoveTo;
    // Name, priority and duration are made equal, which leaves the type as the reason for the
    // refusal.
    MoveTo.InstanceName = Base.InstanceName;
    MoveTo.Priority = Base.Priority;
    MoveTo.Duration = Base.Duration;
    EXPECT_FALSE(Base.Matches(&MoveTo)) << "another kind of source";
    EXPECT_FALSE(Base.Matches(nullptr));
}

TEST(JumpToTargetSettings, HeightAndRateFollowTheDistanceWithinTheirBounds)
{
    struct Case
    {
        double Distance;
        float Height;
        float Rate;
    };
    // Height is distance x 200 / 400 held within 100 and 400; the rate is sqrt(400 / distance)
    // held within 0.7 and 1.4. At 3000 that is 1500 cut to 400, and about 0.37 raised to 0.7. At 0
    // the quotient has no value, so the rate is 1.
    const Case Cases[] = {
        {800.0, 400.0f, 0.70710678f}, // min(400, 800 x 200 / 400); max(0.7, sqrt(0.5))
        {200.0, 100.0f, 1.4f},        // max(100, 100); min(1.4, sqrt(2))
        {400.0, 200.0f, 1.0f},        // the reference jump
        {3000.0, 400.0f, 0.7f},       // at least the slowest rate
        {0.0, 100.0f, 1.0f},          // no way to go: the lowest arc at the montage's own rate
    };
    const JumpToTargetSettings Settings;
    for (const Case& C : Cases)
    {
        EXPECT_FLOAT_EQ(Settings.ArcHeight(C.Distance), C.Height) << C.Distance;
        EXPECT_NEAR(Settings.PlayRateFactor(C.Distance), C.Rate, 1e-5) << C.Distance;
    }
}

TEST_F(PlayerJumpToTargetTest, AJumpNotifyLeapsBeforeItsTargetAndPlaysByTheDistance)
{
    // The target 800 cm + 120 ahead: landing 100 cm before its capsule leaves an 800 cm jump.
    Target->SetActorLocation(FVector(920.0, 0.0, 88.0));
    AddBox(FVector(-200.0, -300.0, -20.0), FVector(2000.0, 300.0, 0.0));
    // StartJumpToTarget is given no target; it takes the one locked here.
    Player->TemporaryLockTargetComp->SetLockingTarget(Target, 10.0f);
    UAnimInstance* Anim = PlayMontage(2.0f);
    ASSERT_NE(Anim, nullptr);
    UNotifyJumpToTarget* Notify = NewObject<UNotifyJumpToTarget>();
    Garbage.Add(Notify);
    ASSERT_TRUE(Jump->StartJumpToTarget(Notify, Montage, 1.0f));
    EXPECT_EQ(Jump->GetActiveNotify(), Notify);
    EXPECT_NEAR(Anim->Montage_GetPlayRate(Montage), 0.70710678f, 1e-5);
    const TSharedPtr<FRootMotionSource> Running = RunningArc();
    ASSERT_TRUE(Running.IsValid());
    const auto* Arc = static_cast<const RootMotionSource_JumpToTarget*>(Running.Get());
    // Target centre 920 less its radius 20 and the gap of 100 gives 800.
    EXPECT_NEAR(Arc->TargetLocation.X, 800.0, 1e-3);
    EXPECT_FLOAT_EQ(Arc->ArcHeight, 400.0f);
    // The window covers 1 s of montage time. Played at a rate of about 0.707 it takes about 1.414
    // s, and the arc has to last as long for both to end together.
    EXPECT_NEAR(Arc->GetDuration(), 1.0 / 0.70710678, 1e-3);

    // Only the window that started the jump ends it; the end puts the rate back.
    UNotifyJumpToTarget* Other = NewObject<UNotifyJumpToTarget>();
    Garbage.Add(Other);
    // The ID check alone couldn't tell two overlapping notifies apart, so the component compares
    // the notify: a foreign one changes nothing.
    Jump->StopJumpToTarget(Other);
    EXPECT_TRUE(RunningArc().IsValid());
    Jump->StopJumpToTarget(Notify);
    EXPECT_FALSE(RunningArc().IsValid());
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 1.0f);
}

TEST_F(PlayerJumpToTargetTest, ABehindJumpBeyondItsReachLandsInFrontAndNoFloorNoJump)
{
    UNotifyJumpToTarget* Notify = NewObject<UNotifyJumpToTarget>();
    Garbage.Add(Notify);
    Notify->Settings.LandingSide = EJumpLandingSide::Behind;
    Player->TemporaryLockTargetComp->SetLockingTarget(Target, 10.0f);
    UAnimInstance* Anim = PlayMontage(2.0f);
    ASSERT_NE(Anim, nullptr);
    // Neither side of the target has floor yet, so the start is refused before it touches the
    // montage's rate.
    EXPECT_FALSE(Jump->StartJumpToTarget(Notify, Montage, 1.0f)) << "no floor anywhere";
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 1.0f) << "the rate stays";

    AddBox(FVector(-200.0, -300.0, -20.0), FVector(3000.0, 300.0, 0.0));
    Target->SetActorLocation(FVector(1300.0, 0.0, 88.0)); // 1300 + 20 + 100 > 1200
    ASSERT_TRUE(Jump->StartJumpToTarget(Notify, Montage, 1.0f));
    const auto* Arc = static_cast<const RootMotionSource_JumpToTarget*>(RunningArc().Get());
    ASSERT_NE(Arc, nullptr);
    // Landing behind would need 1420, beyond the reach of 1200, so the near side is used: 1300 -
    // 20 - 100 = 1180.
    EXPECT_NEAR(Arc->TargetLocation.X, 1300.0 - 120.0, 1e-3) << "in front";

    // Ends the first jump, after which the raw Arc pointer must not be used; it is fetched anew
    // below.
    Jump->StopJumpToTarget(Notify);
    Target->SetActorLocation(FVector(600.0, 0.0, 88.0));
    ASSERT_TRUE(Jump->StartJumpToTarget(Notify, Montage, 1.0f));
    Arc = static_cast<const RootMotionSource_JumpToTarget*>(RunningArc().Get());
    ASSERT_NE(Arc, nullptr);
    EXPECT_NEAR(Arc->TargetLocation.X, 600.0 + 120.0, 1e-3) << "behind, within reach and floored";
    // Over the target (600 of 720 cm) the arc must pass its top plus the margin and the player's
    // half height, 294 cm, from a line rising from 88 to 90 cm: higher than the 360 cm of the distance.
    const double Over = 600.0 / 720.0;
    // A parabola has the share 4t(1 - t) of its full height at progress t. At t = 0.833 the share
    // is about 0.556 and the line is at about 89.7, so the height needed is (294 - 89.7) / 0.556,
    // about 368.
    const double Needed = (294.0 - (88.0 + 2.0 * Over)) / (4.0 * Over * (1.0 - Over));
    EXPECT_NEAR(Arc->ArcHeight, Needed, 0.5);
}
