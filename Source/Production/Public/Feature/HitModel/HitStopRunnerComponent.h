// UHitStopRunnerComponent: runs the hit stops of a character (the short freeze of a landed or taken
// hit), one curve at a time. Characters create it in their constructor and forward their
// hit-stoppable interface to it.
//
// Rules a caller must know:
// - A start while a run is going on is dropped; a curve of type None never starts.
// - The run's duration is measured in undilated time, and any montage end of the owner ends it.
// - Dilations go through the world's slow-time subsystem, which keeps each run's part apart from
//   slow time and other runs: a finishing run removes only its own part.
// - Play-rate runs call SetPlayRate, which the character binds to its animation play rate.
#pragma once

#include "Animation/AnimTypes.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;
class UAnimMontage;
class UCurveFloat;

enum class EHitStopType : uint8
{
    None = 0,
    GlobalTime = 1,
    LocalTime = 2,
    PlayRate = 3,
};
DECLARE_ENUM(EHitStopType)

// What a hit stop slows and for how long; the blend of SpeedOption (Custom evaluates Curve) gives
// the time dilation or play rate over the run.
struct PRODUCTION_API HitStopCurve
{
    DECLARE_STRUCT(HitStopCurve)
    EAlphaBlendOption SpeedOption = EAlphaBlendOption::Custom;
    EHitStopType HitStopType = EHitStopType::GlobalTime;
    float Duration = 0.2f;
    UCurveFloat* Curve = nullptr;
};

DECLARE_DELEGATE_OneParam(FOnHitStopPlayRate, float);
// A run began (true) or finished (false).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnHitStopRunChanged, bool);

class PRODUCTION_API UHitStopRunnerComponent : public UActorComponent
{
    DECLARE_CLASS(UHitStopRunnerComponent, UActorComponent)
public:
    UHitStopRunnerComponent();

    ::HitStopCurve HitStopCurve;
    TWeakObjectPtr<ACharacter> CharacterOwner;
    // Sets the owner's animation play rate (bound by the character).
    FOnHitStopPlayRate SetPlayRate;
    FOnHitStopRunChanged OnHitStopRunChanged;

    void StartHitStop(const ::HitStopCurve& Curve);
    void StopHitStop();
    bool IsRunning() const { return bRunning; }
    float GetElapsedTime() const { return ElapsedTime; }
    void OnMontageEnded(UAnimMontage* Montage, bool bInterrupted);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    float ElapsedTime = 0.0f;
    bool bRunning = false;
    float MinTimeDilation = 0.01f;
    float MinPlayRate = 0.01f;

    void Apply();
    void Finish();
};
