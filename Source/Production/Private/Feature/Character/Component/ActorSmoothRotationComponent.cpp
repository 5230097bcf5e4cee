/*
 * Turns the owning actor towards a target rotation over several frames. SmoothRotateTo stores the
 * target and speed and switches ticking on; TickComponent then interpolates from the actor's
 * current rotation and switches ticking off through StopSmoothRotation once the target is near.
 * The tick state thus doubles as the running flag.
 */
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"

#include "GameFramework/Actor.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UActorSmoothRotationComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DefaultSmoothRotationSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SmoothRotateTo, {"Rotation", "Speed"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopSmoothRotation, {}, FUNC_BlueprintCallable);
}

namespace
{
constexpr float KindaSmall = 1.1920929e-7f;
// The rotation is done once every axis is this close to the target, in degrees.
constexpr double DoneTolerance = 0.1;
} // namespace

UActorSmoothRotationComponent::UActorSmoothRotationComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UActorSmoothRotationComponent::UActorSmoothRotationComponent(const FObjectInitializer& ObjectInitializer)
    : UActorSmoothRotationComponent()
{
    (void)ObjectInitializer;
}

void UActorSmoothRotationComponent::InitializeComponent()
{
    Super::InitializeComponent();
    SetComponentTickEnabled(false);
}

void UActorSmoothRotationComponent::BeginPlay()
{
    Super::BeginPlay();
    SetComponentTickEnabled(false);
}

// A call during a turn replaces the target and speed, and the turn goes on from the rotation the
// actor has by then.
void UActorSmoothRotationComponent::SmoothRotateTo(const FRotator& Rotation, float Speed)
{
    // A zero or negative speed falls back to the default, since RInterpTo would jump straight to
    // the target at a speed of zero or less.
    CurrentSpeed = Speed > KindaSmall ? Speed : DefaultSmoothRotationSpeed;
    TargetRotation = Rotation;
    SetComponentTickEnabled(true);
}

void UActorSmoothRotationComponent::StopSmoothRotation()
{
    SetComponentTickEnabled(false);
    TargetRotation = FRotator::ZeroRotator;
}

void UActorSmoothRotationComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                  FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    AActor* Owner = GetOwner();
    if (!Owner)
    {
        return;
    }
    const FRotator NewRotation =
        FMath::RInterpTo(Owner->GetActorRotation(), TargetRotation, DeltaTime, CurrentSpeed);
    Owner->SetActorRotation(NewRotation);
    const FRotator Delta = NewRotation - TargetRotation;
    // NormalizeAxis brings each difference into the range -180 to 180, so a yaw of 359.95 against
    // a target of 0 counts as -0.05 and ends the turn instead of looking a full circle away.
    if (FMath::Abs(FRotator::NormalizeAxis(Delta.Pitch)) > DoneTolerance ||
        FMath::Abs(FRotator::NormalizeAxis(Delta.Yaw)) > DoneTolerance ||
        FMath::Abs(FRotator::NormalizeAxis(Delta.Roll)) > DoneTolerance)
    {
        return;
    }
    StopSmoothRotation();
}
