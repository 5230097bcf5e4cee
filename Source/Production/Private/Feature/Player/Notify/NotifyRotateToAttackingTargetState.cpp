/*
 * Turns a character towards its target while an animation window runs. NotifyBegin stores the
 * window's length and the starting rotation per mesh, NotifyTick advances the time and sets the
 * actor's rotation, and NotifyEnd drops the entry. FindTarget chooses whom to face, and
 * bNotifyRangeRelativeSpeed chooses between a turn spread over the window and one at constant
 * speed.
 */
#include "Feature/Player/Notify/NotifyRotateToAttackingTargetState.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRotateToAttackingTargetState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MinimumDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MinRotateRate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bNotifyRangeRelativeSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RotateSpeed, CPF_Edit | CPF_BlueprintVisible);
}

// A player's execution strike target comes before the ordinary attacking target. Other characters,
// and players without a strike target, use the attacking target, or null if there is none.
AActor* UNotifyRotateToAttackingTargetState::FindTarget(const ACharacterBase& Character)
{
    if (const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(&Character))
    {
        const UPlayerExecutionStrikeComponent* Strike = Player->GetExecutionStrikeComponent();
        if (AActor* StrikeTarget = Strike ? Strike->GetTarget() : nullptr)
        {
            return StrikeTarget;
        }
    }
    return Character.HasAttackingTarget() ? Character.GetAttackingTarget() : nullptr;
}

FRotator UNotifyRotateToAttackingTargetState::RangeRelativeRotation(const FRotator& Start,
                                                                    const FRotator& Wanted, float Alpha)
{
    // Normalizing makes the turn take the short way round. From yaw 170 to yaw -170 the raw
    // difference is -340, which becomes 20, so an Alpha of 0.5 gives yaw 180 rather than 0.
    const FRotator Delta = (Wanted - Start).GetNormalized();
    // The clamp stops the turn at Wanted when the last frame runs past the window's end.
    return Start + Delta * FMath::Clamp(Alpha, 0.0f, 1.0f);
}

void UNotifyRotateToAttackingTargetState::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                      UAnimSequenceBase* Animation, float TotalDuration,
                                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (const ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        // The notify object is shared by the meshes that play the animation, so the state is keyed
        // by mesh and not kept in plain members. Adding under an existing key replaces the old
        // state, which restarts the window.
        States.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp),
                   OwnerState{TotalDuration, 0.0f, Character->GetActorRotation()});
    }
}

void UNotifyRotateToAttackingTargetState::NotifyTick(USkeletalMeshComponent* MeshComp,
                                                     UAnimSequenceBase* Animation, float FrameDeltaTime,
                                                     const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    // There is no entry if NotifyBegin found no character, and the tick then leaves the rotation
    // alone.
    OwnerState* State = States.Find(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    if (!Character || !State)
    {
        return;
    }
    // The window's time runs also while there is no target, so a target found late is faced by
    // the window's end all the same.
    State->Elapsed += FrameDeltaTime;
    const AActor* Target = FindTarget(*Character);
    if (!Target)
    {
        return;
    }
    // A window without length faces the target at once.
    const float Alpha = State->Duration > 0.0f ? State->Elapsed / State->Duration : 1.0f;
    const FVector ToTarget = Target->GetActorLocation() - Character->GetActorLocation();
    // The character turns while the full distance is at most MinimumDistance and the horizontal
    // distance is at least MinRotateRate. The second test uses the flat distance because the yaw
    // of a target almost straight above or below would be unstable.
    if (ToTarget.Size() > MinimumDistance || ToTarget.Size2D() < MinRotateRate)
    {
        return;
    }
    // Pitch and roll are zero, so a higher or lower target does not tilt the character.
    const FRotator Wanted(0.0, ToTarget.Rotation().Yaw, 0.0);
    // The relative mode works from the stored start rotation: 0.25 s into a 0.5 s window, Alpha is
    // 0.5 and half the turn is done. The other mode steps from the current rotation by RotateSpeed
    // degrees per second and ignores Alpha, so it may not finish within the window.
    const FRotator Rotation =
        bNotifyRangeRelativeSpeed
            ? RangeRelativeRotation(State->StartRotation, Wanted, Alpha)
            : FMath::RInterpConstantTo(Character->GetActorRotation(), Wanted, FrameDeltaTime, RotateSpeed);
    Character->SetActorRotation(Rotation);
}

void UNotifyRotateToAttackingTargetState::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                    UAnimSequenceBase* Animation,
                                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    States.Remove(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
}
