/*
 * Moves a character along a curve-shaped velocity during an animation window, optionally in flying
 * mode. Begin stores the window's length per mesh, each tick advances the elapsed time, samples
 * MoveCurve and hands the velocity to AddMoveSmooth, and end drops the record and zeroes the
 * velocity. The record is keyed by mesh because one notify object serves every character playing
 * the animation.
 */
#include "Feature/CombatNotify/Motion/NotifyMoveSmoothState.h"

#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveVector.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyMoveSmoothState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MoveVelocity, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MoveCurve, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bApplyFlyingMovement, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bDebug, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// Shorter windows cannot be divided by.
constexpr float MinimumDuration = 1.0f / 8388608.0f;
} // namespace

// Turns a forward/right/up velocity into world space, then scales each world axis by the curve.
// With Velocity (300, 100, 50), Forward (0, 1, 0), Right (-1, 0, 0) and Curve (1, 1, 0.5) the
// result is (-100, 300, 25).
FVector UNotifyMoveSmoothState::MoveVelocityFor(const FVector& Velocity, const FVector& Curve,
                                                const FVector& Forward, const FVector& Right)
{
    return FVector(Curve.X * (Velocity.X * Forward.X + Velocity.Y * Right.X),
                   Curve.Y * (Velocity.X * Forward.Y + Velocity.Y * Right.Y), Curve.Z * Velocity.Z);
}

void UNotifyMoveSmoothState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    States.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp), OwnerState{TotalDuration, 0.0f});
    UE_CLOG(!MoveCurve, LogCombatNotify, Warning, TEXT("%s on %s: no MoveCurve; the window moves nothing"),
            *GetNotifyName(), *Character->GetName());
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    if (bApplyFlyingMovement && Movement)
    {
        Movement->SetMovementMode(MOVE_Flying);
    }
}

void UNotifyMoveSmoothState::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    OwnerState* State = States.Find(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    // Ticks do nothing without a Begin record, and the duration test keeps the division below from
    // meeting zero.
    if (!State || !MoveCurve || State->Duration < MinimumDuration || !Movement)
    {
        return;
    }
    State->Elapsed += FrameDeltaTime;
    // A frame that oversteps the window stops the character rather than holding the curve's last
    // value.
    if (State->Elapsed > State->Duration)
    {
        Movement->Velocity = FVector::ZeroVector;
        return;
    }
    // Curve time is normalised: 0.125 s into a 0.5 s window samples the curve at 0.25.
    const float Alpha = FMath::Clamp(State->Elapsed / State->Duration, 0.0f, 1.0f);
    const FVector Velocity =
        MoveVelocityFor(MoveVelocity, MoveCurve->GetVectorValue(Alpha), Character->GetActorForwardVector(),
                        Character->GetActorRightVector());
    Character->AddMoveSmooth(Velocity, FrameDeltaTime);
}

void UNotifyMoveSmoothState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // Removed before the character is looked up, so the record goes even when the owner is no
    // longer valid.
    States.Remove(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!Movement)
    {
        return;
    }
    if (bApplyFlyingMovement)
    {
        // Falling rather than walking lets the movement component find the floor itself if the
        // character ends in the air.
        Movement->SetMovementMode(MOVE_Falling);
    }
    Movement->Velocity = FVector::ZeroVector;
}
