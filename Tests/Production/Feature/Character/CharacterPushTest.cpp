/*
 * Exercises pushes, pulls and direction forces on characters, and the collision bypass that lets a
 * push carry a character through a fall-proof wall at a ledge. The fixture builds a floor that
 * ends at a known x and a character on it with gravity off; the tests start a movement, advance
 * the game and compare the distance travelled, the flags and the capsule's responses. Starting a
 * push also decides whether the bypass begins, and the bypass works by changing the capsule's
 * response to one channel. Several effects arrive only in a later tick, so the frames advanced
 * between a call and its check matter.
 */
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A character that may pass fall-proof walls when asked, with a pull tuning of its own.
class APushTestCharacter : public ACharacterBase
{
    // Gives the class its own reflection data, which SpawnActor needs to create this type; the
    // matching IMPLEMENT_CLASS stands outside the unnamed namespace.
    DECLARE_CLASS(APushTestCharacter, ACharacterBase)
public:
    bool CanBypassFallProof() const override { return bCanBypass; }
    // Writes the inherited pull values. A puller reads them from the character being pulled, so
    // tests call it on the target.
    void SetPull(float Distance, float Duration)
    {
        PullDistance = Distance;
        PullDuration = Duration;
    }
    bool bCanBypass = true;
};

// A floor whose top is at z 0 and which ends at x = FloorEnd, and a character standing at the origin
// facing +X. Walls of the fall-proof channel are added by the tests.
class CharacterPushTest : public ::testing::Test
{
protected:
    static constexpr double FloorEnd = 100.0;

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        // The centre at x -900 with a half size of 1000 makes the floor run from -1900 to 100,
        // leaving plenty of room for pushes toward -X and a ledge 100 ahead of the character.
        AddBox(FVector(FloorEnd - 1000.0, 0.0, -10.0), FVector(1000.0, 1000.0, 10.0), ECC_WorldStatic);
        Character = Game.World()->SpawnActor<APushTestCharacter>();
        ASSERT_NE(Character, nullptr);
        Character->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        Character->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
        // Without gravity a character pushed past the edge, or standing 1 above the floor, keeps
        // its height, so changes in location come from the push under test.
        Character->DisableGravity();
        Bypass = Character->CollisionBypassComponent;
        // The channel is read from the component, so walls built by the tests are of the same type
        // that the bypass handles.
        FallProof = Bypass->FallProofChannel;
    }

    UBoxComponent* AddBox(const FVector& Center, const FVector& Extent, ECollisionChannel ObjectType)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        // The profile goes first because it brings an object type of its own; set afterwards, it
        // would overwrite ObjectType and a wall would no longer be on the fall-proof channel.
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->SetCollisionObjectType(ObjectType);
        Box->RegisterComponent();
        Box->SetWorldLocation(Center);
        return Box;
    }
    // A fall-proof wall across the push at x.
    UBoxComponent* AddFallProofWall(double X)
    {
        // The wall is 10 thick, from X - 5 to X + 5, and stands from z -100 to 300, so a capsule
        // on the floor cannot pass under it.
        return AddBox(FVector(X, 0.0, 100.0), FVector(5.0, 500.0, 200.0), FallProof);
    }

    FEngineTestFixture Game;
    APushTestCharacter* Character = nullptr;
    UCharacterCollisionBypassComponent* Bypass = nullptr;
    ECollisionChannel FallProof = ECC_GameTraceChannel3;
    double HalfHeight = 0.0;
};
} // namespace

IMPLEMENT_CLASS(APushTestCharacter, "/Script/ProductionTests") {}

// ---- Pushes
// ---------------------------------------------------------------------------------------------------

TEST_F(CharacterPushTest, APushMovesAtItsSpeedAndEndsOnceItsTimeIsOver)
{
    int32 Ended = 0;
    Character->OnSmoothPushEnded.AddLambda([&Ended] { ++Ended; });
    const FVector Start = Character->GetActorLocation();
    // The direction has length 2 on purpose: at 100 per second for 0.5 seconds the distance is 50,
    // and it would be 100 if the direction were not normalised.
    Character->ActivatePushBack(100.0f, nullptr, FVector(-2.0, 0.0, 0.0), 0.5f, true);
    EXPECT_TRUE(Character->IsPushing());
    EXPECT_EQ(Character->SmoothPushComponent->GetPushDirection(), FVector(-1.0, 0.0, 0.0)) << "normalised";
    // Runs 0.1 seconds past the push's end, so the end event and the velocity reset have happened
    // before the checks; the tolerance of 2 below allows for whole frames.
    Game.AdvanceSeconds(0.6);
    EXPECT_FALSE(Character->IsPushing());
    EXPECT_EQ(Ended, 1);
    EXPECT_NEAR(Start.X - Character->GetActorLocation().X, 50.0, 2.0);
    EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector::ZeroVector);
}

TEST_F(CharacterPushTest, DeactivateEndsThePushInTheNextUpdateAndAZeroDurationNeverEnds)
{
    int32 Ended = 0;
    Character->OnSmoothPushEnded.AddLambda([&Ended] { ++Ended; });
    Character->ActivatePushBack(100.0f, nullptr, FVector(-1.0, 0.0, 0.0), 5.0f, false);
    Game.AdvanceSeconds(0.1);
    // The push was started with its last flag false, so this planted velocity can be cleared only
    // through the true passed to DeactivatePushBack.
    Character->GetCharacterMovement()->Velocity = FVector(10.0, 0.0, 0.0);
    Character->DeactivatePushBack(true);
    // Deactivation only requests the end; the next update carries it out and raises the event,
    // hence one frame before the checks.
    Game.TickFrames(1);
    EXPECT_FALSE(Character->IsPushing());
    EXPECT_EQ(Ended, 1);
    EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector::ZeroVector)
        << "the flag of the deactivation";

    const FVector Before = Character->GetActorLocation();
    Character->ActivatePushBack(100.0f, nullptr, FVector(-1.0, 0.0, 0.0), 0.0f, false);
    Game.AdvanceSeconds(1.0);
    EXPECT_TRUE(Character->IsPushing()) << "a push of duration 0 never ends by itself";
    EXPECT_EQ(Character->GetActorLocation(), Before) << "nor moves";
    // Still the count from the first push: the one with zero duration has raised no end event.
    EXPECT_EQ(Ended, 1);
}

TEST_F(CharacterPushTest, AConfiguredPushFollowsItsSpeedCurve)
{
    CharacterPushConfiguration Configuration;
    Configuration.PushDistance = 100.0f;
    Configuration.SpeedCurve.SpeedOption = EAlphaBlendOption::Linear;
    // Inverting the linear option gives a factor of 1 - alpha, so the push starts at full speed
    // and slows to nothing: 0.75 at a quarter of the time.
    Configuration.SpeedCurve.bInvertSpeedOption = true;
    Character->SmoothPushComponent->StartPushWithConfiguration(Configuration, FVector(-1.0, 0.0, 0.0), 1.0f,
                                                               true);
    EXPECT_FLOAT_EQ(Character->SmoothPushComponent->GetSpeedFactor(0.25f), 0.75f);
    const FVector Start = Character->GetActorLocation();
    Game.AdvanceSeconds(1.1);
    // 100 units over 1 second is a base speed of 100; the factor averages one half, so about 50
    // units are covered.
    EXPECT_NEAR(Start.X - Character->GetActorLocation().X, 50.0, 3.0) << "the area under 1 - alpha";
}

TEST_F(CharacterPushTest, APullOnATargetWithoutPullDurationFailsWithoutTurningIt)
{
    APushTestCharacter* Target = Game.World()->SpawnActor<APushTestCharacter>(
        FVector(-300.0, 0.0, HalfHeight + 1.0), FRotator::ZeroRotator);
    ASSERT_NE(Target, nullptr);
    Target->DisableGravity();
    // No SetPull has been called on the target yet, so it has no pull duration and the pull is
    // refused before any push starts.
    EXPECT_FALSE(Character->PullTargetToSelf(Target, 1.0f));
    EXPECT_EQ(Target->GetActorRotation(), FRotator::ZeroRotator);
    EXPECT_FALSE(Target->IsPushing());
    EXPECT_FALSE(Character->PullTargetToSelf(nullptr, 1.0f));

    Target->SetPull(200.0f, 0.5f);
    // The target is turned away first, so that yaw 0 afterwards can only come from the pull: from
    // x -300 the puller at the origin lies toward +X.
    Target->SetActorRotation(FRotator(0.0, 180.0, 0.0));
    EXPECT_TRUE(Character->PullTargetToSelf(Target, 0.5f));
    EXPECT_NEAR(Target->GetActorRotation().Yaw, 0.0, 0.01) << "faces the puller";
    EXPECT_EQ(Character->GetPullTarget(), Target);
    const double StartX = Target->GetActorLocation().X;
    Game.AdvanceSeconds(0.6);
    // 0.5 times the distance of 200 is 100, which takes the target from -300 to about -200, still
    // well short of the puller, so contact does not cut the pull short.
    EXPECT_NEAR(Target->GetActorLocation().X - StartX, 100.0, 4.0)
        << "the multiplier times the pull distance";
}

TEST_F(CharacterPushTest, APullEndsWhenThePulledCharacterTouchesThePuller)
{
    APushTestCharacter* Target = Game.World()->SpawnActor<APushTestCharacter>(
        FVector(-300.0, 0.0, HalfHeight + 1.0), FRotator::ZeroRotator);
    APushTestCharacter* Other = Game.World()->SpawnActor<APushTestCharacter>(
        FVector(0.0, 300.0, HalfHeight + 1.0), FRotator::ZeroRotator);
    ASSERT_NE(Target, nullptr);
    ASSERT_NE(Other, nullptr);
    Target->DisableGravity();
    Target->SetPull(200.0f, 0.5f);
    ASSERT_TRUE(Character->PullTargetToSelf(Target, 1.0f));
    // The hit handler is called by hand on the puller, with the touched actor as second argument.
    // Only a touch by the current pull target ends the pull.
    Character->OnPullHitTarget(nullptr, Other, nullptr, FVector::ZeroVector, FHitResult());
    EXPECT_EQ(Character->GetPullTarget(), Target) << "another character's touch changes nothing";
    EXPECT_TRUE(Target->IsPushing());
    Character->OnPullHitTarget(nullptr, Target, nullptr, FVector::ZeroVector, FHitResult());
    EXPECT_EQ(Character->GetPullTarget(), nullptr);
    // The puller forgets its target at once, but the target's own push stops in its next update.
    // 0.05 seconds is far less than the pull's 0.5, so the push cannot have simply run out.
    Game.AdvanceSeconds(0.05);
    EXPECT_FALSE(Target->IsPushing()) << "the pulled character stops at the touch (its next tick)";
}

TEST_F(CharacterPushTest, DirectionForceTakesItsStrengthFromTheForce)
{
    Character->ApplyDirectionForce(FVector::ZeroVector, 1.0f);
    EXPECT_FALSE(Character->IsDirectionForceActive()) << "a zero force is ignored";
    const FVector Start = Character->GetActorLocation();
    // The force points along -Y alone, so Y must fall while X stays exactly as it was.
    Character->ApplyDirectionForce(FVector(0.0, -300.0, 0.0), 0.5f);
    EXPECT_TRUE(Character->IsDirectionForceActive());
    Game.AdvanceSeconds(0.6);
    EXPECT_FALSE(Character->IsDirectionForceActive());
    EXPECT_LT(Character->GetActorLocation().Y, Start.Y);
    EXPECT_EQ(Character->GetActorLocation().X, Start.X);
}

// ---- Fall-proof pass-through ------------------------------------------------------------------------------

TEST_F(CharacterPushTest, APushPassesAFallProofWallOnlyAtALedge)
{
    struct FCase
    {
        const char* Name;
        double WallX;
        bool bFloorBeyond;
        bool bCanBypass;
        float Speed;
        bool bPasses;
    };
    // The wall's near face is at 135, past the floor's end at 100. A speed of 1000 for 0.5 seconds
    // aims at x 500, far beyond both; 200 aims at x 100, which only reaches the edge. Each refused
    // case changes one condition of the first.
    const FCase Cases[] = {
        {"AtALedge", FloorEnd + 40.0, false, true, 1000.0f, true},
        {"AtAWallWithFloorBehind", FloorEnd + 40.0, true, true, 1000.0f, false},
        {"ACharacterThatMayNot", FloorEnd + 40.0, false, false, 1000.0f, false},
        {"TooShortToClearTheEdge", FloorEnd + 40.0, false, true, 200.0f, false},
    };
    // The strips are centred on 5000, 10000, 15000 and 20000 and reach 1000 to each side, so 3000
    // lies between neighbours and the fixture's own floor at 0 is not touched.
    double Y = 0.0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case gets its own strip of the world, far from the others.
        Y += 5000.0;
        AddBox(FVector(FloorEnd - 1000.0, Y, -10.0), FVector(1000.0, 1000.0, 10.0), ECC_WorldStatic);
        if (Case.bFloorBeyond)
        {
            AddBox(FVector(FloorEnd + 1000.0, Y, -10.0), FVector(1000.0, 1000.0, 10.0), ECC_WorldStatic);
        }
        AddBox(FVector(Case.WallX, Y, 100.0), FVector(5.0, 500.0, 200.0), FallProof);
        APushTestCharacter* Pushed = Game.World()->SpawnActor<APushTestCharacter>();
        ASSERT_NE(Pushed, nullptr);
        Pushed->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        Pushed->SetActorLocation(FVector(0.0, Y, HalfHeight + 1.0));
        Pushed->DisableGravity();
        Pushed->bCanBypass = Case.bCanBypass;

        Pushed->ActivatePushBack(Case.Speed, nullptr, FVector(1.0, 0.0, 0.0), 0.5f, true);
        // No frame has passed since the push began: the decision is made, and the capsule's
        // response changed, inside ActivatePushBack.
        EXPECT_EQ(Pushed->SmoothPushComponent->IsBypassActive(), Case.bPasses);
        EXPECT_EQ(Pushed->CollisionBypassComponent->IsBypassing(FallProof), Case.bPasses);
        EXPECT_EQ(Pushed->GetCapsuleComponent()->GetCollisionResponseToChannel(FallProof),
                  Case.bPasses ? ECR_Ignore : ECR_Block);
    }
}

// ---- Collision bypass
// ---------------------------------------------------------------------------------------

TEST_F(CharacterPushTest, EachBeginNeedsItsEndBeforeTheResponseComesBack)
{
    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    Capsule->SetCollisionProfileName(UCollisionProfile::Pawn_ProfileName);
    const ECollisionResponse Original = Capsule->GetCollisionResponseToChannel(ECC_WorldDynamic);
    // If the profile already ignored the channel, a bypass would change nothing and the checks
    // below would prove nothing.
    ASSERT_NE(Original, ECR_Ignore);
    Bypass->BeginBypass(ECC_WorldDynamic);
    Bypass->BeginBypass(ECC_WorldDynamic);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_WorldDynamic), ECR_Ignore);
    Bypass->EndBypass(ECC_WorldDynamic);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_WorldDynamic), ECR_Ignore)
        << "one begin is still open";
    Bypass->EndBypass(ECC_WorldDynamic);
    EXPECT_FALSE(Bypass->IsBypassing(ECC_WorldDynamic));
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_WorldDynamic), Original);
    // Changing a single response makes Unreal treat the profile as custom, so restoring the
    // response alone would not bring the name back.
    EXPECT_EQ(Capsule->GetCollisionProfileName(), UCollisionProfile::Pawn_ProfileName)
        << "the profile it had comes back";
    // An end with no open begin must change nothing; the count does not go below zero and upset a
    // later begin.
    Bypass->EndBypass(ECC_WorldDynamic);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), UCollisionProfile::Pawn_ProfileName);

    // With another channel still bypassed only the channel's own response comes back.
    Bypass->BeginBypass(ECC_WorldDynamic);
    Bypass->BeginBypass(ECC_Pawn);
    Bypass->EndBypass(ECC_WorldDynamic);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_WorldDynamic), Original);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
    // A named profile set meanwhile is left alone.
    Capsule->SetCollisionProfileName(FName(ACharacterBase::DeadBodyCollisionProfile));
    // The last end would normally put the old profile back. Here that would undo the dead-body
    // profile set during the bypass, so the newer one has to stay.
    Bypass->EndBypass(ECC_Pawn);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName(ACharacterBase::DeadBodyCollisionProfile));
}

TEST_F(CharacterPushTest, AChannelOutsideTheTableIsRefusedWithALogLine)
{
    // Channels are numbered 0 to 31, which makes 32 the first value outside the table.
    const ECollisionChannel Outside = static_cast<ECollisionChannel>(32);
    Bypass->BeginBypass(Outside);
    EXPECT_FALSE(Bypass->IsBypassing(Outside));
    EXPECT_TRUE(Game.Log().Contains("BeginBypass: channel 32 is not one of the 32 collision channels"));
    Bypass->EndBypass(Outside);
    EXPECT_TRUE(Game.Log().Contains("EndBypass: channel 32"));
    // The capsule still has its default profile, so neither refused call touched its collision.
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(),
              FName(ACharacterBase::DefaultCollisionProfile));
}

TEST_F(CharacterPushTest, EndingAFallProofBypassInsideAWallWaitsUntilTheCapsuleIsOut)
{
    AddFallProofWall(0.0);
    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    ASSERT_EQ(Capsule->GetCollisionResponseToChannel(FallProof), ECR_Block)
        << "the character profile blocks walls";
    // The wall spans x -5 to 5 around the character at the origin. Without this overlap the end
    // below would take effect at once and nothing would be pending.
    ASSERT_TRUE(Bypass->IsOverlappingFallProof());
    Character->BeginFallProofBypass();
    Character->EndFallProofBypass();
    EXPECT_TRUE(Bypass->IsEndPending(FallProof));
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(FallProof), ECR_Ignore);
    Game.TickFrames(3);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(FallProof), ECR_Ignore) << "still inside";
    Character->EndFallProofBypass();
    EXPECT_TRUE(Bypass->IsEndPending(FallProof)) << "an end-pending entry takes no further end";

    // At x -300 the capsule is clear of the wall. The move itself restores nothing; the
    // component's next tick notices it, brings the block back and stops ticking.
    Character->SetActorLocation(FVector(-300.0, 0.0, HalfHeight + 1.0));
    Game.TickFrames(1);
    EXPECT_FALSE(Bypass->IsBypassing(FallProof));
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(FallProof), ECR_Block);
    EXPECT_FALSE(Bypass->IsComponentTickEnabled());

    // A begin revives an end-pending entry.
    Character->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
    Character->BeginFallProofBypass();
    Character->EndFallProofBypass();
    // Begin, end, begin leaves one open begin, so the pending end is cancelled. Leaving the wall
    // afterwards must not restore the response, as it did above.
    Character->BeginFallProofBypass();
    EXPECT_FALSE(Bypass->IsEndPending(FallProof));
    Character->SetActorLocation(FVector(-300.0, 0.0, HalfHeight + 1.0));
    Game.TickFrames(2);
    EXPECT_TRUE(Bypass->IsBypassing(FallProof));
}

TEST_F(CharacterPushTest, AnEnemyPassesFallProofWallsInItsListedStatesUnlessItCanBeDrained)
{
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    // Each state owns the bit at its enum value, so this mask lists Hurt alone and Idle is
    // refused.
    Enemy->StateTypesCanPassFallProofWall = 1 << static_cast<int32>(EFSMAIStateType::Hurt);
    Enemy->CurrentStateType = EFSMAIStateType::Idle;
    EXPECT_FALSE(Enemy->CanBypassFallProof());
    Enemy->CurrentStateType = EFSMAIStateType::Hurt;
    EXPECT_TRUE(Enemy->CanBypassFallProof());
    // The state is still Hurt and still listed, so the refusal shows that the drain flag outranks
    // the mask.
    Enemy->bIsOpenForQiDrain = true;
    EXPECT_FALSE(Enemy->CanBypassFallProof());
}
