// AControllableCharacter: a character the player's input drives: the player character and the
// characters the player takes control of. It owns the input buffer, observer and proxy, turns
// the engine's enhanced input into movement and look, keeps the sprint and walk-limit state the
// player's states read, switches the player's mapping contexts and takes part in the loading
// gate's level warm-up.
//
// Rules a caller must know:
// - DisableAllInput / EnableAllInput nest: the first disable removes the active contexts, the
//   enable that brings the count back to 0 adds them again; an enable at 0 does nothing.
// - The movement handlers ignore input while all input is off; their Completed event still
//   zeroes the axes. Look input is not gated (removing the contexts silences it).
// - With a loading gate the character flies until its warm-up begins; the warm-up sets up the
//   contexts and saved keys, and a player character keeps input off until it has announced
//   itself. A warm-up without a player controller finishes at once and runs again on the first
//   possession by one.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/LevelWarmUpInterface.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "Feature/Player/Input/AgentInputProviderInterface.h"
#include "Feature/Player/Input/EnhancedInputProxyInterface.h"
#include "Feature/Player/Input/PlayerInputActionProviderInterface.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Input/ModifyContextOptions.h"
#include "Math/Rotator.h"
#include "Math/Vector2D.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class AControllableCharacter;
class UEnhancedInputLocalPlayerSubsystem;
class UEnhancedInputObserverComponent;
class UEnhancedInputProxyComponent;
class UInputAction;
class UInputBufferComponent;
class UInputContextDataAsset;
class UInputMappingContext;
struct InputContextOption;
struct InputContextOptionData;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyControllableCharacterInitialized, AControllableCharacter*);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyPlayerCharacterInitialized, ACharacterPlayerBase*);

// The services above the player's folder that a controllable character uses, bound by their
// owners when they start: the loading gate binds the warm-up registration and its finish, the
// gameplay events forward the announcements both ways.
struct PRODUCTION_API FControllableCharacterServices
{
    // Whether the context's world has a loading gate.
    static TFunction<bool(const UObject* Context)>& HasLoadingGate();
    // Registers a warm-up participant with the loading gate of its world.
    static TFunction<void(UObject* Participant)>& RegisterWarmUp();
    // Runs Callback once the loading gate of the context's world has finished (at once when it
    // has); false without a gate.
    static TFunction<bool(UObject* Context, TFunction<void()> Callback)>& RunWhenLoadingFinished();
    // Whether the loading gate of the context's world has finished (true without a gate).
    static TFunction<bool(const UObject* Context)>& IsLoadingGateFinished();
    // Broadcast by a controllable character whose input is set up (the gameplay events tell it on).
    static FOnAnyControllableCharacterInitialized& OnControllableCharacterInitialized();
    // Broadcast by the gameplay events whenever a player character announces itself.
    static FOnAnyPlayerCharacterInitialized& OnPlayerCharacterInitialized();
    // Broadcast by a player character announcing itself (the gameplay events tell it on).
    static FOnAnyPlayerCharacterInitialized& OnPlayerCharacterAnnounced();
};

enum class ELocomotionAnimType : uint8
{
    Normal = 0,
    Headache = 1,
    HideWeapon = 2,
};
DECLARE_ENUM(ELocomotionAnimType)

class PRODUCTION_API AControllableCharacter : public ACharacterBase,
                                              public ILevelWarmUpInterface,
                                              public IAgentInputProviderInterface,
                                              public IEnhancedInputProxyInterface,
                                              public IPlayerInputActionProviderInterface
{
    DECLARE_CLASS(AControllableCharacter, ACharacterBase)
public:
    // The clamp of a walk-limited axis (a literal, not WalkInput).
    static constexpr float WalkLimitedAxis = 0.05f;
    static constexpr const TCHAR* OpenQiActiveInventoryActionName = TEXT("OpenQiActiveInventory");

    AControllableCharacter();
    explicit AControllableCharacter(const FObjectInitializer& ObjectInitializer);

    // ---- Components and actions ---------------------------------------------------------------
    UInputBufferComponent* InputBufferComp = nullptr;
    UEnhancedInputObserverComponent* InputObserverComp = nullptr;
    UEnhancedInputProxyComponent* InputProxyComp = nullptr;
    UInputAction* MovementAction = nullptr;
    UInputAction* LookAction = nullptr;
    UInputAction* SprintAction = nullptr;
    UInputAction* PauseAction = nullptr;
    UInputAction* AnyAction = nullptr;
    float MinimumInputWeightSprinting = 0.8f;
    FloatVariable WalkInput;

    UInputBufferComponent* GetInputBufferComponent() const { return InputBufferComp; }

    // ---- Movement input -----------------------------------------------------------------------
    FVector2D GetInputMovement() const;
    FVector2D GetRawInputMovement() const;
    bool HasInputMovement() const;
    bool HasRawInputMovement() const;
    float GetInputMovementSize() const;
    bool IsIntentionalMoving() const;
    void SetInputMovementCompleted();
    // Writes the processed axes directly (X forward, Y right), as the move handlers would.
    void SetInputMovement(const FVector2D& NewInputMovement);
    // The rotation movement input is measured against: the control rotation's yaw here.
    virtual FRotator GetMovementReferenceRotation() const;

    bool CanPerformBackwardMovement();
    bool CanPerformLeftRightMovement();
    bool CanPerformMovement();

    virtual void OnInputAnyKey();
    virtual void OnInputMovement(const FInputActionInstance& Instance);
    virtual void OnInputMovementCompleted(const FInputActionInstance& Instance);
    virtual void OnInputLook(const FInputActionInstance& Instance);
    virtual void OnInputLookCompleted(const FInputActionInstance& Instance);
    virtual void OnInputMoveForward(float Value);
    virtual void OnInputMoveRight(float Value);
    virtual void OnInputLookUp(float Value);
    virtual void OnInputLookRight(float Value);
    virtual void OnOpenQiActiveInventory() {}
    virtual void OnInputPauseStarted() {}
    virtual void OnInputPauseCompleted() {}

    FVector2D GetLookInput() const { return LookInput; }

    // ---- Sprint, walk limit and locomotion ----------------------------------------------------
    void SetIsSprinting(bool bInIsSprinting) { bIsSprinting = bInIsSprinting; }
    bool IsSprinting() const { return bIsSprinting; }
    bool ShouldKeepSprinting() const;
    void SetLimitMovementToWalk(bool bIsLimitToWalk, bool bIsForceLimit);
    void SetSwitchLocomotionAnimToLimitWalk(bool bInIsSwitchLocomotionAnim, bool bIsForceSwitch);
    void SetLimitMovementToWalkAndSwitchLocomotionAnim(bool bIsLimitToWalk, bool bIsForceLimit,
                                                       bool bInIsSwitchLocomotionAnim, bool bIsForceSwitch);
    bool IsLimitMovementToWalk() const { return LimitMovementToWalkCount > 0; }
    bool IsSwitchLocomotionAnimToLimitWalk() const { return SwitchLocomotionAnimCount > 0; }
    ELocomotionAnimType GetLocomotionAnimType() const { return LocomotionAnimType; }
    void SetLocomotionAnimType(ELocomotionAnimType Type) { LocomotionAnimType = Type; }
    bool GetIsOpeningUI() const { return bIsOpeningUI; }
    void SetIsOpeningUI(bool bInIsOpeningUI) { bIsOpeningUI = bInIsOpeningUI; }
    void SetWalkInput(const FloatVariable& InWalkInput);
    bool IsNotifyActive(EPlayerNotifyType Type) const
    {
        return IsNotifyCharacterActive(static_cast<int32>(Type));
    }

    // ---- Mapping contexts ---------------------------------------------------------------------
    void DisableAllInput();
    void EnableAllInput();
    bool IsEnableAllInput() const { return DisableInputCount < 1; }
    bool IsAllInputDisabled() const { return !IsEnableAllInput(); }
    int32 GetDisableInputCount() const { return DisableInputCount; }
    bool SwitchInputContext(UInputContextDataAsset* InputContextDataAsset, int32 Priority,
                            const FModifyContextOptions& Options);
    void SwitchInputContextToDefault(const FModifyContextOptions& Options);
    UInputContextDataAsset* GetCurrentOnTopInputContext() const;
    UInputMappingContext* GetCurrentGamepadContext() const;
    int32 GetCurrentOnTopPriority() const { return CurrentOnTopPriority; }
    // The on-top context with its priority, recorded with held keys ignored until released (the
    // context is none while the default one is on top).
    InputContextOption GetCurrentInputContextOption() const;
    void SetInputContextOption(const InputContextOptionData& Option);
    void MapSavedPlayerKeys();
    void InitializeInputMappings();

    // ---- Level warm-up ------------------------------------------------------------------------
    void BeginLevelWarmUp() override;
    bool IsLevelWarmUpFinished() const override { return bLevelWarmUpDone || bLevelWarmUpWithoutController; }
    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    bool IsLevelWarmUpDone() const { return bLevelWarmUpDone; }
    bool IsLevelWarmUpWithoutController() const { return bLevelWarmUpWithoutController; }
    int32 GetCurrentGamepadPreset() const { return CurrentGamepadPreset; }

    // ---- Interfaces ---------------------------------------------------------------------------
    UInputAction* GetInputAction(EPlayerInputAction PlayerInputAction) const override;
    FInputHandlerId SubscribeToAction(EPlayerInputAction PlayerInputAction, ETriggerEvent TriggerEvent,
                                      const InputActionDelegate& Delegate) override;
    bool UnsubscribeFromAction(const FInputHandlerId& HandlerId) override;
    int32 UnsubscribeAll(UObject* Owner) override;
    bool IsHandlerValid(const FInputHandlerId& HandlerId) const override;
    void InjectMovementInput(FVector2D Value) override;
    void InjectActionInput(EPlayerInputAction Action, float Value) override;
    FInputActionValue GetCachedValue(EPlayerInputAction Action) const override;
    bool IsCachedTriggered(EPlayerInputAction Action) const override;

    // ---- Engine hooks -------------------------------------------------------------------------
    void BeginPlay() override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void NotifyControllerChanged() override;

protected:
    virtual bool CanPerformBackwardMovement_Implementation() { return true; }
    virtual bool CanPerformLeftRightMovement_Implementation() { return true; }
    virtual bool CanPerformMovement_Implementation() { return true; }

    UEnhancedInputLocalPlayerSubsystem* GetInputSubsystem() const;

private:
    void BindPlayerInitialized();
    void UnbindPlayerInitialized();
    FDelegateHandle PlayerInitializedHandle;
    void CreateInputComponents();
    bool IsWalkForced() const;
    // One axis of the move handlers: the walk clamp, the dead and inverse rules, the gate.
    void ApplyMoveAxis(float Value, EPlayerNotifyType InverseNotify, float& OutRaw, float& OutProcessed);
    static void ApplyCounterRule(int32& Counter, bool bRequest, bool bForce);
    void AddContextAsset(UEnhancedInputLocalPlayerSubsystem& Subsystem, const UInputContextDataAsset& Asset,
                         int32 Priority, const FModifyContextOptions& Options) const;
    void RemoveContextAsset(UEnhancedInputLocalPlayerSubsystem& Subsystem,
                            const UInputContextDataAsset& Asset, const FModifyContextOptions& Options) const;

    FVector2D LookInput = FVector2D(0.0, 0.0);
    bool bIsOpeningUI = false;
    bool bIsSprinting = false;
    ELocomotionAnimType LocomotionAnimType = ELocomotionAnimType::Normal;
    int32 LimitMovementToWalkCount = 0;
    int32 SwitchLocomotionAnimCount = 0;

    TWeakObjectPtr<UInputMappingContext> CurrentGamepadContext;
    TWeakObjectPtr<UInputContextDataAsset> CurrentOnTopMappingContext;
    int32 CurrentOnTopPriority = 0;
    int32 DisableInputCount = 0;
    int32 CurrentGamepadPreset = 0;
    bool bLevelWarmUpDone = false;
    bool bLevelWarmUpWithoutController = false;
};
