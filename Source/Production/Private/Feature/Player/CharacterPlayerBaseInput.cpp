// The player character's input: the handlers it subscribes by name, the input actions it provides,
// the handlers of the character frame, the input-action limits and the movement counters.
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/StageRun/StageRunPlayerComponent.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "Logging/LogMacros.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

// Connects the player's input actions to handlers and keeps the state those handlers leave behind.
// The handlers are registered here by name and SubscribePlayerHandlers binds them by the same
// names, so a new handler has to appear in both places with the same spelling. GetInputAction
// finds the asset for an action, and the handlers then update flags, start timers or pass the
// input on to components. Key limits move mappings out of the keyboard context into
// LimitedInputMappings and back, and MapLimitedInputsBack returns whatever is still held there.
void ACharacterPlayerBase::RegisterInputReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    REFLECT_PROPERTY(Class, InputActions, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DefendAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LockTargetAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ResetCameraAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SelectTargetAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TransformInputWindow, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetInputActionLimited, {"Action", "bLimit"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsInputActionLimited, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetLimitedMovement, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetLimitedMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetIgnoreContinueSprintAfterJump, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsIgnoreContinueSprintAfterJump, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsInputMoveForward, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsInputMoveLeftRight, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDefendHoldTime, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsHoldingDefend, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnInteractAction, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnDefendActionStarted, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnDefendActionPressed, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnDodgeActionStarted, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputHeavyAttackPerformed, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputHeavyAttackReleased, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputLockTargetPressed, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputResetCameraPressed, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputTransformTriggered, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSelectTargetPerformed, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSelectTargetFinished, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSwitchIgniteSkill, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSwitchNext, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSwitchPrev, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSelectSlot1, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSelectSlot2, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputSelectSlot3, {"Instance"}, FUNC_BlueprintCallable);
}

// One event for all players, built on first use. The broadcasts pass the player along, so a
// listener can tell whose press it was.
FOnAnyPlayerDefencePressed& ACharacterPlayerBase::OnAnyPlayerDefencePressed()
{
    static FOnAnyPlayerDefencePressed Event;
    return Event;
}

// ---- Input set-up ------------------------------------------------------------------------------------

void ACharacterPlayerBase::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    Super::SetupPlayerInputComponent(PlayerInputComponent);
    SubscribePlayerHandlers();
}

// Binds each handler to its action and trigger event. The slot subscriptions are handled apart
// from the others, because their handles are stored and replaced on every call.
void ACharacterPlayerBase::SubscribePlayerHandlers()
{
    // Returns the subscription's handle, which only the slot loop at the end stores.
    const auto Subscribe = [this](const TCHAR* FunctionName, EPlayerInputAction Action, ETriggerEvent Event)
    {
        InputActionDelegate Delegate;
        // Bound by name rather than by method pointer, which lets the tables below be plain
        // constant data. A name that is not registered as a reflected function cannot be called.
        Delegate.BindUFunction(this, FName(FunctionName));
        return SubscribeToAction(Action, Event, Delegate);
    };
    Subscribe(TEXT("OnInteractAction"), EPlayerInputAction::Interact, ETriggerEvent::Triggered);
    if (StageRunPlayerComp)
    {
        StageRunPlayerComp->BindCharmPickInput();
    }
    if (AimBulletTimeComponent)
    {
        AimBulletTimeComponent->AddActivationInputContext();
    }
    struct FSubscription
    {
        const TCHAR* FunctionName;
        EPlayerInputAction Action;
        ETriggerEvent Event;
    };
    // Some actions need more than one row. Defend reaches OnDefendActionStarted on both Started
    // and Triggered, while the press broadcast is bound to Started alone so that holding the key
    // does not repeat it. Releases are bound to Completed and Canceled, as a cancelled heavy
    // attack would otherwise leave bIsHeavyAttackHeld set.
    static constexpr FSubscription Subscriptions[] = {
        {TEXT("OnDefendActionStarted"), EPlayerInputAction::Defend, ETriggerEvent::Started},
        {TEXT("OnDefendActionStarted"), EPlayerInputAction::Defend, ETriggerEvent::Triggered},
        {TEXT("OnDefendActionPressed"), EPlayerInputAction::Defend, ETriggerEvent::Started},
        {TEXT("OnDodgeActionStarted"), EPlayerInputAction::Dodge, ETriggerEvent::Started},
        {TEXT("OnInputHeavyAttackPerformed"), EPlayerInputAction::HeavyAttack, ETriggerEvent::Started},
        {TEXT("OnInputHeavyAttackReleased"), EPlayerInputAction::HeavyAttack, ETriggerEvent::Completed},
        {TEXT("OnInputHeavyAttackReleased"), EPlayerInputAction::HeavyAttack, ETriggerEvent::Canceled},
        {TEXT("OnInputLockTargetPressed"), EPlayerInputAction::LockCamera, ETriggerEvent::Triggered},
        {TEXT("OnInputResetCameraPressed"), EPlayerInputAction::ResetCamera, ETriggerEvent::Triggered},
        {TEXT("OnInputTransformTriggered"), EPlayerInputAction::BurningForm, ETriggerEvent::Triggered},
        {TEXT("OnInputSelectTargetPerformed"), EPlayerInputAction::SelectTarget, ETriggerEvent::Triggered},
        {TEXT("OnInputSelectTargetFinished"), EPlayerInputAction::SelectTarget, ETriggerEvent::Completed},
        {TEXT("OnInputSelectTargetFinished"), EPlayerInputAction::SelectTarget, ETriggerEvent::Canceled},
        {TEXT("OnInputSwitchIgniteSkill"), EPlayerInputAction::SwitchIgniteSkill, ETriggerEvent::Triggered},
    };
    for (const FSubscription& Subscription : Subscriptions)
    {
        Subscribe(Subscription.FunctionName, Subscription.Action, Subscription.Event);
    }
    // Only the quick-shot slot subscriptions are kept: they are removed when the player is destroyed.
    static constexpr FSubscription SlotSubscriptions[] = {
        {TEXT("OnInputSwitchNext"), EPlayerInputAction::QuickShotSwitchNext, ETriggerEvent::Started},
        {TEXT("OnInputSwitchPrev"), EPlayerInputAction::QuickShotSwitchPrev, ETriggerEvent::Started},
        {TEXT("OnInputSelectSlot1"), EPlayerInputAction::QuickShotSelectSlot1, ETriggerEvent::Started},
        {TEXT("OnInputSelectSlot2"), EPlayerInputAction::QuickShotSelectSlot2, ETriggerEvent::Started},
        {TEXT("OnInputSelectSlot3"), EPlayerInputAction::QuickShotSelectSlot3, ETriggerEvent::Started},
    };
    // Handles from an earlier set-up are dropped first, so running this again does not make one
    // slot press fire its handler twice.
    for (const FInputHandlerId& Handle : InputSubscriptionHandles)
    {
        UnsubscribeFromAction(Handle);
    }
    InputSubscriptionHandles.Reset();
    for (const FSubscription& Subscription : SlotSubscriptions)
    {
        InputSubscriptionHandles.Add(
            Subscribe(Subscription.FunctionName, Subscription.Action, Subscription.Event));
    }
}

// Looks in three places, and the first asset found wins: the base class, the InputActions map,
// then the dedicated properties. An action known to none of them gives null, so callers have to
// check.
UInputAction* ACharacterPlayerBase::GetInputAction(EPlayerInputAction PlayerInputAction) const
{
    if (UInputAction* Action = Super::GetInputAction(PlayerInputAction))
    {
        return Action;
    }
    // An entry whose asset is null counts as missing. If Defend is in the map without an asset,
    // the search goes on to DefendAction.
    if (UInputAction* const* Found = InputActions.Find(PlayerInputAction); Found && *Found)
    {
        return *Found;
    }
    switch (PlayerInputAction)
    {
    case EPlayerInputAction::Defend:
        return DefendAction;
    case EPlayerInputAction::LockCamera:
        return LockTargetAction;
    case EPlayerInputAction::ResetCamera:
        return ResetCameraAction;
    // This asset belongs to the bullet-time component, so without that component the action has
    // none.
    case EPlayerInputAction::AimBulletTime:
        return AimBulletTimeComponent ? AimBulletTimeComponent->ActivationInputAction.Get() : nullptr;
    default:
        return nullptr;
    }
}

// ---- Handlers ----------------------------------------------------------------------------------------

void ACharacterPlayerBase::OnInteractAction(const FInputActionInstance& Instance)
{
    (void)Instance;
    if (!InteractorComp)
    {
        return;
    }
    // A copy: an interaction may change what is in reach.
    const TArray<AActor*> Interactables = InteractorComp->GetHoveringActors();
    for (AActor* Interactable : Interactables)
    {
        // Checked on every turn because an earlier interaction may have destroyed an actor further
        // down the copied list. The first entry that fails ends the whole pass.
        if (!IsValid(Interactable) || !Cast<IInteractableInterface>(Interactable))
        {
            return;
        }
        IInteractableInterface::Execute_OnBeginInteract(Interactable, this);
    }
}

// A negative hold time means that no hold is running, and zero starts one. Triggered can call this
// again during the same hold, so a time that is already counting is left alone.
void ACharacterPlayerBase::OnDefendActionStarted(const FInputActionInstance& Instance)
{
    (void)Instance;
    if (DefendHoldTime < 0.0f)
    {
        DefendHoldTime = 0.0f;
    }
}

// Announces the press only; the hold time is started by OnDefendActionStarted, which is bound to
// the same key.
void ACharacterPlayerBase::OnDefendActionPressed(const FInputActionInstance& Instance)
{
    (void)Instance;
    OnAnyPlayerDefencePressed().Broadcast(this, EPlayerDefencePress::Defend);
}

void ACharacterPlayerBase::OnDodgeActionStarted(const FInputActionInstance& Instance)
{
    (void)Instance;
    OnAnyPlayerDefencePressed().Broadcast(this, EPlayerDefencePress::Dodge);
}

void ACharacterPlayerBase::OnInputResetCameraPressed(const FInputActionInstance& Instance)
{
    (void)Instance;
    // A locked target takes precedence: the reset is ignored while one is held, so the camera is
    // not turned away from it.
    if (LockTargetComp && LockTargetComp->HasLockingTarget())
    {
        return;
    }
    PlayerCameraRotateBehindParams Params;
    Params.bOverrideRotateSpeed = true;
    Params.RotateSpeed = 1.0f;
    TriggerCameraRotateBehind(Params);
}

// Remembers the press for TransformInputWindow seconds, so that a press made slightly early is not
// lost.
void ACharacterPlayerBase::OnInputTransformTriggered(const FInputActionInstance& Instance)
{
    (void)Instance;
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    bTransformInputPending = true;
    // Using the same handle restarts the timer, so a second press extends the window instead of
    // being cut off by the first one's end. The window has to be above zero, because a rate of
    // zero or less only clears the timer and the flag would then stay set.
    World->GetTimerManager().SetTimer(TransformInputTimerHandle, this,
                                      &ACharacterPlayerBase::HandleTransformInputWindowEnded,
                                      TransformInputWindow, false);
}

// Runs once per window, as the timer does not loop, and drops a press that is still pending.
void ACharacterPlayerBase::HandleTransformInputWindowEnded()
{
    bTransformInputPending = false;
}

void ACharacterPlayerBase::OnInputLook(const FInputActionInstance& Instance)
{
    // The base class handles the look first; the camera component then receives the same raw
    // two-axis value.
    Super::OnInputLook(Instance);
    if (PlayerCameraComp)
    {
        PlayerCameraComp->ProcessLookInput(Instance.GetValue().Get<FVector2D>());
    }
}

// The controllable character's axis rules (walk clamp, inverse notifies, zero while dead or when
// movement is not allowed) fill the buffer; the player also keeps whether the axis moves it.
void ACharacterPlayerBase::OnInputMoveForward(float Value)
{
    Super::OnInputMoveForward(Value);
    // Read from the buffer after the base class has filled it, not from Value. A full push while
    // movement is blocked leaves 0 in the buffer and so counts as not moving, as does a missing
    // buffer.
    bIsInputMoveForward = InputBufferComp && InputBufferComp->InputMoveForward != 0.0f;
}

// Works like the forward axis, with its own flag, so a diagonal push sets both.
void ACharacterPlayerBase::OnInputMoveRight(float Value)
{
    Super::OnInputMoveRight(Value);
    bIsInputMoveLeftRight = InputBufferComp && InputBufferComp->InputMoveRight != 0.0f;
}

// The menu opens only when nothing stands against it: a playing cutscene and an unfinished loading
// gate each swallow the press, and it is not kept for later.
void ACharacterPlayerBase::OnInputPauseStarted()
{
    if (!GetWorld())
    {
        return;
    }
    const UCutSceneManager* CutSceneManager = UCutSceneManager::Get(this);
    if (CutSceneManager && CutSceneManager->IsCutscenePlaying())
    {
        return;
    }
    // The gate is an optional callback. When none is set, loading counts as finished and the menu
    // may open.
    const auto& IsLoadingGateFinished = FControllableCharacterServices::IsLoadingGateFinished();
    if (IsLoadingGateFinished && !IsLoadingGateFinished(this))
    {
        return;
    }
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->OpenPauseMenu();
    }
}

// Like the two answers below, this is read from the active notifies at each call. Nothing is
// stored, so movement comes back by itself when the notify ends.
bool ACharacterPlayerBase::CanPerformBackwardMovement_Implementation()
{
    return !IsNotifyActive(EPlayerNotifyType::PreventBackwardMovement);
}

bool ACharacterPlayerBase::CanPerformLeftRightMovement_Implementation()
{
    return !IsNotifyActive(EPlayerNotifyType::PreventLeftRightMovement);
}

bool ACharacterPlayerBase::CanPerformMovement_Implementation()
{
    return !IsNotifyActive(EPlayerNotifyType::PreventInputMovement);
}

// ---- Input-action limits ----------------------------------------------------------------------------

namespace
{
// Compares every listed field, so two mappings of one action that differ only in their key or
// triggers are told apart.
bool IsSameMapping(const FEnhancedActionKeyMapping& A, const FEnhancedActionKeyMapping& B)
{
    return A.Action == B.Action && A.Key == B.Key && A.Triggers == B.Triggers && A.Modifiers == B.Modifiers &&
           A.SettingBehavior == B.SettingBehavior &&
           A.PlayerMappableKeySettings == B.PlayerMappableKeySettings;
}
} // namespace

// Returns null when the config, its asset or the keyboard context is missing; limits then have no
// effect. The context comes from the config and not from this player, which is why limited keys
// have to be given back.
UInputMappingContext* ACharacterPlayerBase::GetLimitKeyboardContext() const
{
    const UConfigGame* Config = UConfigGame::Get();
    const UInputContextDataAsset* ContextAsset =
        Config ? Config->GetDefaultInputContextOptionData().InputContextDataAsset : nullptr;
    return ContextAsset ? ContextAsset->GetKeyBoardMappingContext() : nullptr;
}

// Takes an action's keys out of the keyboard context or puts them back. It is a switch and not a
// counter: limiting twice stores the keys once, and a single release restores them.
void ACharacterPlayerBase::SetInputActionLimited(UInputAction* Action, bool bLimit)
{
    UInputMappingContext* Keyboard = Action ? GetLimitKeyboardContext() : nullptr;
    if (!Keyboard)
    {
        return;
    }
    const bool bLimited = IsInputActionLimited(Action);
    if (bLimit && !bLimited)
    {
        int32 Stored = 0;
        // The mappings are copied before any are removed, because unmapping inside the loop would
        // change the array it walks over. Mappings without a valid key are not stored.
        for (const FEnhancedActionKeyMapping& Mapping : Keyboard->GetMappings())
        {
            if (Mapping.Action == Action && Mapping.Key.IsValid())
            {
                LimitedInputMappings.Add(Mapping);
                ++Stored;
            }
        }
        // With nothing stored the context is left untouched, and the action does not count as
        // limited afterwards.
        if (Stored > 0)
        {
            Keyboard->UnmapAllKeysFromAction(Action);
        }
        return;
    }
    if (!bLimit && bLimited)
    {
        TArray<FEnhancedActionKeyMapping> Restored;
        // Restored mappings are collected here and removed after the loop, since removing them now
        // would shift the array under the iteration.
        for (const FEnhancedActionKeyMapping& Mapping : LimitedInputMappings)
        {
            if (Mapping.Action == Action)
            {
                Keyboard->MapKey(Action, Mapping.Key);
                Restored.Add(Mapping);
            }
        }
        // Mappings of other actions stay, because the comparison includes the action. Afterwards
        // IsInputActionLimited answers false for this one.
        LimitedInputMappings.RemoveAll(
            [&Restored](const FEnhancedActionKeyMapping& Mapping)
            {
                for (const FEnhancedActionKeyMapping& Done : Restored)
                {
                    if (IsSameMapping(Mapping, Done))
                    {
                        return true;
                    }
                }
                return false;
            });
    }
}

// There is no separate flag: an action is limited exactly while at least one of its mappings is
// stored.
bool ACharacterPlayerBase::IsInputActionLimited(UInputAction* Action) const
{
    if (!Action)
    {
        return false;
    }
    for (const FEnhancedActionKeyMapping& Mapping : LimitedInputMappings)
    {
        if (Mapping.Action == Action)
        {
            return true;
        }
    }
    return false;
}

// Empties the store at the end of play, so that the limits do not outlive this player in the
// keyboard context.
void ACharacterPlayerBase::MapLimitedInputsBack()
{
    if (LimitedInputMappings.Num() == 0)
    {
        return;
    }
    UE_LOG(LogPlayerInput, Log,
           TEXT("Player %s ends play with %d limited key mappings: they are mapped back"), *GetName(),
           LimitedInputMappings.Num());
    // Each pass releases one action with all of its keys, so the list is read afresh from the
    // front. With two keys stored for one action and one for another, two passes are enough.
    while (LimitedInputMappings.Num() > 0)
    {
        // Kept to detect a pass that released nothing, which would otherwise repeat for ever.
        const int32 Before = LimitedInputMappings.Num();
        SetInputActionLimited(LimitedInputMappings[0].Action, false);
        if (LimitedInputMappings.Num() == Before)
        {
            // No keyboard context any more: nothing to map back into.
            LimitedInputMappings.Reset();
        }
    }
}

// ---- Counters ------------------------------------------------------------------------------------------

void ACharacterPlayerBase::SetLimitedMovement(bool Value)
{
    // Counts requests so that overlapping ones can nest: two calls with true and one with false
    // leave 1. The floor of 0 keeps a surplus false from cancelling a later true, since Max(0, 0 -
    // 1) is 0 and the next true gives 1.
    LimitedMovementCount = FMath::Max(0, LimitedMovementCount + (Value ? 1 : -1));
}

// Counts in the same way as SetLimitedMovement, so each true needs its own false before the count
// is back at 0.
void ACharacterPlayerBase::SetIgnoreContinueSprintAfterJump(bool Value)
{
    IgnoreContinueSprintAfterJumpCount = FMath::Max(0, IgnoreContinueSprintAfterJumpCount + (Value ? 1 : -1));
}

// The preset is handled by the game instance, not by the player, and the call does nothing when
// there is no such instance.
void ACharacterPlayerBase::SwitchJoyControllerPreset(int32 PresetIndex)
{
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        GameInstance->SwitchJoyControllerInputActionPreset(PresetIndex);
    }
}
