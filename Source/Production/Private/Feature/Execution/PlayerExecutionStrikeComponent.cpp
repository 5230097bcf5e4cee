/*
 * Fits an execution swing to its target and turns the strike notify into a hit. BeginStrike
 * remembers the target and, if the montage has a fitting strike notify in the window, starts a fit
 * that each tick rescales horizontal root motion and play rate until the strike time. EndStrike
 * undoes the fit but keeps the target, because ExecuteStrike ends the fit first and then needs
 * that target to deal damage. StopStrike closes the hold and forgets the target.
 */
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimTypes.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"
#include "Feature/Execution/NotifyExecutionStrike.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogExecution, Log, All);

IMPLEMENT_CLASS(UPlayerExecutionStrikeComponent, "/Script/Production") {}

namespace
{
// Offsets at or below this on both axes give no usable direction to the target.
constexpr double NearlyZeroComponent = 1.0e-4;
// Less root motion than this left before the strike is not fitted (cm).
constexpr double MinFitRootMotion = 1.0;

bool IsTargetDead(const AActor* Target)
{
    const IDamageableInterface* Damageable = Cast<IDamageableInterface>(Target);
    // A target without the damageable interface counts as alive.
    return Damageable && Damageable->IsDeadInterface();
}

UCapsuleComponent* TargetCapsule(const AActor* Target)
{
    const ACharacter* Character = Cast<ACharacter>(Target);
    return Character ? Character->GetCapsuleComponent() : nullptr;
}
} // namespace

UPlayerExecutionStrikeComponent::UPlayerExecutionStrikeComponent()
    : UPlayerExecutionStrikeComponent(FObjectInitializer::Get())
{
}

UPlayerExecutionStrikeComponent::UPlayerExecutionStrikeComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    // The tick is needed only during a fit; BeginStrike turns it on and EndStrike turns it off.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UPlayerExecutionStrikeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Puts the owner's root motion scale and play rate back while the component is still in play.
    EndStrike();
    Super::EndPlay(EndPlayReason);
}

ACharacterBase* UPlayerExecutionStrikeComponent::GetOwnerCharacter() const
{
    return Cast<ACharacterBase>(GetOwner());
}

float UPlayerExecutionStrikeComponent::GetHorizontalRootMotionScale() const
{
    const ACharacterBase* Owner = GetOwnerCharacter();
    const UCharacterMovementComponentBase* Movement =
        Owner ? Owner->GetCharacterMovementComponentBase() : nullptr;
    // Without a movement component the scale reads as neutral.
    return Movement ? Movement->HorizontalRootMotionScale : 1.0f;
}

void UPlayerExecutionStrikeComponent::SetHorizontalRootMotionScale(float Scale)
{
    ACharacterBase* Owner = GetOwnerCharacter();
    const UCharacterMovementComponentBase* Movement =
        Owner ? Owner->GetCharacterMovementComponentBase() : nullptr;
    if (!Movement)
    {
        return;
    }
    ScaleRootMotion Scales;
    Scales.HorizontalScale = Scale;
    // The setter takes both axes together, so the current vertical scale is passed back unchanged.
    Scales.VerticalScale = Movement->VerticalRootMotionScale;
    Owner->SetAxisRootMotionScale(Scales);
}

// Returns the earliest strike notify whose trigger time lies in the window, widened by
// WindowTolerance at both ends so that rounding does not lose one placed right on an edge. The
// result points into the montage's own notify array and is null if nothing matches.
const FAnimNotifyEvent* UPlayerExecutionStrikeComponent::FindStrikeEvent(const UAnimMontage& Montage,
                                                                         float WindowStart, float WindowEnd)
{
    const FAnimNotifyEvent* Earliest = nullptr;
    for (const FAnimNotifyEvent& Event : Montage.Notifies)
    {
        const float Time = Event.GetTriggerTime();
        if (!Cast<UNotifyExecutionStrike>(Event.Notify) || Time < WindowStart - WindowTolerance ||
            Time > WindowEnd + WindowTolerance)
        {
            continue;
        }
        if (!Earliest || Time < Earliest->GetTriggerTime())
        {
            Earliest = &Event;
        }
    }
    return Earliest;
}

void UPlayerExecutionStrikeComponent::BeginStrike(UAnimNotifyState* InHoldNotify, AActor* InTarget,
                                                  UAnimMontage* Montage, float WindowStart, float WindowEnd)
{
    // Has to come first: while an older fit is active the movement component holds a fitted scale,
    // and reading that below as the base would leave it in place for good.
    EndStrike();
    HoldNotify = InHoldNotify;
    // The target is stored before the checks for fitting, so a swing that is not fitted can still
    // hit it.
    Target = InTarget;
    const FAnimNotifyEvent* Event = Montage ? FindStrikeEvent(*Montage, WindowStart, WindowEnd) : nullptr;
    UNotifyExecutionStrike* Strike = Event ? Cast<UNotifyExecutionStrike>(Event->Notify) : nullptr;
    ACharacterBase* Owner = GetOwnerCharacter();
    USkeletalMeshComponent* Mesh = Owner ? Owner->GetMesh() : nullptr;
    UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance() : nullptr;
    if (!Strike || !Strike->Fit.bFitSwingToTarget || !Owner->GetCharacterMovementComponentBase() || !Anim ||
        !InTarget)
    {
        return;
    }
    bActive = true;
    FitMontage = Montage;
    StrikeNotify = Strike;
    StrikeTime = Event->GetTriggerTime();
    // Both values start equal, so the first check for outside changes passes before anything has
    // been scaled.
    BaseHorizontalScale = GetHorizontalRootMotionScale();
    AppliedHorizontalScale = BaseHorizontalScale;
    // Begun before the first update, since that update may already scale the play rate.
    PlayRateOverride.Begin(Anim, Montage);
    SetComponentTickEnabled(true);
    // Fits at once instead of leaving the swing unscaled until the next tick.
    UpdateStrike();
}

// Tells whether the fit has lost its purpose: the montage, notify or target is gone, the target
// died, the montage stopped, or the strike time was reached. It also ends when the movement scale
// is no longer the value written last, which means other code has taken it over.
bool UPlayerExecutionStrikeComponent::ShouldEndFit(const ACharacterBase& Owner) const
{
    const UAnimMontage* Montage = FitMontage.Get();
    const AActor* Enemy = Target.Get();
    const UAnimInstance* Anim = Owner.GetMesh() ? Owner.GetMesh()->GetAnimInstance() : nullptr;
    return !Montage || !StrikeNotify.IsValid() || !Enemy || IsTargetDead(Enemy) || !Anim ||
           !Anim->Montage_IsPlaying(Montage) || GetHorizontalRootMotionScale() != AppliedHorizontalScale ||
           Anim->Montage_GetPosition(Montage) >= StrikeTime;
}

void UPlayerExecutionStrikeComponent::UpdateStrike()
{
    if (!bActive)
    {
        return;
    }
    ACharacterBase* Owner = GetOwnerCharacter();
    if (!Owner || ShouldEndFit(*Owner))
    {
        EndStrike();
        return;
    }
    const AActor* Enemy = Target.Get();
    FVector ToTarget = Enemy->GetActorLocation() - Owner->GetActorLocation();
    // Height is ignored, since only horizontal root motion is scaled.
    ToTarget.Z = 0.0;
    // Directly above or below the target there is no direction to fit along; the last scale stays
    // until a later tick.
    if (FMath::Abs(ToTarget.X) <= NearlyZeroComponent && FMath::Abs(ToTarget.Y) <= NearlyZeroComponent)
    {
        return;
    }
    const ExecutionStrikeFit& Fit = StrikeNotify->Fit;
    if (Fit.bRotateToTarget)
    {
        const UActorSmoothRotationComponent* Rotation = Owner->SmoothRotationComponent;
        Owner->SmoothRotateTo(ToTarget.Rotation(), Rotation ? Rotation->DefaultSmoothRotationSpeed : 0.0f);
    }
    const UAnimMontage* Montage = FitMontage.Get();
    USkeletalMeshComponent* Mesh = Owner->GetMesh();
    const float Position = Mesh->GetAnimInstance()->Montage_GetPosition(Montage);
    // Only the root motion between the current position and the strike is measured. Repeating this
    // every tick lets the fit follow a target that moves during the swing.
    const FVector RootMotion =
        Mesh->ConvertLocalRootMotionToWorld(Montage->ExtractRootMotionFromRange(Position, StrikeTime))
            .GetTranslation();
    // Counts just the part of the motion that leads toward the target. Motion of 100 at 60 degrees
    // to that line gives 50; motion away from it gives 0.
    const double Along = FMath::Max(0.0, FVector::DotProduct(RootMotion, ToTarget.GetSafeNormal()));
    // So little travel left would produce extreme scales, so the last one is kept for the end of
    // the swing.
    if (Along < MinFitRootMotion)
    {
        return;
    }
    const UCapsuleComponent* Capsule = TargetCapsule(Enemy);
    // A target without a capsule is treated as a point.
    const double Radius = Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0;
    const float Scale = Fit.RootMotionScale(ToTarget.Size(), Radius, Along);
    // Multiplied from the base and not from the current scale, so ticks do not compound. With base
    // 0.8 and a fit of 0.5, each tick writes 0.4 again.
    AppliedHorizontalScale = Scale * BaseHorizontalScale;
    SetHorizontalRootMotionScale(AppliedHorizontalScale);
    PlayRateOverride.Scale(Fit.PlayRateFactor(Scale));
}

void UPlayerExecutionStrikeComponent::EndStrike()
{
    // Done even without an active fit, so calling this function repeatedly is harmless; everything
    // below runs once per fit.
    SetComponentTickEnabled(false);
    if (!bActive)
    {
        return;
    }
    bActive = false;
    // Restores the base only if the scale is still the one written here. A value set by other code
    // in the meantime is left alone.
    if (GetHorizontalRootMotionScale() == AppliedHorizontalScale)
    {
        SetHorizontalRootMotionScale(BaseHorizontalScale);
    }
    PlayRateOverride.Restore();
    FitMontage.Reset();
    StrikeNotify.Reset();
}

void UPlayerExecutionStrikeComponent::StopStrike(UAnimNotifyState* InHoldNotify)
{
    EndStrike();
    // Only the hold that set the target may clear it, so an older hold that ends late does not
    // take the target from a newer one.
    if (InHoldNotify && HoldNotify.Get() == InHoldNotify)
    {
        HoldNotify.Reset();
        Target.Reset();
    }
}

void UPlayerExecutionStrikeComponent::ExecuteStrike(UNotifyExecutionStrike* InStrikeNotify,
                                                    UAnimSequenceBase* Animation)
{
    // Ends the fit before the hit is handled, so anything the hit sets off sees the owner's normal
    // scale and play rate.
    EndStrike();
    ACharacterBase* Owner = GetOwnerCharacter();
    AActor* Enemy = Target.Get();
    if (!Owner || !InStrikeNotify || !Enemy || IsTargetDead(Enemy))
    {
        UE_LOG(LogExecution, Verbose, TEXT("%s: an execution strike without a living target hits nothing"),
               *GetNameSafe(GetOwner()));
        return;
    }
    // Points from the enemy to the attacker, so the hit lies on the side facing the attacker. With
    // the enemy at X 0, the attacker at X 200 and radius 40, the impact is at X 40 with normal (1,
    // 0, 0). If both stand on the same spot the direction is zero and the impact falls on the
    // enemy's centre.
    FVector Toward = Owner->GetActorLocation() - Enemy->GetActorLocation();
    Toward.Z = 0.0;
    Toward = Toward.GetSafeNormal();
    UCapsuleComponent* Capsule = TargetCapsule(Enemy);
    const double Radius = Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0;
    // The hit is assembled by hand with no trace, so the strike reaches the stored target whatever
    // the weapon touches.
    FHitResult Hit(Enemy, Capsule, Enemy->GetActorLocation() + Toward * Radius, Toward);
    Hit.bBlockingHit = true;
    // A damage tag on the notify selects the attacker's own calculation with the overrides
    // applied; without one, the damage written on the notify is used.
    DamageCalculation Calculation =
        InStrikeNotify->HasDamageTag()
            ? Owner->GetDamageCalculation(InStrikeNotify->DamageTag, InStrikeNotify->DamageOverrideContext)
            : InStrikeNotify->Damage;
    // Calculation is a local copy, so the notify shared by other plays of the animation is not
    // changed.
    Calculation.SourceAnimation = Animation;
    Owner->OnAttackTraceHit(Hit, Calculation);
}

void UPlayerExecutionStrikeComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UpdateStrike();
}

// Null unless a fit is active, because EndStrike resets it; a strike that is not fitted never sets
// it.
UNotifyExecutionStrike* UPlayerExecutionStrikeComponent::GetStrikeNotify() const
{
    return StrikeNotify.Get();
}
