/*
 * Makes the player face away from the direction they had when the window began. NotifyBegin saves
 * the actor rotation per mesh in BeginRotations, and NotifyEnd takes it out, adds half a turn and
 * applies it. Turning done during the window does not influence the result.
 */
#include "Feature/Player/Notify/NotifyInvertDesiredRotation.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyInvertDesiredRotation, "/Script/Production") {}

FString UNotifyInvertDesiredRotation::GetNotifyName() const
{
    return TEXT("Invert Root Rotation");
}

void UNotifyInvertDesiredRotation::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               float TotalDuration,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    if (const ACharacterPlayerBase* Player =
            MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr)
    {
        // The mesh is the key because one notify object can serve several meshes at once; a
        // repeated begin for the same mesh replaces its saved rotation.
        BeginRotations.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp),
                           Player->GetActorRotation());
    }
}

void UNotifyInvertDesiredRotation::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    FRotator Rotation;
    // The entry is removed before the owner is checked, so it goes away even if no player is
    // found. Rotation holds a usable value only when bSaved is true.
    const bool bSaved =
        BeginRotations.RemoveAndCopyValue(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp), Rotation);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (Player && bSaved)
    {
        // A begin yaw of 120 becomes 300, which GetNormalized turns into -60.
        Rotation.Yaw += 180.0;
        Player->SetActorAndDesireMovementRotation(Rotation.GetNormalized());
    }
}
