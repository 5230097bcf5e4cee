// FNotifyEffectDescription and FNotifyEffects: how the effect notifies (and other systems, such as
// the body-part cut effects) place a Niagara effect on a skeletal mesh, and how the timed effect
// notifies find the effect they spawned again.
//
// Rules a caller must know:
// - An attached effect keeps its offsets relative to the socket; a detached one is spawned at the
//   socket's world transform composed with the offsets. Both then take the description's scale
//   and absolute-scale switch. Nothing spawns without a template or a mesh.
// - A timed effect carries its notify's name as a component tag, so two notifies on one mesh each
//   end their own effect.
// - FSpawnedEffectsByMesh keeps what a shared notify object spawned per mesh, so owners playing
//   the same montage never see each other's effect.
#pragma once

#include "CoreMinimal.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "UObject/WeakObjectPtr.h"

class UNiagaraComponent;
class UNiagaraSystem;
class USkeletalMeshComponent;

struct PRODUCTION_API FNotifyEffectDescription
{
    UNiagaraSystem* Template = nullptr;
    bool bAttached = true;
    FName SocketName;
    FVector LocationOffset = FVector::ZeroVector;
    FRotator RotationOffset = FRotator::ZeroRotator;
    FVector Scale = FVector(1.0, 1.0, 1.0);
    bool bAbsoluteScale = false;
    bool bIgnoreWitchTime = false;
};

struct PRODUCTION_API FNotifyEffects
{
    // Spawns the described effect on the mesh; with bIgnoreWitchTime it is registered as exempt
    // from witch time. Null without a template or a mesh.
    static UNiagaraComponent* Spawn(const FNotifyEffectDescription& Description, USkeletalMeshComponent* Mesh,
                                    bool bAutoDestroy = true);

    // Tags the timed effect with its notify's name (once); with bForceDestroyOnCutscene the
    // world's cutscene manager destroys it when a cutscene starts.
    static void TagTimedEffect(UNiagaraComponent* Component, FName NotifyName, bool bForceDestroyOnCutscene);
    // The first child component of the mesh tagged with the notify's name, or null.
    static UNiagaraComponent* FindTimedEffect(const USkeletalMeshComponent* Mesh, FName NotifyName);
    // The timed effect loses its notify's tag and is destroyed, or deactivated to fade out by
    // itself. Nothing without an effect.
    static void EndTimedEffect(UNiagaraComponent* Effect, FName NotifyName, bool bDestroy);
};

// The effect a shared notify spawned last, per mesh.
class PRODUCTION_API FSpawnedEffectsByMesh
{
public:
    void Set(const USkeletalMeshComponent* Mesh, UNiagaraComponent* Effect);
    UNiagaraComponent* Get(const USkeletalMeshComponent* Mesh) const;

private:
    TMap<TWeakObjectPtr<USkeletalMeshComponent>, TWeakObjectPtr<UNiagaraComponent>> Effects;
};
