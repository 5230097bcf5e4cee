// The motion and body notifies: smooth moves, contact stops, launches, flying, capsule resizes,
// hiding and heals, each on the owner that plays the montage.
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveVector.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/CombatNotify/Motion/NotifyAddHitPoint.h"
#include "Feature/CombatNotify/Motion/NotifyFlyingMovement.h"
#include "Feature/CombatNotify/Motion/NotifyHideMeshState.h"
#include "Feature/CombatNotify/Motion/NotifyHideMeshStateComponent.h"
#include "Feature/CombatNotify/Motion/NotifyLaunchUpward.h"
#include "Feature/CombatNotify/Motion/NotifyMoveSmoothState.h"
#include "Feature/CombatNotify/Motion/NotifyResizeCapsuleComponent.h"
#include "Feature/CombatNotify/Motion/NotifyStateStopOnContact.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A character with the game's movement and anim instance that records its launches.
class AMotionTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AMotionTestCharacter, ACharacterBase)
public:
    // Delegates to the initializer constructor, so a plain construction also gets the replaced
    // movement component.
    AMotionTestCharacter() : AMotionTestCharacter(FObjectInitializer::Get()) {}
    // The movement class has to be replaced in the initializer handed to the base, because the
    // ACharacter constructor creates that subobject by name; by the time this body runs it already
    // exists.
    explicit AMotionTestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
    }
    // Records the call and does not pass it to the base class, so a launch leaves velocity and
    // movement mode alone. The text holds the Z speed and then the two override flags: Z 1000 with
    // bXYOverride false and bZOverride true becomes "1000 0 1".
    void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride) override
    {
        Launches.Add(
            FString::Printf(TEXT("%g %d %d"), LaunchVelocity.Z, bXYOverride ? 1 : 0, bZOverride ? 1 : 0));
    }
    TArray<FString> Launches;
};

// Each test gets its own game world with one character at the origin. Notifies are called directly
// with that character's mesh, except where a montage is played to fire them.
class MotionNotifyTest : public ::testing::Test
{
protected:
    // A failed assertion here makes GoogleTest skip the test body, so tests may use Character
    // without checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Character = Spawn(FVector::ZeroVector);
        ASSERT_NE(Character, nullptr);
    }
    void TearDown() override
    {
        // Objects from Make belong to no actor in the world, so they are given up by hand.
        // TearDown runs before the members are destroyed, so the engine in Game is still up at
        // this point.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Gives null when the spawn fails or yields another class; callers assert on the result before
    // using it.
    AMotionTestCharacter* Spawn(const FVector& Location)
    {
        return Cast<AMotionTestCharacter>(
            Game.World()->SpawnActor(AMotionTestCharacter::StaticClass(), &Location, nullptr));
    }
    // Creates an object and enters it in Garbage for TearDown. Curves, montages and notifies
    // should come from here and not from a bare NewObject.
    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }
    // A blocking box centred at Centre with half size Extent.
    void Wall(const FVector& Centre, const FVector& Extent)
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Actor->SetRootComponent(Box);
        // Extent and collision profile are set before RegisterComponent, so the box enters the
        // world with its final shape and response. The location follows once the box is the root,
        // which moves the whole actor.
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Centre);
    }

    FEngineTestFixture Game;
    AMotionTestCharacter* Character = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(AMotionTestCharacter, "/Script/ProductionTests") {}

// The expected vector is Forward * V.X * C.X + Right * V.Y * C.Y + world up * V.Z * C.Z. In the
// last case that is 100 * 0.5 = 50, 200 * 2 = 400 and 300 * 1 = 300. In the second case the
// character faces +Y, so the forward speed of 600 lands on Y, and the curve's zero Z channel
// removes the 50.
TEST(NotifyMoveSmoothState, XIsForwardYIsRightZIsWorldUpEachScaledByItsChannel)
{
    struct FCase
    {
        FVector Velocity;
        FVector Curve;
        FVector Forward;
        FVector Right;
        FVector Expected;
    };
    const FCase Cases[] = {
        {{600, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {600, 0, 0}},
        {{600, 0, 50}, {1, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 600, 0}},
        {{100, 200, 300}, {0.5, 2, 1}, {1, 0, 0}, {0, 1, 0}, {50, 400, 300}},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(
            UNotifyMoveSmoothState::MoveVelocityFor(Case.Velocity, Case.Curve, Case.Forward, Case.Right),
            Case.Expected);
    }
}

TEST_F(MotionNotifyTest, AMoveSmoothWindowSlidesForwardAtItsSpeedOnlyUntilItsEnd)
{
    auto* Curve = Make<UCurveVector>();
    // A single key makes a channel constant, so the curve reads (1, 1, 0) at every point of the
    // window and the distance depends on speed and time alone.
    Curve->FloatCurves[0].AddKey(0.0f, 1.0f);
    Curve->FloatCurves[1].AddKey(0.0f, 1.0f);
    Curve->FloatCurves[2].AddKey(0.0f, 0.0f);
    auto* Move = Make<UNotifyMoveSmoothState>();
    // The upward 300 is there to be cancelled by the zero Z channel; without the curve the
    // character would rise.
    Move->MoveVelocity = FVector(600.0, 0.0, 300.0);
    Move->MoveCurve = Curve;
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    const FVector Start = Character->GetActorLocation();

    Move->NotifyBegin(Mesh, nullptr, 0.5f, FAnimNotifyEventReference());
    // Four ticks of 0.1 s use 0.4 s of the 0.5 s window, leaving the end still ahead.
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Move->NotifyTick(Mesh, nullptr, 0.1f, FAnimNotifyEventReference());
    }
    const FVector Moved = Character->GetActorLocation() - Start;
    EXPECT_NEAR(Moved.X, 240.0, 0.5) << "600 cm/s for 0.4 s";
    EXPECT_NEAR(Moved.Y, 0.0, 1e-3);
    EXPECT_NEAR(Moved.Z, 0.0, 1e-3) << "the Z channel of the curve is 0";
    // This tick would take the elapsed time from 0.4 s to 0.6 s, past the window's 0.5 s. The
    // whole step is dropped, including the 0.1 s that still lay inside: a shortened step would
    // have added 60 cm.
    Move->NotifyTick(Mesh, nullptr, 0.2f, FAnimNotifyEventReference());
    EXPECT_NEAR((Character->GetActorLocation() - Start).X, 240.0, 0.5) << "past the window's end it stops";
    EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector::ZeroVector);
    Move->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());

    // Begin, tick and end are run in full with a NaN speed, since a NaN that reached the actor's
    // location would spoil every later position.
    Move->MoveVelocity = FVector(std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0);
    const FVector Before = Character->GetActorLocation();
    Move->NotifyBegin(Mesh, nullptr, 0.5f, FAnimNotifyEventReference());
    Move->NotifyTick(Mesh, nullptr, 0.1f, FAnimNotifyEventReference());
    Move->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Character->GetActorLocation(), Before) << "a velocity that is not finite moves nothing";

    // The speed is finite again, so the zero window length is the one thing left that can hold the
    // character still.
    Move->MoveVelocity = FVector(600.0, 0.0, 0.0);
    Move->NotifyBegin(Mesh, nullptr, 0.0f, FAnimNotifyEventReference());
    Move->NotifyTick(Mesh, nullptr, 0.1f, FAnimNotifyEventReference());
    Move->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Character->GetActorLocation(), Before) << "a window without length moves nothing";
}

// Each case runs one tick and one end on a fresh character. The tick may switch root motion to
// IgnoreRootMotion, and the end sets RootMotionFromEverything whether or not there was a contact.
TEST_F(MotionNotifyTest, ContactAheadOrToOneSideStopsRootMotionUntilTheWindowEnds)
{
    struct FCase
    {
        const char* Name;
        FVector WallCentre;
        FVector WallExtent;
        bool bExpectStop;
    };
    // The character stands at the origin facing +X; each case puts it far from the others' walls.
    const FCase Cases[] = {
        {"a wall 100 cm ahead", {110, 0, 0}, {10, 200, 200}, true},
        {"a post only the side trace reaches", {110, 15, 0}, {10, 3, 200}, true},
        {"a wall beyond the distance", {210, 0, 0}, {10, 200, 200}, false},
        {"a post between the traces", {110, 7, 0}, {10, 2, 200}, false},
    };
    auto* Stop = Make<UNotifyStateStopOnContact>();
    // The same profile that Wall gives its boxes.
    Stop->CollisionProfile = FName(TEXT("BlockAll"));
    double Y = 0.0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Moves each case 5000 units along Y. The widest wall reaches 200 units from its centre,
        // so no case can touch the wall of another.
        Y += 5000.0;
        AMotionTestCharacter* Walker = Spawn(FVector(0.0, Y, 0.0));
        ASSERT_NE(Walker, nullptr);
        Wall(Case.WallCentre + FVector(0.0, Y, 0.0), Case.WallExtent);
        UAnimInstance* AnimInstance = Walker->GetMesh()->GetAnimInstance();
        ASSERT_NE(AnimInstance, nullptr);
        // The starting mode differs from both the stopped mode and the mode set at the end, so
        // either change shows up.
        AnimInstance->SetRootMotionMode(ERootMotionMode::RootMotionFromMontagesOnly);
        Stop->NotifyTick(Walker->GetMesh(), nullptr, 0.1f, FAnimNotifyEventReference());
        EXPECT_EQ(AnimInstance->RootMotionMode == ERootMotionMode::IgnoreRootMotion, Case.bExpectStop);
        Stop->NotifyEnd(Walker->GetMesh(), nullptr, FAnimNotifyEventReference());
        EXPECT_EQ(AnimInstance->RootMotionMode, ERootMotionMode::RootMotionFromEverything);
    }
}

TEST_F(MotionNotifyTest, LaunchesFlyingAndHealsActOnTheirOwner)
{
    auto* Launch = Make<UNotifyLaunchUpward>();
    // The display name carries the default JumpForce of 1000.
    EXPECT_EQ(Launch->GetNotifyName(), TEXT("Launch Upward (1000)"));
    Launch->Notify(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    Launch->JumpForce = 450.0f;
    // Both flags are flipped from their defaults. bStopHorizontalVelocity arrives as bXYOverride
    // and bReplaceVerticalVelocity as bZOverride, hence "450 1 0" after "1000 0 1".
    Launch->bReplaceVerticalVelocity = false;
    Launch->bStopHorizontalVelocity = true;
    Launch->Notify(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Character->Launches, TArray<FString>({TEXT("1000 0 1"), TEXT("450 1 0")}));

    auto* Fly = Make<UNotifyFlyingMovement>();
    Fly->NotifyBegin(Character->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Flying);
    Fly->NotifyEnd(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    // The end hands over to falling and not to walking, even for a character that was standing
    // when the window began.
    EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Falling);

    Character->SetHitPoint(40.0f);
    auto* Heal = Make<UNotifyAddHitPoint>();
    Heal->HitPointAmount = 25.0f;
    Heal->Notify(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    // 40 + 25 = 65: the amount is added to the current hit points and does not replace them.
    EXPECT_FLOAT_EQ(Character->GetHitPoint(), 65.0f);
}

// One notify object serves every character that plays the montage, so the sizes to restore have to
// be kept per owner.
TEST_F(MotionNotifyTest, TwoCharactersResizedByOneWindowGetTheirOwnCapsulesBack)
{
    AMotionTestCharacter* Big = Spawn(FVector(0.0, 3000.0, 0.0));
    ASSERT_NE(Big, nullptr);
    Big->GetCapsuleComponent()->SetCapsuleSize(60.0f, 120.0f);
    // In each setup the mesh offset is minus the half height, which keeps the mesh origin at the
    // bottom of the capsule: -120 for 120, -90 for 90 and -40 for the crouch.
    Big->GetMesh()->SetRelativeLocation(FVector(0.0, 0.0, -120.0));
    Character->GetCapsuleComponent()->SetCapsuleSize(30.0f, 90.0f);
    Character->GetMesh()->SetRelativeLocation(FVector(0.0, 0.0, -90.0));
    auto* Crouch = Make<UNotifyResizeCapsuleComponent>();
    Crouch->StartCapsuleRadius = 25.0f;
    Crouch->StartCapsuleHalfHeight = 40.0f;
    Crouch->StartMeshLocation = FVector(0.0, 0.0, -40.0);

    Crouch->NotifyBegin(Character->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    // The second begin comes before the first end on purpose. With one shared set of saved values
    // it would overwrite Character's 30 / 90 with Big's 60 / 120, and Character would get the
    // wrong capsule back.
    Crouch->NotifyBegin(Big->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    EXPECT_FLOAT_EQ(Big->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 40.0f);
    EXPECT_EQ(Big->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, -40.0));
    Crouch->NotifyEnd(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    Crouch->NotifyEnd(Big->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 30.0f);
    EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 90.0f);
    EXPECT_EQ(Character->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, -90.0));
    EXPECT_FLOAT_EQ(Big->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 60.0f);
    EXPECT_FLOAT_EQ(Big->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 120.0f);
    EXPECT_EQ(Big->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, -120.0));

    // With the flag off, the end applies the End values in place of the saved ones: half height 50
    // and mesh Z -50, where a restore would give 90 and -90.
    Crouch->bIsSetToDefaultAfterEnd = false;
    Crouch->EndCapsuleRadius = 20.0f;
    Crouch->EndCapsuleHalfHeight = 50.0f;
    Crouch->EndMeshLocation = FVector(0.0, 0.0, -50.0);
    Crouch->NotifyBegin(Character->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    Crouch->NotifyEnd(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 50.0f);
    EXPECT_EQ(Character->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, -50.0));
}

TEST_F(MotionNotifyTest, AHiddenCharacterKeepsItsPoseTickingUntilItsMontageEnds)
{
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    // Starts from an option that differs from the one the notify sets, so both the switch and the
    // later restore can be seen.
    Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
    auto* Montage = Make<UAnimMontage>();
    Montage->SequenceLength = 1.0f;
    // Zero blend times keep fades out of the timing, so the montage is over at 1.0 s.
    Montage->BlendIn.SetBlendTime(0.0f);
    Montage->BlendOut.SetBlendTime(0.0f);
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    auto* Hide = Make<UNotifyHideMeshState>();
    // The window starts at 0.1 s and lasts 0.3 s, so it closes at 0.4 s.
    Montage->AddNotifyState(0.1f, 0.3f, Hide);
    UAnimInstance* AnimInstance = Mesh->GetAnimInstance();
    // Montage_Play returns 0 when the montage could not start.
    ASSERT_GT(AnimInstance->Montage_Play(Montage), 0.0f);

    Game.AdvanceSeconds(0.25);
    EXPECT_TRUE(Character->IsHidden());
    // A hidden mesh is not rendered. Under OnlyTickPoseWhenRendered its pose would stop ticking,
    // the montage would stall, and the notify's end that shows the character again would not be
    // reached.
    EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption,
              EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones);
    EXPECT_NEAR(AnimInstance->Montage_GetPosition(Montage), 0.25, 0.02) << "the hidden montage runs on";
    // Now at 0.60 s, past the window's end at 0.4 s but before the montage's end at 1.0 s.
    Game.AdvanceSeconds(0.35);
    EXPECT_FALSE(Character->IsHidden()) << "shown at the window's end";
    EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption,
              EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones)
        << "the montage still plays";
    // The component on the character outlives the window, because the tick option is given back
    // when the montage ends and not when the mesh is shown.
    EXPECT_NE(Character->FindComponentByClass<UNotifyHideMeshStateComponent>(), nullptr);
    // At 1.2 s the montage is over: the original option is back and the component has removed
    // itself from the character.
    Game.AdvanceSeconds(0.6);
    EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered);
    EXPECT_EQ(Character->FindComponentByClass<UNotifyHideMeshStateComponent>(), nullptr);
}
