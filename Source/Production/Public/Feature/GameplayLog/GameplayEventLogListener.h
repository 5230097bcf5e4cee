// UGameplayEventLogListener: what the gameplay event log hears of one character. It binds to the
// character's delegates, its state machine's state changes, its animation instance's montage
// events and (for the player) its input proxy, and turns each into a line of its log.
//
// Rules a caller must know:
// - Made and bound by UGameplayEventLog::Listen; Unbind removes every binding it made.
// - The animation instance and the player's input may come after the character: the listener binds
//   to them once they exist (at the latest on the character's first state change).
// - Besides its own events the player's listener writes witch time beginning and ending (the
//   world's), and every character's its hit stops, status build-up, (the player's) qi, ignite gauge
//   and ignite stacks and (an enemy's) body-part cuts.
// - Numbers are written to the hundredth; guard points when they change by a whole point (their
//   regeneration changes them every frame).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
enum class EBodyPart : uint8;
class UAnimInstance;
class UAnimMontage;
class UGameplayEventLog;
class UHitStopRunnerComponent;
class ULedgeLandingAssistComponent;
class UWitchTimeSubsystem;
class USMInstance;
struct DamageProperty;
struct DamageResult;
struct FHitResult;
struct FInputActionInstance;
struct FSMStateInfo;
struct FloatVariable;

class PRODUCTION_API UGameplayEventLogListener : public UObject
{
    DECLARE_CLASS(UGameplayEventLogListener, UObject)
public:
    void Bind(UGameplayEventLog& InLog, ACharacterBase& InCharacter);
    void Unbind();
    ACharacterBase* GetCharacter() const { return Character.Get(); }

    // Reflected handlers of the dynamic delegates.
    void HandleStateChanged(USMInstance* Instance, const FSMStateInfo& NewState,
                            const FSMStateInfo& PreviousState);
    void HandleMontageStarted(UAnimMontage* Montage);
    void HandleMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted);
    void HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    void HandleHitPoint(float NewValue, float LastValue, float MaxValue);
    void HandleGuardPoint(const FloatVariable& Variable);
    void HandleMovementTypeChanged(ECharacterMovementType NewType);
    void HandleDead(ACharacterBase* DeadCharacter, bool bHit);
    void HandleInputStarted(const FInputActionInstance& Instance);
    void HandleInputCompleted(const FInputActionInstance& Instance);
    void HandleQi(int32 NewValue, int32 NewMinValue, int32 NewMaxValue);
    void HandleIgniteGauge(float NewValue, float NewMinValue, float NewMaxValue);
    void HandleIgniteStacks(int32 NewValue, int32 NewMinValue, int32 NewMaxValue);
    void HandleCurrencyChanged(EPlayerCurrencyType CurrencyType, int32 OldValue, int32 NewValue);
    void HandleStatusBuildUp(FGameplayTag TypeTag, float Progress);
    void HandleWitchTime(bool bActive);

private:
    void BindAnimInstance();
    void BindInput();
    void HandleAttackWindow(bool bOpen);
    void HandleHitStop(bool bRunning);
    void HandleBodyPartCut(EBodyPart Part);
    void HandleLedgePush(bool bReached);
    void HandleDamageReceived(const FHitResult& HitResult, const DamageProperty& Damage,
                              const DamageResult& Result);
    void WriteInput(const FInputActionInstance& Instance, const char* Trigger);

    TWeakObjectPtr<UGameplayEventLog> Log;
    TWeakObjectPtr<ACharacterBase> Character;
    TWeakObjectPtr<UAnimInstance> AnimInstance;
    TArray<FInputHandlerId> InputHandles;
    FDelegateHandle AttackWindowHandle;
    FDelegateHandle DamageReceivedHandle;
    FDelegateHandle HitStopHandle;
    FDelegateHandle BodyPartCutHandle;
    FDelegateHandle LedgePushHandle;
    TWeakObjectPtr<ULedgeLandingAssistComponent> LedgeAssist;
    TWeakObjectPtr<UHitStopRunnerComponent> HitStopRunner;
    TWeakObjectPtr<UWitchTimeSubsystem> WitchTime;
    // The guard points last written, in whole points: regeneration is written a point at a time.
    int32 LastGuardPoints = INDEX_NONE;
};
