// UWitchTimeSubsystem: the per-world keeper of witch time, the slow-motion window a perfect
// defence earns: the world slows while the player keeps (or nearly keeps) full speed. It runs as
// a first-priority WitchTime request on the slow-time subsystem, announces its state, and keeps
// registered effects at normal speed while it lasts. Null in worlds whose settings switch it off
// (AGameWorldSettings::bEnableWitchTimeManager).
//
// Rules a caller must know:
// - StartWitchTime while it runs restarts the duration without a second "began" broadcast.
// - The duration counts real time; when it runs out, the next tick notices and broadcasts the end.
// - Tuning comes from the player's data row at world begin play, or at the first start when the
//   player character did not exist yet then (constructor values without a row).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/AttachLocation.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class UCurveFloat;
class UNiagaraComponent;
class UNiagaraSystem;
class USceneComponent;
enum class ENCPoolMethod : uint8;
struct PlayerDataTable;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnWitchTimeStateChanged, bool, bActive);

// A particle component kept at normal speed during witch time; bAttached when it sits on an actor
// that is itself compensated (it then needs only the marker dilation 1.001).
struct PRODUCTION_API RegisteredNiagaraComponent
{
    DECLARE_STRUCT(RegisteredNiagaraComponent)

    TWeakObjectPtr<UNiagaraComponent> NiagaraComponent;
    bool bAttached = false;
};

class PRODUCTION_API UWitchTimeSubsystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UWitchTimeSubsystem, UTickableWorldSubsystem)
public:
    UWitchTimeSubsystem();

    // The witch-time subsystem of the object's world, or null.
    static UWitchTimeSubsystem* Get(const UObject* ContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void OnWorldBeginPlay(UWorld& InWorld) override;
    void Tick(float DeltaTime) override;

    FOnWitchTimeStateChanged OnWitchTimeStateChanged;

    // Needs a player character and a slow-time subsystem; a running witch time is replaced.
    void StartWitchTime(float Duration);
    // Broadcasts only when it was active; always removes a witch-time request.
    void EndWitchTime();
    bool IsWitchTimeActive() const { return bWitchTimeActive; }
    float GetIgnoreSlowTimeOnHitDuration() const { return IgnoreSlowTimeOnHitDuration; }
    float GetGlobalDilation() const { return GlobalDilation; }
    float GetPlayerDilation() const { return PlayerDilation; }
    // The tuning of the player's data row (curves loaded from their soft references).
    void ApplyPlayerTuning(const PlayerDataTable& Row);

    // An effect that keeps normal speed during witch time; appended without a duplicate check.
    void RegisterIgnoreWitchTime(UNiagaraComponent* InNiagaraComponent, bool bAttached);
    TArray<RegisteredNiagaraComponent> NiagaraComponents;
    TWeakObjectPtr<UCurveFloat> WitchTimeGlobalCurve;
    TWeakObjectPtr<UCurveFloat> WitchTimePlayerCurve;

    // The engine's effect spawns; with bIgnoreWitchTime the effect keeps normal speed during
    // witch time in a world that has it.
    static UNiagaraComponent* SpawnCustomSystemAtLocation(const UObject* WorldContextObject,
                                                          UNiagaraSystem* SystemTemplate, FVector Location,
                                                          FRotator Rotation, FVector Scale, bool bAutoDestroy,
                                                          bool bAutoActivate, ENCPoolMethod PoolingMethod,
                                                          bool bPreCullCheck, bool bIgnoreWitchTime);
    static UNiagaraComponent*
    SpawnCustomSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
                              FName AttachPointName, FVector Location, FRotator Rotation,
                              EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate,
                              ENCPoolMethod PoolingMethod, bool bPreCullCheck, bool bIgnoreWitchTime);

private:
    float GlobalDilation = 0.1f;
    float PlayerDilation = 1.0f;
    float IgnoreSlowTimeOnHitDuration = 0.2f;
    bool bWitchTimeActive = false;
    bool bTuningLoaded = false;

    // Reads the tuning of the world's first player character's row, when it has one.
    void LoadPlayerTuning();
    void SetNiagaraDilations(bool bActive);
};
