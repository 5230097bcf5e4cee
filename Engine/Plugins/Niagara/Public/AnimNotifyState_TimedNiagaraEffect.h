// UAnimNotifyState_TimedNiagaraEffect: a Niagara effect attached to a socket of the mesh for the
// length of the notify state. At the end it is destroyed with bDestroyAtEnd, else deactivated so
// that it fades out by itself.
//
// Rules a caller must know:
// - Begin spawns only when ValidateParameters holds (a template, and a mesh with the socket or
//   bone); a subclass narrows it to skip the spawn.
// - The spawned effect carries the notify's name as a component tag; the end and GetSpawnedEffect
//   find it among the mesh's children by that tag, so notify objects shared by several meshes keep
//   no state of their own.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class UNiagaraComponent;
class UNiagaraSystem;

class NIAGARA_API UAnimNotifyState_TimedNiagaraEffect : public UAnimNotifyState
{
    DECLARE_CLASS(UAnimNotifyState_TimedNiagaraEffect, UAnimNotifyState)
public:
    UNiagaraSystem* Template = nullptr;
    FName SocketName;
    FVector LocationOffset = FVector::ZeroVector;
    FRotator RotationOffset = FRotator::ZeroRotator;
    bool bDestroyAtEnd = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // Whether begin may spawn on the mesh.
    virtual bool ValidateParameters(USkeletalMeshComponent* MeshComp);
    // The mesh's effect tagged with this notify's name, or null.
    UNiagaraComponent* GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const;
    FName GetSpawnedComponentTag() const { return GetFName(); }

protected:
    virtual UNiagaraComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);
};
