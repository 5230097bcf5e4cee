// UParticleSystemComponent: one running legacy effect. It finishes (OnSystemFinished, then
// auto-destroy) when the system's duration and the particles' life have passed, when deactivated
// and the last particles died, or at once when deactivated immediately.
//
// Rules a caller must know:
// - A component with a pool method other than None is not destroyed when it finishes: it is left
//   inactive for its owner to reuse (the stand-in keeps no world-wide particle pool).
// - SpawnEmitterAttached is the engine's statics helper for an attached spawn; null without a
//   template or a component in a world to attach to.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "Engine/AttachLocation.h"
#include "UObject/ScriptDelegates.h"

class UParticleSystem;
class UParticleSystemComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FParticleSystemFinished, UParticleSystemComponent*, PSystem);

enum class EPSCPoolMethod : uint8
{
    None,
    AutoRelease,
    ManualRelease,
    ManualRelease_OnComplete,
    FreeInPool,
};
DECLARE_ENUM(EPSCPoolMethod)

class ENGINE_API UParticleSystemComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UParticleSystemComponent, UPrimitiveComponent)
public:
    UParticleSystemComponent();

    UParticleSystem* Template = nullptr;
    bool bAutoDestroy = false;
    EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None;
    FParticleSystemFinished OnSystemFinished;

    void SetTemplate(UParticleSystem* NewTemplate) { Template = NewTemplate; }
    void Activate(bool bReset = false) override;
    // Graceful: emission stops and the component finishes once the particles have lived out.
    void Deactivate() override;
    void DeactivateImmediate();
    bool HasCompleted() const { return bCompleted; }
    float GetAge() const { return Age; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    static UParticleSystemComponent*
    SpawnEmitterAttached(UParticleSystem* EmitterTemplate, USceneComponent* AttachToComponent,
                         FName AttachPointName = NAME_None, FVector Location = FVector::ZeroVector,
                         FRotator Rotation = FRotator::ZeroRotator, FVector Scale = FVector(1.0),
                         EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset,
                         bool bAutoDestroy = true, EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None,
                         bool bAutoActivate = true);

private:
    void Complete();

    bool bEmitting = false;
    bool bClearing = false;
    bool bCompleted = false;
    float Age = 0.0f;
    float ClearAt = 0.0f;
};
