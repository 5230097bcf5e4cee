/*
 * Keeps a player turned towards its counter attack target for as long as the animation window
 * lasts. Begin and end add the notify to the owning character's notify states and take it out
 * again, for any ACharacterBase, while the tick does the turning and acts only on an
 * ACharacterPlayerBase. The target is asked for again on each tick, so a change of target during
 * the window is followed at once.
 */
#include "Feature/Player/Targeting/NotifyRotateToCounterAttackTarget.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyRotateToCounterAttackTarget, "/Script/Production") {}

void UNotifyRotateToCounterAttackTarget::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                     UAnimSequenceBase* Animation, float TotalDuration,
                                                     const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    if (!Character)
    {
        return;
    }
    PlayerCharacter = Cast<ACharacterPlayerBase>(Character);
    Character->AddNotifyState(this);
}

void UNotifyRotateToCounterAttackTarget::NotifyTick(USkeletalMeshComponent* MeshComp,
                                                    UAnimSequenceBase* Animation, float FrameDeltaTime,
                                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    // The mesh's own player: the notify object is shared by every player of the montage.
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    const AActor* Target = Player ? Player->GetCounterAttackTarget() : nullptr;
    if (Target)
    {
        const FVector ToTarget = Target->GetActorLocation() - Player->GetActorLocation();
        // Sets the yaw in one step, without interpolation. Pitch and roll are zeroed so that a
        // target on higher or lower ground does not tilt the player: an offset of (0, 100, 50)
        // gives yaw 90 and nothing else.
        Player->SetActorRotation(FRotator(0.0, ToTarget.Rotation().Yaw, 0.0));
    }
}

void UNotifyRotateToCounterAttackTarget::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                   UAnimSequenceBase* Animation,
                                                   const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // The owner is looked up from the mesh again, so the character that leaves the state is the
    // one this mesh belongs to.
    if (ACharacterBase* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr)
    {
        Character->RemoveNotifyState(this);
    }
}
