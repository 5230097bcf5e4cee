// UEnemyDormancyComponent: puts an idle enemy to sleep. An enemy that is off screen, out of the
// player's reach, not fighting and not busy for SleepDelay seconds stops ticking (its own tick,
// its components' ticks, its AI controller's tick and its behaviour logic) until something needs
// it again; waking switches back on exactly what sleeping switched off.
//
// Rules a caller must know:
// - The check runs on a looping world timer every CheckInterval seconds, with a random first
//   delay so the checks of many enemies spread over the interval.
// - Everything that needs the enemy wakes it through HandleCommand (commands, hits, a new target,
//   combat-room events); a state change or a montage start wakes a sleeping enemy too.
// - Effects and sounds keep running while the enemy sleeps; the behaviour logic is paused with
//   the reason "Dormant".
// - The console variable "AI.Dormancy.Enable" off keeps every enemy awake (reason Disabled).
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class AController;
class ACharacterAIBase;
class UAnimInstance;
class UAnimMontage;
class UBrainComponent;
class UCommandBase;
class UPrimitiveComponent;

// What the last check found keeping the enemy awake (byte codes).
enum class DormancyWakeReason : uint8
{
    None = 0,
    Disabled = 1,
    Busy = 2,
    InCombat = 3,
    NearPlayer = 4,
    OnScreen = 5,
};
DECLARE_ENUM(DormancyWakeReason)

class PRODUCTION_API UEnemyDormancyComponent : public UActorComponent
{
    DECLARE_CLASS(UEnemyDormancyComponent, UActorComponent)
public:
    static constexpr const TCHAR* SightTraceTag = TEXT("EnemyDormancySight");
    static constexpr const TCHAR* PauseReason = TEXT("Dormant");
    // The interval used when content sets one that is not above 0.
    static constexpr float DefaultCheckInterval = 0.25f;

    // ---- Settings ----
    float CheckInterval = DefaultCheckInterval;
    // Seconds without a wake reason before the enemy sleeps.
    float SleepDelay = 3.0f;
    // An enemy or an occluder rendered within this many seconds counts as on screen.
    float OnScreenGrace = 0.5f;
    // Added to the largest perception radius of the controller.
    float WakeRangeMargin = 1000.0f;
    // The wake range is never smaller.
    float MinWakeRange = 3000.0f;

    // ---- State ----
    FTimerHandle CheckTimer;
    float IdleTime = 0.0f;
    DormancyWakeReason LastWakeReason = DormancyWakeReason::None;
    bool bIsDormant = false;
    bool bDormancyDisabled = false;
    TWeakObjectPtr<AController> CachedWakeRangeController;
    float CachedWakeRange = 0.0f;
    TArray<TWeakObjectPtr<AActor>> SuspendedActors;
    TArray<TWeakObjectPtr<UActorComponent>> SuspendedComponents;
    TWeakObjectPtr<UBrainComponent> PausedBrain;
    TWeakObjectPtr<UAnimInstance> BoundAnimInstance;

    // ---- Handlers bound by name ----
    // Restarts the idle time and wakes a sleeping enemy.
    void HandleCommand(UCommandBase* Command);
    // A sleeping enemy whose state changes or that starts a montage wakes.
    void HandleStateTypeChanged(EFSMAIStateType StateType);
    void HandleMontageStarted(UAnimMontage* Montage);

    // Checks stop while disabled (AI control switched off). A sleeping enemy is woken first, so
    // nothing stays switched off while the checks are held.
    void SetDormancyDisabled(bool bDisabled);

    // One check of the owner (the timer's callback).
    void CheckDormancy();
    // The first reason that keeps the enemy awake, or None.
    DormancyWakeReason ShouldStayAwake(ACharacterAIBase* Enemy);
    // The player can see the mesh: rendered within OnScreenGrace, and a line from the player's
    // view point reaches one of five points of its bounds past everything not rendered lately.
    bool IsVisibleToPlayer(UPrimitiveComponent* Mesh) const;
    // Switches every tick the owner had on back on, and resumes the paused behaviour logic.
    void WakeUp();

    bool IsDormant() const { return bIsDormant; }
    float GetIdleTime() const { return IdleTime; }
    DormancyWakeReason GetLastWakeReason() const { return LastWakeReason; }

    // "AI.Dormancy.Dump": one log line per enemy of the world.
    static void DumpWorld(UWorld* World);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void SuspendTicking(AActor* Actor);
    float ComputeWakeRange(const AController* Controller) const;
    void ResetDormantState();
};
