// The character's montage, push, pull, turn and pair-animation operations: each forwards to its
// component and does nothing (false, 0 or none) without it.
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/ActorSmoothRotationComponent.h"
#include "Feature/Character/Component/AnimationModifierComponent.h"
#include "Feature/Character/Component/CharacterLoopMontageComponent.h"
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"

namespace
{
// Steps of the area under a pull curve.
constexpr int32 PullCurveSteps = 100;

// The area under Curve from 0 to its last time; 1 without a curve.
float AreaUnderCurve(const UCurveFloat* Curve)
{
    // No curve counts as a flat curve of height 1, so the pull speed then comes out as plain
    // distance over duration.
    if (!Curve)
    {
        return 1.0f;
    }
    float MinTime = 0.0f;
    float MaxTime = 0.0f;
    Curve->GetTimeRange(MinTime, MaxTime);
    // The slices start at time 0 whatever the curve's first key is; MinTime is filled only because
    // the call returns both ends. A last time of 0 makes Step, and so the area, 0, which
    // PullTargetToSelf refuses.
    const float Step = MaxTime / static_cast<float>(PullCurveSteps);
    float Area = 0.0f;
    for (int32 Index = 0; Index < PullCurveSteps; ++Index)
    {
        const float Start = Step * static_cast<float>(Index);
        // Trapezoid rule: the mean of the slice's two edge values times its width. For a straight
        // fall from 1 at time 0 to 0 at time 1, the first slice is 0.5 * (1 + 0.99) * 0.01 =
        // 0.00995 and the sum is 0.5.
        Area += 0.5f * (Curve->GetFloatValue(Start) + Curve->GetFloatValue(Start + Step)) * Step;
    }
    return Area;
}
} // namespace

// ---- Montages ---------------------------------------------------------------------------------------------

float ACharacterBase::PlayMontage(const CharacterPlayMontageInfo& PlayInfo, const FVector& PushDirection)
{
    return CharacterPlayMontageComponent ? CharacterPlayMontageComponent->PlayMontage(PlayInfo, PushDirection)
                                         : 0.0f;
}

float ACharacterBase::PlayMontageWithPushBackTag(const CharacterPlayMontageInfo& PlayInfo,
                                                 const FVector& PushDirection, const FGameplayTag& PushTag)
{
    if (!CharacterPlayMontageComponent)
    {
        return 0.0f;
    }
    // Without a valid tag there is no push configuration to name, so the montage takes the plain
    // path; the direction is passed on either way.
    return PushTag.IsValid()
               ? CharacterPlayMontageComponent->PlayMontageWithPushBackTag(PlayInfo, PushDirection, PushTag)
               : CharacterPlayMontageComponent->PlayMontage(PlayInfo, PushDirection);
}

bool ACharacterBase::PlayLoopMontage(const LoopMontagePlayParams& Params)
{
    // False covers both a missing component and a refusal by the component, so a caller cannot
    // tell the two apart.
    return LoopMontageComponent && LoopMontageComponent->PlayLoopMontage(Params);
}

void ACharacterBase::StopLoopMontage(bool bStopMontage)
{
    if (LoopMontageComponent)
    {
        LoopMontageComponent->StopAndReset(bStopMontage);
    }
}

bool ACharacterBase::RequestLoopMontageEnd()
{
    return LoopMontageComponent && LoopMontageComponent->RequestLoopEnd();
}

bool ACharacterBase::SendLoopMontageEndEvent(FGameplayTag EventTag)
{
    return LoopMontageComponent && LoopMontageComponent->ReceiveLoopEndEvent(EventTag);
}

void ACharacterBase::NotifyLoopMontageEnd(UAnimSequenceBase* Animation, int32 RequiredPasses)
{
    if (LoopMontageComponent)
    {
        LoopMontageComponent->NotifyLoopMontageEnd(Animation, RequiredPasses);
    }
}

bool ACharacterBase::IsPlayingLoopMontage() const
{
    return LoopMontageComponent && LoopMontageComponent->IsLoopActive();
}

bool ACharacterBase::IsPlayingMontage() const
{
    return CharacterPlayMontageComponent && CharacterPlayMontageComponent->IsPlayingMontage();
}

void ACharacterBase::StopPlayingMontage()
{
    if (CharacterPlayMontageComponent)
    {
        CharacterPlayMontageComponent->StopMontage();
    }
}

CharacterPlayMontageInfo ACharacterBase::GetLastPlayMontageInfo() const
{
    // The info is returned by value: changing the result does not change what the component holds.
    return CharacterPlayMontageComponent ? CharacterPlayMontageComponent->GetLastPlayMontageInfo()
                                         : CharacterPlayMontageInfo();
}

bool ACharacterBase::IsAnyPlayingAnimMontage() const
{
    // This asks the anim instance, while IsPlayingMontage asks the play component. A montage
    // started straight on the anim instance is therefore seen here whether or not the component
    // knows of it.
    const UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter();
    return AnimInstance && AnimInstance->IsAnyMontagePlaying();
}

bool ACharacterBase::IsPlayingAnimMontage(UAnimMontage* PlayingMontage) const
{
    const UAnimInstanceCharacterBase* AnimInstance = GetAnimInstanceCharacter();
    // The null check matters: in Unreal a null montage asks whether any montage is playing,
    // whereas here it must answer false.
    return AnimInstance && PlayingMontage && AnimInstance->Montage_IsPlaying(PlayingMontage);
}

void ACharacterBase::SetRecoveryState(int32 MontageInstanceID, FName SectionName)
{
    if (CharacterPlayMontageComponent)
    {
        CharacterPlayMontageComponent->SetRecoveryPoint(MontageInstanceID, SectionName);
    }
}

void ACharacterBase::ActivatePushBackWithMontage(UAnimMontageInfo* MontageInfo, const FVector& Direction,
                                                 const FGameplayTag& PushTag, bool bStopVelocity)
{
    CharacterPushConfiguration Configuration;
    float Duration = 0.0f;
    // Both components are needed, one to look up the push and one to run it. Configuration and
    // Duration are outputs of the lookup, so their initial values are not used to start a push: a
    // failed lookup starts nothing.
    if (CharacterPlayMontageComponent && SmoothPushComponent &&
        CharacterPlayMontageComponent->GetPushConfiguration(MontageInfo, PushTag, Configuration, Duration))
    {
        SmoothPushComponent->StartPushWithConfiguration(Configuration, Direction, Duration, bStopVelocity);
    }
}

void ACharacterBase::ActivatePushBackFromMontageInfo(UAnimMontageWithPushBack* MontageInfo,
                                                     const FVector& Direction, bool bStopVelocity)
{
    CharacterPushConfiguration Configuration;
    float Duration = 0.0f;
    // Same path as ActivatePushBackWithMontage, but without a tag: the configuration is resolved
    // from the montage info alone.
    if (CharacterPlayMontageComponent && SmoothPushComponent &&
        CharacterPlayMontageComponent->GetMontagePushConfiguration(MontageInfo, Configuration, Duration))
    {
        SmoothPushComponent->StartPushWithConfiguration(Configuration, Direction, Duration, bStopVelocity);
    }
}

void ACharacterBase::SetAnimationPlayRate(float NewPlayRate)
{
    if (AnimationModifierComponent)
    {
        AnimationModifierComponent->SetAnimationPlayRate(NewPlayRate);
    }
}

float ACharacterBase::GetAnimationPlayRate() const
{
    float Rate = 0.0f;
    // The getter reports through its result whether it has a rate. When it has none, normal speed
    // 1 is returned instead of the initial 0, which would read as a frozen animation.
    return AnimationModifierComponent && AnimationModifierComponent->GetAnimationPlayRate(Rate) ? Rate : 1.0f;
}

void ACharacterBase::SimulateRootMotion(float DeltaSeconds, const FTransform& LocalRootMotionTransform)
{
    if (AnimationModifierComponent)
    {
        AnimationModifierComponent->SimulateRootMotion(DeltaSeconds, LocalRootMotionTransform);
    }
}

void ACharacterBase::ForcePlayAnimMontage(const ForcePlayAnimMontageParams& Params)
{
    // Listeners receive a local copy, so the values stay the same for the whole broadcast even if
    // a listener changes the object that Params refers to.
    const ForcePlayAnimMontageParams Copy = Params;
    OnForcePlayAnimMontageEvent.Broadcast(Copy);
}

// ---- Pushes, pulls and turning
// ------------------------------------------------------------------------------

void ACharacterBase::ActivatePushBack(float TargetPushBackDistance, UCurveFloat* TargetPushBackDistanceCurve,
                                      const FVector& TargetPushBackVelocity, float AnimLenght,
                                      bool bStopVelocityOnDeactivate)
{
    if (SmoothPushComponent)
    {
        SmoothPushComponent->StartPushWithDistanceCurve(TargetPushBackDistance, TargetPushBackDistanceCurve,
                                                        TargetPushBackVelocity, AnimLenght,
                                                        bStopVelocityOnDeactivate);
    }
}

void ACharacterBase::DeactivatePushBack(bool bStopVelocity)
{
    if (SmoothPushComponent)
    {
        SmoothPushComponent->DeactivatePushBack(bStopVelocity);
    }
}

bool ACharacterBase::PullTargetToSelf(ACharacterBase* Target, float DistanceMultiply)
{
    // The duration is a divisor further down, so zero and negative values are refused here, before
    // the target is touched. The push runs on the target's own component, not on this character's.
    if (!Target || Target->GetPullDuration() <= 0.0f || !Target->SmoothPushComponent)
    {
        return false;
    }
    // Points from the target to this character, which is both the way the target will face and the
    // way it will travel.
    const FVector ToSelf = GetActorLocation() - Target->GetActorLocation();
    // Only the yaw is kept, so Facing.Vector() is a horizontal unit vector and a height difference
    // does not pull the target up or down.
    const FRotator Facing(0.0, ToSelf.Rotation().Yaw, 0.0);
    // Pitch and roll stay the target's own; only its yaw changes.
    Target->SetActorRotation(
        FRotator(Target->GetActorRotation().Pitch, Facing.Yaw, Target->GetActorRotation().Roll));
    const float Area = AreaUnderCurve(Target->PullDistanceCurve);
    // The area is the other divisor: a curve that sums to zero or less gives no usable speed.
    if (Area <= 0.0f)
    {
        return false;
    }
    // Dividing by the area makes up for the curve scaling the speed during the pull. With a
    // distance of 300, a multiplier of 1, a duration of 0.5 and an area of 0.5, the speed is 300 /
    // (0.5 * 0.5) = 1200; without a curve the area is 1 and the speed 600.
    const float Speed = DistanceMultiply * Target->GetPullDistance() / (Target->GetPullDuration() * Area);
    Target->SmoothPushComponent->StartPushWithDistanceCurve(Speed, Target->PullDistanceCurve, Facing.Vector(),
                                                            Target->GetPullDuration(), true);
    // Remembered so that OnPullHitTarget can tell the pulled character from anything else this one
    // touches. There is one slot, so a new pull replaces the earlier target.
    PullTarget = Target;
    return true;
}

void ACharacterBase::OnPullHitTarget(UPrimitiveComponent* HitComponent, AActor* OtherActor,
                                     UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
    (void)HitComponent;
    (void)OtherComp;
    (void)NormalImpulse;
    (void)Hit;
    ACharacterBase* Pulled = PullTarget.Get();
    // Contacts with other actors leave the pull running, and so does a hit when no target is
    // remembered.
    if (!Pulled || OtherActor != Pulled)
    {
        return;
    }
    // The pulled character has arrived, so its push ends at once with its velocity stopped.
    // Forgetting it afterwards keeps later contacts from cancelling a push that has nothing to do
    // with this pull.
    Pulled->DeactivatePushBack(true);
    PullTarget.Reset();
}

void ACharacterBase::AddMoveSmooth(const FVector& InVelocity, float DeltaSeconds)
{
    UCharacterMovementComponentBase* Movement = GetCharacterMovementComponentBase();
    // A NaN or infinite component would spread into the character's location, so such a velocity
    // is dropped whole. The time step is not checked here because MoveSmooth itself ignores zero
    // and negative steps.
    if (Movement && FMath::IsFinite(InVelocity.X) && FMath::IsFinite(InVelocity.Y) &&
        FMath::IsFinite(InVelocity.Z))
    {
        Movement->MoveSmooth(InVelocity, DeltaSeconds);
    }
}

void ACharacterBase::SmoothRotateTo(const FRotator& Rotation, float Speed)
{
    if (SmoothRotationComponent)
    {
        SmoothRotationComponent->SmoothRotateTo(Rotation, Speed);
    }
}

void ACharacterBase::StopSmoothRotation()
{
    if (SmoothRotationComponent)
    {
        SmoothRotationComponent->StopSmoothRotation();
    }
}

void ACharacterBase::StartMoveToTarget(UCharacterMoveToTargetConfig* InMoveToTargetConfig,
                                       AActor* InTargetActor)
{
    if (MoveToTargetComponent)
    {
        MoveToTargetComponent->StartMoveToTargetActor(InMoveToTargetConfig, InTargetActor);
    }
}

bool ACharacterBase::StartMoveToTargetRequest(MoveToTargetRequest Request)
{
    // The request is moved into the component, which avoids a second copy; the by-value parameter
    // must not be read after this.
    return MoveToTargetComponent && MoveToTargetComponent->StartMoveToTarget(MoveTemp(Request));
}

void ACharacterBase::StopMoveToTarget(bool bStopStartMontage)
{
    if (MoveToTargetComponent)
    {
        MoveToTargetComponent->StopMoveToTarget(bStopStartMontage);
    }
}

bool ACharacterBase::IsMovingToTarget() const
{
    // Every phase other than Idle counts as moving, so a phase added to the enum is included
    // without a change here.
    return MoveToTargetComponent && MoveToTargetComponent->GetPhase() != EMoveToTargetPhase::Idle;
}

FRotator ACharacterBase::ForceLookAtActor(AActor* Actor)
{
    if (!Actor)
    {
        // With nothing to look at, the character stays as it is and the caller still gets a valid
        // rotation.
        return GetActorRotation();
    }
    // Turns at once, unlike SmoothRotateTo. An actor 100 along X and 100 along Y away gives a yaw
    // of 45, at whatever height it stands. Pitch and roll are set to zero, so a tilted character
    // is also straightened.
    FRotator Rotation = (Actor->GetActorLocation() - GetActorLocation()).Rotation();
    Rotation.Pitch = 0.0;
    Rotation.Roll = 0.0;
    SetActorRotation(Rotation);
    return Rotation;
}

// ---- Pair animation
// -----------------------------------------------------------------------------------------

void ACharacterBase::PlayPairingAnimation(AActor* TargetActor, const PairAnimParams& Params)
{
    if (PairAnimationComp)
    {
        PairAnimationComp->PlayPairingAnimation(TargetActor, Params);
    }
}

void ACharacterBase::StopPairAnimation(bool bStopAnimation)
{
    if (PairAnimationComp)
    {
        PairAnimationComp->StopPairingAnimation(bStopAnimation);
    }
}

bool ACharacterBase::IsPlayingPairAnimation() const
{
    return PairAnimationComp && PairAnimationComp->IsPairAnimation();
}

FOnFinishPairAnimation* ACharacterBase::GetPairAnimationFinishDelegate() const
{
    // The pointer leads into the component, so it must not be kept beyond the component's life. It
    // is null without one, and callers have to check before binding.
    return PairAnimationComp ? &PairAnimationComp->OnFinishPairAnimation : nullptr;
}
