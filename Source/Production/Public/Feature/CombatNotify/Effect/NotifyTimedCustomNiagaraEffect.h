// UNotifyTimedCustomNiagaraEffect: a Niagara effect attached to a socket of the mesh while the
// notify state runs. It is spawned only when the mesh has the socket (or bone); at the end it is
// destroyed with bDestroyAtEnd, else deactivated so that it fades out by itself. With
// bForceDestroyOnCutscene a cutscene that starts meanwhile destroys it.
// UNotifySwordFollowsAnimation and UNotifyDisableSwordEffect: markers without a native action that
// the player's sword presentation looks for.
//
// Rules a caller must know: the spawned effect carries the notify's name as a component tag; the
// end and GetSpawnedEffect find it on the mesh by that tag, so each notify ends its own effect.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class UNiagaraComponent;
class UNiagaraSystem;

class PRODUCTION_API UNotifyTimedCustomNiagaraEffect : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyTimedCustomNiagaraEffect, UAnimNotifyState)
public:
    UNiagaraSystem* Template = nullptr;
    FName SocketName;
    FVector LocationOffset = FVector::ZeroVector;
    FRotator RotationOffset = FRotator::ZeroRotator;
    bool bDestroyAtEnd = false;
    bool bForceDestroyOnCutscene = false;
    bool bIgnoreWitchTime = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
    // The mesh's effect tagged with this notify's name, or null.
    UNiagaraComponent* GetSpawnedEffect(USkeletalMeshComponent* MeshComp) const;
};

class PRODUCTION_API UNotifySwordFollowsAnimation : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifySwordFollowsAnimation, UAnimNotifyState)
};

class PRODUCTION_API UNotifyDisableSwordEffect : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyDisableSwordEffect, UAnimNotifyState)
};
