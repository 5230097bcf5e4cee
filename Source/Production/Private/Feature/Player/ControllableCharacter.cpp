/*
 * Turns Enhanced Input events into the movement, look, sprint-limit and mapping-context state of a
 * player-driven character. Move events pass through one axis filter into the input buffer
 * component, look events are inverted and scaled before they rotate the controller, and both are
 * also handed to the observer component. Mapping contexts are swapped between a configured default
 * and one on-top asset, under a counter that switches all input off while it is above zero. Level
 * warm-up ties this together: it needs a player controller, installs the mappings, then may hold
 * input off until the player character reports itself initialized.
 */
#include "Feature/Player/ControllableCharacter.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/EnhancedInputObserverComponent.h"
#include "Feature/Player/Input/EnhancedInputProxyComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Settings/GameSettingsTypes.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputMappingContext.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ELocomotionAnimType, "/Script/Production")
{
    Enum.Value(ELocomotionAnimType::Normal, "Normal");
    Enum.Value(ELocomotionAnimType::Headache, "Headache");
    Enum.Value(ELocomotionAnimType::HideWeapon, "HideWeapon");
}

IMPLEMENT_CLASS(AControllableCharacter, "/Script/Production")
{
    // These four interfaces are what other code can ask the character for through reflection: the
    // warm-up start, injected and cached input, action subscriptions and the lookup of input
    // actions.
    Class.Interface<ILevelWarmUpInterface>();
    Class.Interface<IAgentInputProviderInterface>();
    Class.Interface<IEnhancedInputProxyInterface>();
    Class.Interface<IPlayerInputActionProviderInterface>();
    REFLECT_PROPERTY(Class, InputBufferComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, InputObserverComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, InputProxyComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, MovementAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LookAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SprintAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PauseAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AnyAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MinimumInputWeightSprinting, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WalkInput, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetInputBufferComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRawInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasRawInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetInputMovementSize, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsIntentionalMoving, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetInputMovementCompleted, {}, FUNC_BlueprintCallable);
    // The three CanPerform checks are events that a script may override. C++ callers use the plain
    // methods, which try the script first and fall back to the _Implementation versions.
    REFLECT_FUNCTION(Class, CanPerformBackwardMovement, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, CanPerformLeftRightMovement, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, CanPerformMovement, {}, FUNC_BlueprintEvent | FUNC_Event);
    // The four movement and look handlers must stay registered under exactly these names, because
    // SetupPlayerInputComponent binds them by name with BindUFunction and not by method pointer.
    REFLECT_FUNCTION(Class, OnInputMovement, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputMovementCompleted, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputLook, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInputLookCompleted, {"Instance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetIsSprinting, {"bInIsSprinting"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsSprinting, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ShouldKeepSprinting, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetLimitMovementToWalk, {"bIsLimitToWalk", "bIsForceLimit"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSwitchLocomotionAnimToLimitWalk,
                     {"bInIsSwitchLocomotionAnim", "bIsForceSwitch"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetLimitMovementToWalkAndSwitchLocomotionAnim,
                     {"bIsLimitToWalk", "bIsForceLimit", "bInIsSwitchLocomotionAnim", "bIsForceSwitch"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsLimitMovementToWalk, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsSwitchLocomotionAnimToLimitWalk, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetLocomotionAnimType, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetLocomotionAnimType, {"Type"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetIsOpeningUI, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetIsOpeningUI, {"bInIsOpeningUI"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DisableAllInput, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EnableAllInput, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsEnableAllInput, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SwitchInputContext, {"InputContextDataAsset", "Priority", "Options"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SwitchInputContextToDefault, {"Options"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCurrentOnTopInputContext, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentInputContextOption, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentGamepadContext, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"}, FUNC_BlueprintCallable);
}

namespace
{
// Keys held at the change stay silent until released.
FModifyContextOptions OptionsIgnorePressed()
{
    FModifyContextOptions Options;
    Options.bIgnoreAllPressedKeysUntilRelease = true;
    return Options;
}

// The same, and the user settings learn of the context so its keys can be remapped.
FModifyContextOptions OptionsIgnorePressedAndNotify()
{
    FModifyContextOptions Options = OptionsIgnorePressed();
    Options.bNotifyUserSettings = true;
    return Options;
}

// May return null when the configuration names no default asset, so callers test the result before
// they use it.
const UInputContextDataAsset* DefaultContextAsset(const UConfigGame& Config)
{
    return Config.DefaultInputContextOptionData.InputContextDataAsset;
}

// Writes the MovementMode field itself, so SetMovementMode and the OnMovementModeChanged call that
// goes with it do not run. A null movement component is ignored.
void SetMovementModeDirectly(UCharacterMovementComponent* Movement, EMovementMode Mode)
{
    if (Movement)
    {
        Movement->MovementMode = Mode;
    }
}
} // namespace

// This and the next accessors each return a reference to a function-local static, so one shared
// slot exists per accessor and it is built on first use. Other code installs a hook by assigning
// through the reference. A slot starts out empty, and calling an empty TFunction is an error, so
// test it first, as BeginPlay does.
TFunction<bool(const UObject*)>& FControllableCharacterServices::HasLoadingGate()
{
    static TFunction<bool(const UObject*)> Function;
    return Function;
}

TFunction<void(UObject*)>& FControllableCharacterServices::RegisterWarmUp()
{
    static TFunction<void(UObject*)> Function;
    return Function;
}

TFunction<bool(const UObject*)>& FControllableCharacterServices::IsLoadingGateFinished()
{
    static TFunction<bool(const UObject*)> Function;
    return Function;
}

// The hook takes a callback as well as the context object and answers with a bool, so a caller has
// to look at the result as well as hand over the work.
TFunction<bool(UObject*, TFunction<void()>)>& FControllableCharacterServices::RunWhenLoadingFinished()
{
    static TFunction<bool(UObject*, TFunction<void()>)> Function;
    return Function;
}

// Shared by all controllable characters: the broadcast passes the character, and a listener has to
// compare it with the one it cares about. BeginLevelWarmUp also checks whether this event has
// listeners before it decides to hold input off.
FOnAnyControllableCharacterInitialized& FControllableCharacterServices::OnControllableCharacterInitialized()
{
    static FOnAnyControllableCharacterInitialized Event;
    return Event;
}

// Shared in the same way. OnPlayerInitialized listens here during warm-up and filters out the
// announcements of other characters.
FOnAnyPlayerCharacterInitialized& FControllableCharacterServices::OnPlayerCharacterInitialized()
{
    static FOnAnyPlayerCharacterInitialized Event;
    return Event;
}

FOnAnyPlayerCharacterInitialized& FControllableCharacterServices::OnPlayerCharacterAnnounced()
{
    static FOnAnyPlayerCharacterInitialized Event;
    return Event;
}

// Both constructors go through CreateInputComponents, so the components and walk defaults are the
// same whichever one is used.
AControllableCharacter::AControllableCharacter()
{
    CreateInputComponents();
}

AControllableCharacter::AControllableCharacter(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    CreateInputComponents();
}

// Call this from a constructor only, since CreateDefaultSubobject is not allowed later in an
// object's life.
void AControllableCharacter::CreateInputComponents()
{
    InputBufferComp = CreateDefaultSubobject<UInputBufferComponent>(TEXT("InputBufferComp"));
    InputObserverComp = CreateDefaultSubobject<UEnhancedInputObserverComponent>(TEXT("InputObserverComp"));
    InputProxyComp = CreateDefaultSubobject<UEnhancedInputProxyComponent>(TEXT("InputProxyComp"));
    // Default cap for GetInputMovementSize while walking is forced. It lies inside its own range
    // of 0.0 to 0.1, and SetWalkInput can replace all three numbers.
    WalkInput.Value = 0.05f;
    WalkInput.MinValue = 0.0f;
    WalkInput.MaxValue = 0.1f;
}

// ---- Movement input ---------------------------------------------------------------------------

FVector2D AControllableCharacter::GetInputMovement() const
{
    // Without a buffer component the character reads as having no input: a zero vector here, and
    // false from the Has... queries below.
    return InputBufferComp ? InputBufferComp->GetInputMovement() : FVector2D(0.0, 0.0);
}

FVector2D AControllableCharacter::GetRawInputMovement() const
{
    return InputBufferComp ? InputBufferComp->GetRawInputMovement() : FVector2D(0.0, 0.0);
}

bool AControllableCharacter::HasInputMovement() const
{
    return InputBufferComp && InputBufferComp->HasInputMovement();
}

bool AControllableCharacter::HasRawInputMovement() const
{
    return InputBufferComp && InputBufferComp->HasRawInputMovement();
}

// Walking is forced by either of two independent sources: the toggle kept in the input buffer, or
// at least one outstanding limit request. Clearing one does not lift the other.
bool AControllableCharacter::IsWalkForced() const
{
    return (InputBufferComp && InputBufferComp->IsWalkToggle()) || LimitMovementToWalkCount > 0;
}

float AControllableCharacter::GetInputMovementSize() const
{
    const float Size = static_cast<float>(GetInputMovement().Size());
    // Caps the reported size while walking is forced. With the constructor's WalkInput of 0.05, an
    // input of size 1.0 is reported as 0.05 and one of 0.03 stays 0.03. A vector's size is not
    // negative, so with a positive WalkInput only the upper bound has an effect.
    return IsWalkForced() ? FMath::Clamp(Size, -WalkInput.Value, WalkInput.Value) : Size;
}

bool AControllableCharacter::IsIntentionalMoving() const
{
    const FVector2D Input = GetInputMovement();
    // Compares the squared length, which saves a square root, so the threshold is in squared
    // units: an input of (0.3, 0.4) is tested as 0.25, not 0.5. An input exactly at the threshold
    // does not count as moving.
    return Input.X * Input.X + Input.Y * Input.Y > static_cast<double>(PlayerInputMovementThreshold);
}

// Sends zeros through the normal axis path, so the raw and the processed values are both cleared.
void AControllableCharacter::SetInputMovementCompleted()
{
    OnInputMoveForward(0.0f);
    OnInputMoveRight(0.0f);
}

// Overwrites only the processed axes and skips ApplyMoveAxis, so the walk limit, the death check
// and CanPerformMovement do not apply and the raw axes keep their values. Here X is forward and Y
// is right, the reverse of the action value read in OnInputMovement.
void AControllableCharacter::SetInputMovement(const FVector2D& NewInputMovement)
{
    if (InputBufferComp)
    {
        InputBufferComp->InputMoveForward = static_cast<float>(NewInputMovement.X);
        InputBufferComp->InputMoveRight = static_cast<float>(NewInputMovement.Y);
    }
}

// Keeps only the yaw of the control rotation, so looking up or down does not tilt the directions
// that movement is measured against.
FRotator AControllableCharacter::GetMovementReferenceRotation() const
{
    return FRotator(0.0, GetControlRotation().Yaw, 0.0);
}

bool AControllableCharacter::CanPerformBackwardMovement()
{
    bool bResult = true;
    // The dispatch returns true when a script handled the event, and then its answer in bResult is
    // final. The native implementation runs only when no script did. The two checks below work the
    // same way.
    if (DispatchScriptEventWithResult(this, TEXT("CanPerformBackwardMovement"), bResult))
    {
        return bResult;
    }
    return CanPerformBackwardMovement_Implementation();
}

bool AControllableCharacter::CanPerformLeftRightMovement()
{
    bool bResult = true;
    if (DispatchScriptEventWithResult(this, TEXT("CanPerformLeftRightMovement"), bResult))
    {
        return bResult;
    }
    return CanPerformLeftRightMovement_Implementation();
}

bool AControllableCharacter::CanPerformMovement()
{
    bool bResult = true;
    if (DispatchScriptEventWithResult(this, TEXT("CanPerformMovement"), bResult))
    {
        return bResult;
    }
    return CanPerformMovement_Implementation();
}

void AControllableCharacter::OnInputMovement(const FInputActionInstance& Instance)
{
    // While any disable is outstanding the event is dropped whole: neither the buffer nor the
    // observer sees it.
    if (DisableInputCount > 0)
    {
        return;
    }
    const FVector2D Value = Instance.GetValue().Get<FVector2D>();
    // The action value carries forward on Y and right on X, so a value of (1, 0) is a pure move to
    // the right.
    OnInputMoveForward(static_cast<float>(Value.Y));
    OnInputMoveRight(static_cast<float>(Value.X));
    if (InputObserverComp)
    {
        InputObserverComp->ObserveInputAction(Instance, EPlayerInputAction::InputMovement);
    }
}

// Not gated by DisableInputCount, unlike OnInputMovement, so letting go of a direction still
// zeroes the axes and reaches the observer while input is off.
void AControllableCharacter::OnInputMovementCompleted(const FInputActionInstance& Instance)
{
    OnInputMoveForward(0.0f);
    OnInputMoveRight(0.0f);
    if (InputObserverComp)
    {
        InputObserverComp->ObserveInputAction(Instance, EPlayerInputAction::InputMovement);
    }
}

// Filters one axis into two outputs. The raw output follows the player's intent and can be
// inverted by a notify; the processed one drives movement and is never inverted here. With walking
// not forced, a living character and the notify active, 0.8 gives raw -0.8 and processed 0.8 if
// movement is allowed, or processed 0 if it is not.
void AControllableCharacter::ApplyMoveAxis(float Value, EPlayerNotifyType InverseNotify, float& OutRaw,
                                           float& OutProcessed)
{
    if (IsWalkForced())
    {
        // The limit is applied before the outputs split, so raw and processed are both held to
        // walking range, in either direction.
        Value = FMath::Clamp(Value, -WalkLimitedAxis, WalkLimitedAxis);
    }
    const bool bDead = IsDead();
    OutRaw = bDead ? 0.0f : Value;
    if (IsNotifyActive(InverseNotify))
    {
        OutRaw = -OutRaw;
    }
    // Death is tested first, so CanPerformMovement, which may run script, is not called for a dead
    // character.
    OutProcessed = !bDead && CanPerformMovement() ? Value : 0.0f;
}

void AControllableCharacter::OnInputMoveForward(float Value)
{
    if (InputBufferComp)
    {
        ApplyMoveAxis(Value, EPlayerNotifyType::InverseRawInputMoveForward,
                      InputBufferComp->RawInputMoveForward, InputBufferComp->InputMoveForward);
    }
}

void AControllableCharacter::OnInputMoveRight(float Value)
{
    if (InputBufferComp)
    {
        ApplyMoveAxis(Value, EPlayerNotifyType::InverseRawInputMoveRight, InputBufferComp->RawInputMoveRight,
                      InputBufferComp->InputMoveRight);
    }
}

void AControllableCharacter::OnInputLook(const FInputActionInstance& Instance)
{
    const FVector2D Value = Instance.GetValue().Get<FVector2D>();
    float Pitch = static_cast<float>(Value.Y);
    float Yaw = static_cast<float>(Value.X);
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetController());
    // The player's settings need both the game instance and this controller type. If either is
    // absent, the values from the action go on unchanged.
    if (GameInstance && Controller)
    {
        // The device in use picks one full set of settings, gamepad or mouse, for inversion,
        // sensitivity and the multiplier curve alike.
        const bool bGamepad = Controller->IsGamepad();
        if (bGamepad ? GameInstance->GetInvertVerticalController() : GameInstance->GetInvertVerticalMouse())
        {
            Pitch = -Pitch;
        }
        if (bGamepad ? GameInstance->GetInvertHorizontalController()
                     : GameInstance->GetInvertHorizontalMouse())
        {
            Yaw = -Yaw;
        }
        // Inversion has already been done here, so without a configuration the look is still
        // inverted but not scaled. As an example, a pitch of 0.5 that is inverted and then
        // multiplied by 2 becomes -1.0.
        if (const UConfigGame* Config = UConfigGame::Get())
        {
            const CameraSensitivityConfig& Sensitivity =
                bGamepad ? Config->CameraSensitivityConfigController : Config->CameraSensitivityConfigMouse;
            Pitch *=
                Sensitivity.GetVerticalMultiplier(bGamepad ? GameInstance->GetVerticalSensitivityController()
                                                           : GameInstance->GetVerticalSensitivityMouse());
            Yaw *= Sensitivity.GetHorizontalMultiplier(
                bGamepad ? GameInstance->GetHorizontalSensitivityController()
                         : GameInstance->GetHorizontalSensitivityMouse());
        }
    }
    OnInputLookUp(Pitch);
    OnInputLookRight(Yaw);
    if (InputObserverComp)
    {
        // The observer receives the original action instance, without the inversion and scaling
        // applied above.
        InputObserverComp->ObserveInputAction(Instance, EPlayerInputAction::InputLook);
    }
}

void AControllableCharacter::OnInputLookCompleted(const FInputActionInstance& Instance)
{
    OnInputLookUp(0.0f);
    OnInputLookRight(0.0f);
    if (InputObserverComp)
    {
        InputObserverComp->ObserveInputAction(Instance, EPlayerInputAction::InputLook);
    }
}

void AControllableCharacter::OnInputLookRight(float Value)
{
    // LookInput is stored before the notify check, so it reflects what the player asks for even
    // while a notify keeps the yaw from turning the controller. OnInputLookUp does the same for
    // pitch.
    LookInput.X = Value;
    APlayerController* Controller = Cast<APlayerController>(GetController());
    if (Controller && !IsNotifyActive(EPlayerNotifyType::PreventAddInputYaw))
    {
        Controller->AddYawInput(Value);
    }
}

void AControllableCharacter::OnInputLookUp(float Value)
{
    LookInput.Y = Value;
    APlayerController* Controller = Cast<APlayerController>(GetController());
    if (Controller && !IsNotifyActive(EPlayerNotifyType::PreventAddInputPitch))
    {
        Controller->AddPitchInput(Value);
    }
}

// Detects a change of device on any key press. The new type is stored before the broadcast, so a
// listener that asks the game instance already gets the new one.
void AControllableCharacter::OnInputAnyKey()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetController());
    if (!GameInstance || !Controller)
    {
        return;
    }
    const EPlayerInputType Current = GameInstance->GetPlayerInputType();
    const EPlayerInputType Device =
        Controller->IsGamepad() ? EPlayerInputType::Gamepad : EPlayerInputType::Keyboard;
    // Listeners hear about real changes only; repeated presses on the same device end here.
    if (Device == Current)
    {
        return;
    }
    GameInstance->SetPlayerInputType(Device);
    GameInstance->BroadcastInputTypeUpdated(Device);
}

// ---- Sprint, walk limit and locomotion --------------------------------------------------------

bool AControllableCharacter::ShouldKeepSprinting() const
{
    // Sprinting holds only while the stick or keys are pushed far enough: a weight exactly equal
    // to the minimum still counts.
    return bIsSprinting && InputBufferComp &&
           InputBufferComp->GetInputDirectionCircularWeight() >= MinimumInputWeightSprinting;
}

// Counts overlapping requests, so that one caller's release does not cancel another's. Two
// requests give 2, one release gives 1, and a second gives 0; a further release stays at 0. With
// bForce a release drops the count straight to 0 whatever it was. bForce has no effect on a
// request.
void AControllableCharacter::ApplyCounterRule(int32& Counter, bool bRequest, bool bForce)
{
    if (bRequest)
    {
        ++Counter;
        return;
    }
    Counter = bForce ? 0 : FMath::Max(Counter - 1, 0);
}

void AControllableCharacter::SetLimitMovementToWalk(bool bIsLimitToWalk, bool bIsForceLimit)
{
    ApplyCounterRule(LimitMovementToWalkCount, bIsLimitToWalk, bIsForceLimit);
    // Asking for the limit also ends a running sprint. Lifting it does not bring the sprint back.
    if (bIsLimitToWalk)
    {
        bIsSprinting = false;
    }
}

void AControllableCharacter::SetSwitchLocomotionAnimToLimitWalk(bool bInIsSwitchLocomotionAnim,
                                                                bool bIsForceSwitch)
{
    ApplyCounterRule(SwitchLocomotionAnimCount, bInIsSwitchLocomotionAnim, bIsForceSwitch);
}

// The two counters are separate, so the walk limit and the animation switch can be released at
// different times or forced independently.
void AControllableCharacter::SetLimitMovementToWalkAndSwitchLocomotionAnim(bool bIsLimitToWalk,
                                                                           bool bIsForceLimit,
                                                                           bool bInIsSwitchLocomotionAnim,
                                                                           bool bIsForceSwitch)
{
    SetLimitMovementToWalk(bIsLimitToWalk, bIsForceLimit);
    SetSwitchLocomotionAnimToLimitWalk(bInIsSwitchLocomotionAnim, bIsForceSwitch);
}

void AControllableCharacter::SetWalkInput(const FloatVariable& InWalkInput)
{
    WalkInput.Value = InWalkInput.Value;
    WalkInput.MinValue = InWalkInput.MinValue;
    WalkInput.MaxValue = InWalkInput.MaxValue;
    // The update event is taken over together with the numbers, replacing the one this character
    // held.
    WalkInput.OnEventVariableUpdate = InWalkInput.OnEventVariableUpdate;
}

// ---- Mapping contexts -------------------------------------------------------------------------

UEnhancedInputLocalPlayerSubsystem* AControllableCharacter::GetInputSubsystem() const
{
    const APlayerController* Controller = Cast<APlayerController>(GetController());
    const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
}

// Adds whichever of the two contexts the asset has, both at the same priority, so keyboard and
// gamepad are live together.
void AControllableCharacter::AddContextAsset(UEnhancedInputLocalPlayerSubsystem& Subsystem,
                                             const UInputContextDataAsset& Asset, int32 Priority,
                                             const FModifyContextOptions& Options) const
{
    if (const UInputMappingContext* Keyboard = Asset.GetKeyBoardMappingContext())
    {
        Subsystem.AddMappingContext(Keyboard, Priority, Options);
    }
    if (const UInputMappingContext* Gamepad = Asset.GetJoyControllerMappingContext())
    {
        Subsystem.AddMappingContext(Gamepad, Priority, Options);
    }
}

// Contexts that are not applied are skipped, so callers may pass an asset without knowing whether
// it is in place at the moment.
void AControllableCharacter::RemoveContextAsset(UEnhancedInputLocalPlayerSubsystem& Subsystem,
                                                const UInputContextDataAsset& Asset,
                                                const FModifyContextOptions& Options) const
{
    const UInputMappingContext* Keyboard = Asset.GetKeyBoardMappingContext();
    if (Keyboard && Subsystem.HasMappingContext(Keyboard))
    {
        Subsystem.RemoveMappingContext(Keyboard, Options);
    }
    const UInputMappingContext* Gamepad = Asset.GetJoyControllerMappingContext();
    if (Gamepad && Subsystem.HasMappingContext(Gamepad))
    {
        Subsystem.RemoveMappingContext(Gamepad, Options);
    }
}

UInputContextDataAsset* AControllableCharacter::GetCurrentOnTopInputContext() const
{
    return CurrentOnTopMappingContext.Get();
}

InputContextOption AControllableCharacter::GetCurrentInputContextOption() const
{
    InputContextOption Option;
    Option.InputContext = CurrentOnTopMappingContext;
    Option.Priority = CurrentOnTopPriority;
    // The options are a fixed choice, not those given to the last switch. Only the asset and the
    // priority come from the recorded state.
    Option.Options = InputContextOption::IgnorePressedKeysUntilRelease;
    return Option;
}

UInputMappingContext* AControllableCharacter::GetCurrentGamepadContext() const
{
    return CurrentGamepadContext.Get();
}

// Calls nest: each disable needs its own EnableAllInput, and only the first one removes contexts.
// The on-top asset stays recorded, which is how EnableAllInput knows what to put back.
void AControllableCharacter::DisableAllInput()
{
    ++DisableInputCount;
    if (DisableInputCount > 1)
    {
        return;
    }
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config)
    {
        return;
    }
    if (UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem())
    {
        if (const UInputContextDataAsset* Default = DefaultContextAsset(*Config))
        {
            RemoveContextAsset(*Subsystem, *Default, OptionsIgnorePressed());
        }
        if (const UInputContextDataAsset* OnTop = CurrentOnTopMappingContext.Get())
        {
            RemoveContextAsset(*Subsystem, *OnTop, OptionsIgnorePressed());
        }
    }
    // Clears the buffered axes, or a direction held at this moment would go on moving the
    // character, as OnInputMovement ignores new values from now on.
    OnInputMoveForward(0.0f);
    OnInputMoveRight(0.0f);
}

void AControllableCharacter::EnableAllInput()
{
    // A surplus enable is ignored, so the counter cannot go below zero and swallow a later
    // disable.
    if (DisableInputCount < 1)
    {
        return;
    }
    --DisableInputCount;
    const UConfigGame* Config = UConfigGame::Get();
    UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem();
    // Only the enable that brings the counter to zero restores anything. After two disables, the
    // first enable leaves 1 and returns here; the second leaves 0 and continues.
    if (DisableInputCount > 0 || !Config || !Subsystem)
    {
        return;
    }
    // Restores one asset, not both: the on-top asset replaces the default while it is recorded. It
    // may have been chosen while input was off, since SwitchInputContext records it then.
    if (const UInputContextDataAsset* OnTop = CurrentOnTopMappingContext.Get())
    {
        AddContextAsset(*Subsystem, *OnTop, 0, OptionsIgnorePressed());
    }
    else if (const UInputContextDataAsset* Default = DefaultContextAsset(*Config))
    {
        AddContextAsset(*Subsystem, *Default, Config->DefaultInputContextOptionData.InputPriority,
                        Config->DefaultInputContextOptionData.InputOptions);
    }
}

// Puts an asset on top in place of the previous one and the default. Returns false, with the
// recorded state unchanged, when a precondition fails or the asset is already active; returns true
// when it was applied, recorded, or handed over to the default path.
bool AControllableCharacter::SwitchInputContext(UInputContextDataAsset* InputContextDataAsset, int32 Priority,
                                                const FModifyContextOptions& Options)
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Cast<AControllerPlayerBase>(GetController()) || !InputContextDataAsset || !Config)
    {
        return false;
    }
    const UInputMappingContext* Keyboard = InputContextDataAsset->GetKeyBoardMappingContext();
    const UInputMappingContext* Gamepad = InputContextDataAsset->GetJoyControllerMappingContext();
    // Both devices are required here, although AddContextAsset would accept one, because the
    // default is taken away and a device without a context would be left with nothing.
    if (!Keyboard || !Gamepad)
    {
        UE_LOG(LogPlayerInput, Warning,
               TEXT("%s: input context %s lacks a keyboard or gamepad mapping context"), *GetName(),
               *InputContextDataAsset->GetName());
        return false;
    }
    const UInputContextDataAsset* Default = DefaultContextAsset(*Config);
    // Sharing either context with the default is enough to be treated as the default. It must not
    // be recorded as on top, because a null on-top asset is what marks the default as current.
    if (Default && (Keyboard == Default->GetKeyBoardMappingContext() ||
                    Gamepad == Default->GetJoyControllerMappingContext()))
    {
        SwitchInputContextToDefault(Options);
        return true;
    }
    UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem();
    if (!Subsystem)
    {
        return false;
    }
    if (const UInputContextDataAsset* OnTop = CurrentOnTopMappingContext.Get())
    {
        // Refuses an asset that shares a context with the current one or whose context is already
        // applied. This comes before any removal, so a refused switch leaves the active mappings
        // as they were. Calling twice with the same asset gives true, then false.
        if (Keyboard == OnTop->GetKeyBoardMappingContext() ||
            Gamepad == OnTop->GetJoyControllerMappingContext() || Subsystem->HasMappingContext(Keyboard) ||
            Subsystem->HasMappingContext(Gamepad))
        {
            return false;
        }
        RemoveContextAsset(*Subsystem, *OnTop, Options);
    }
    if (Default)
    {
        RemoveContextAsset(*Subsystem, *Default, Options);
    }
    CurrentOnTopMappingContext = InputContextDataAsset;
    CurrentOnTopPriority = Priority;
    // While all input is off the asset is only recorded: EnableAllInput adds it, so a switch
    // never turns input back on behind the callers that turned it off.
    if (DisableInputCount == 0)
    {
        AddContextAsset(*Subsystem, *InputContextDataAsset, Priority, Options);
    }
    return true;
}

void AControllableCharacter::SwitchInputContextToDefault(const FModifyContextOptions& Options)
{
    const UConfigGame* Config = UConfigGame::Get();
    UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem();
    if (!Config || !Subsystem)
    {
        return;
    }
    const UInputContextDataAsset* OnTop = CurrentOnTopMappingContext.Get();
    // With nothing on top the default is already the current choice, so there is nothing to swap.
    if (!OnTop)
    {
        return;
    }
    RemoveContextAsset(*Subsystem, *OnTop, Options);
    // Clearing the record comes before the disable check, so a switch made while input is off
    // still counts: EnableAllInput finds no on-top asset and adds the default.
    CurrentOnTopMappingContext.Reset();
    CurrentOnTopPriority = 0;
    if (DisableInputCount > 0)
    {
        return;
    }
    if (const UInputContextDataAsset* Default = DefaultContextAsset(*Config))
    {
        // The caller's options govern only the removal above. The default comes back with its own
        // options, which also notify the user settings.
        AddContextAsset(*Subsystem, *Default, 0, OptionsIgnorePressedAndNotify());
    }
}

void AControllableCharacter::SetInputContextOption(const InputContextOptionData& Option)
{
    UInputContextDataAsset* Asset = Option.InputContextDataAsset;
    // Needed before the switch: SwitchInputContext returns false for the asset already on top, and
    // the code below would read that as a failure and fall back to the default.
    if (Asset && Asset == CurrentOnTopMappingContext.Get())
    {
        return;
    }
    if (Asset && SwitchInputContext(Asset, Option.InputPriority, OptionsIgnorePressed()))
    {
        UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem();
        // Makes sure the asset's contexts are not applied while a disable is outstanding. The
        // asset stays recorded for the matching enable.
        if (DisableInputCount >= 1 && Subsystem && Cast<APlayerController>(GetController()))
        {
            RemoveContextAsset(*Subsystem, *Asset, OptionsIgnorePressed());
        }
        return;
    }
    // Reached with a null asset or after a refused switch; both mean going back to the default.
    SwitchInputContextToDefault(OptionsIgnorePressed());
}

// Applies the saved keyboard and mouse keys to the user settings. It runs after the contexts were
// added with bNotifyUserSettings, because a mapping name has to be known to the settings before a
// key can be assigned to it.
void AControllableCharacter::MapSavedPlayerKeys()
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const TArray<KeySetting> Keys =
        GameInstance ? GameInstance->GetControlsSettingsRef().InputKeyboardAndMouse : TArray<KeySetting>();
    UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem();
    if (!Subsystem)
    {
        return;
    }
    if (UEnhancedInputUserSettings* UserSettings = Subsystem->GetUserSettings())
    {
        for (const KeySetting& Key : Keys)
        {
            FMapPlayerKeyArgs Args;
            Args.MappingName = Key.Name;
            // Only the first slot of each mapping is replaced; keys in other slots are left alone.
            Args.Slot = EPlayerMappableKeySlot::First;
            Args.NewKey = Key.Key;
            FGameplayTagContainer FailureReason;
            UserSettings->MapPlayerKey(Args, FailureReason);
        }
    }
    // One rebuild after the loop covers all the changed keys, and keys held right now stay silent
    // until released. It is also requested when there are no saved keys.
    Subsystem->RequestRebuildControlMappings(OptionsIgnorePressed());
}

// The order matters: contexts first so the settings know the mappings, then the saved keys, then
// the gamepad preset, and last the removal for disables that are still outstanding. Without a game
// instance the preset is 0 and no saved keys are applied.
void AControllableCharacter::InitializeInputMappings()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    CurrentGamepadPreset = GameInstance ? GameInstance->GetControlsSettingsRef().GamepadPreset : 0;
    const UConfigGame* Config = UConfigGame::Get();
    UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem();
    const UInputContextDataAsset* Default = Config ? DefaultContextAsset(*Config) : nullptr;
    if (Subsystem)
    {
        if (Default)
        {
            AddContextAsset(*Subsystem, *Default, 0, OptionsIgnorePressedAndNotify());
        }
        else
        {
            UE_LOG(LogPlayerInput, Warning, TEXT("%s: no default input context is configured"), *GetName());
        }
        if (const UInputMappingContext* Presets =
                GameInstance ? GameInstance->GetSpecialInputMappingPresets() : nullptr)
        {
            Subsystem->AddMappingContext(Presets, 0, OptionsIgnorePressedAndNotify());
        }
    }
    MapSavedPlayerKeys();
    if (GameInstance)
    {
        GameInstance->SwitchJoyControllerInputActionPreset(CurrentGamepadPreset);
    }
    // Disables made before the set-up still stand: take the contexts away again until the
    // matching enables arrive.
    if (DisableInputCount > 0 && Subsystem && Default)
    {
        RemoveContextAsset(*Subsystem, *Default, OptionsIgnorePressed());
    }
}

// ---- Level warm-up ----------------------------------------------------------------------------

void AControllableCharacter::BeginPlay()
{
    Super::BeginPlay();
    // Only a world with a loading gate runs the warm-up: fly until it begins.
    const TFunction<bool(const UObject*)>& HasLoadingGate = FControllableCharacterServices::HasLoadingGate();
    const TFunction<void(UObject*)>& RegisterWarmUp = FControllableCharacterServices::RegisterWarmUp();
    // Both hooks are checked for being set before the gate is asked, as an empty TFunction must
    // not be called. If any test fails, the movement mode is left alone.
    if (HasLoadingGate && RegisterWarmUp && HasLoadingGate(this))
    {
        // Set before registering, so that if registration starts the warm-up at once, the walking
        // mode it sets is not overwritten. Flying has no gravity, so the character does not fall
        // while it waits.
        SetMovementModeDirectly(GetCharacterMovement(), MOVE_Flying);
        RegisterWarmUp(this);
    }
}

void AControllableCharacter::BeginLevelWarmUp()
{
    if (!Cast<APlayerController>(GetController()))
    {
        // The mappings need a player controller. The flag remembers the request, and
        // NotifyControllerChanged runs the warm-up again once one takes over.
        bLevelWarmUpWithoutController = true;
        return;
    }
    bLevelWarmUpWithoutController = false;
    // Comes before the DisableAllInput below, so the contexts are in place for it to remove and
    // the matching enable can bring them back.
    InitializeInputMappings();
    SetMovementModeDirectly(GetCharacterMovement(), MOVE_Walking);
    bLevelWarmUpDone = true;
    if (InputObserverComp)
    {
        InputObserverComp->InitializeWithOwnerCharacter(this);
    }
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(this);
    if (!Player)
    {
        return;
    }
    // A player that is ready has nothing to wait for, so it is announced at once and input stays
    // as it is.
    if (Player->IsInitialized())
    {
        FControllableCharacterServices::OnControllableCharacterInitialized().Broadcast(this);
        return;
    }
    // The gameplay events carry the announcement; without them nothing would end the wait.
    if (FControllableCharacterServices::OnControllableCharacterInitialized().IsBound())
    {
        // This disable is paired with the EnableAllInput in OnPlayerInitialized. If another caller
        // disabled input earlier, the counter is 2 here and input stays off until that caller also
        // enables it.
        DisableAllInput();
        BindPlayerInitialized();
    }
}

void AControllableCharacter::BindPlayerInitialized()
{
    // Guards against a second binding when the warm-up runs again; two bindings would mean two
    // handlers for one announcement, while only one handle is kept for removal.
    if (!PlayerInitializedHandle.IsValid())
    {
        PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
            this, &AControllableCharacter::OnPlayerInitialized);
    }
}

void AControllableCharacter::UnbindPlayerInitialized()
{
    FControllableCharacterServices::OnPlayerCharacterInitialized().Remove(PlayerInitializedHandle);
    // An invalid handle is what lets BindPlayerInitialized bind again later.
    PlayerInitializedHandle.Reset();
}

void AControllableCharacter::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    // The event is shared by all characters, so announcements for others are ignored and the wait
    // goes on.
    if (InPlayerCharacter != this)
    {
        return;
    }
    // Unbinding comes first so that a repeated announcement cannot enable input a second time,
    // which would use up a disable made by some other caller.
    UnbindPlayerInitialized();
    EnableAllInput();
    // Sent after input is enabled, so listeners find this character's own wait already lifted.
    FControllableCharacterServices::OnControllableCharacterInitialized().Broadcast(this);
}

void AControllableCharacter::NotifyControllerChanged()
{
    Super::NotifyControllerChanged();
    if (bLevelWarmUpWithoutController && Cast<APlayerController>(GetController()))
    {
        // Goes through the interface's Execute_ call, so a script override of the event also runs.
        // BeginLevelWarmUp clears the flag, and later controller changes do not repeat the
        // warm-up.
        ILevelWarmUpInterface::Execute_BeginLevelWarmUp(this);
    }
}

// ---- Input set-up -----------------------------------------------------------------------------

void AControllableCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    Super::SetupPlayerInputComponent(PlayerInputComponent);
    if (UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(PlayerInputComponent))
    {
        // The proxy gets its input component before the subscriptions at the end of this method
        // are sent through it.
        InputProxyComp->InitializeWithInputComponent(Enhanced);
        if (PauseAction)
        {
            Enhanced->BindAction(PauseAction, ETriggerEvent::Started, this,
                                 &AControllableCharacter::OnInputPauseStarted);
            Enhanced->BindAction(PauseAction, ETriggerEvent::Completed, this,
                                 &AControllableCharacter::OnInputPauseCompleted);
        }
        if (AnyAction)
        {
            Enhanced->BindAction(AnyAction, ETriggerEvent::Started, this,
                                 &AControllableCharacter::OnInputAnyKey);
        }
    }
    if (PlayerInputComponent)
    {
        // Bound by action name on the base input component, so it works even when the component is
        // not an enhanced one.
        FInputActionBinding& Inventory =
            PlayerInputComponent->BindAction(FName(OpenQiActiveInventoryActionName), IE_Pressed, this,
                                             &AControllableCharacter::OnOpenQiActiveInventory);
        Inventory.bConsumeInput = true;
        // Lets the key work while the game is paused; ordinary action bindings are not run then.
        Inventory.bExecuteWhenPaused = true;
    }
    struct FSubscription
    {
        const TCHAR* FunctionName;
        EPlayerInputAction Action;
        ETriggerEvent Event;
    };
    // Each action has two rows: Triggered delivers values while the input is active, and Completed
    // resets the axes when it ends. Without the Completed rows the last movement value would stay
    // in the buffer.
    static constexpr FSubscription Subscriptions[] = {
        {TEXT("OnInputMovement"), EPlayerInputAction::InputMovement, ETriggerEvent::Triggered},
        {TEXT("OnInputMovementCompleted"), EPlayerInputAction::InputMovement, ETriggerEvent::Completed},
        {TEXT("OnInputLook"), EPlayerInputAction::InputLook, ETriggerEvent::Triggered},
        {TEXT("OnInputLookCompleted"), EPlayerInputAction::InputLook, ETriggerEvent::Completed},
    };
    for (const FSubscription& Subscription : Subscriptions)
    {
        InputActionDelegate Delegate;
        // Finds the function by name at run time, so a renamed handler must be changed in this
        // table and in the class registration together; the compiler does not notice a mismatch.
        Delegate.BindUFunction(this, FName(Subscription.FunctionName));
        SubscribeToAction(Subscription.Action, Subscription.Event, Delegate);
    }
}

// ---- Interfaces -------------------------------------------------------------------------------

UInputAction* AControllableCharacter::GetInputAction(EPlayerInputAction PlayerInputAction) const
{
    switch (PlayerInputAction)
    {
    case EPlayerInputAction::InputMovement:
        return MovementAction;
    case EPlayerInputAction::InputLook:
        return LookAction;
    case EPlayerInputAction::Sprint:
        return SprintAction;
    // Only movement, look and sprint have an asset here. Other values give null, so callers must
    // test the result.
    default:
        return nullptr;
    }
}

// Without a proxy component the caller gets a default-constructed handle, and IsHandlerValid
// answers false for any handle.
FInputHandlerId AControllableCharacter::SubscribeToAction(EPlayerInputAction PlayerInputAction,
                                                          ETriggerEvent TriggerEvent,
                                                          const InputActionDelegate& Delegate)
{
    return InputProxyComp ? InputProxyComp->SubscribeToAction(PlayerInputAction, TriggerEvent, Delegate)
                          : FInputHandlerId();
}

bool AControllableCharacter::UnsubscribeFromAction(const FInputHandlerId& HandlerId)
{
    return InputProxyComp && InputProxyComp->UnsubscribeFromAction(HandlerId);
}

// The result is the count reported by the proxy, or 0 when there is no proxy.
int32 AControllableCharacter::UnsubscribeAll(UObject* Owner)
{
    return InputProxyComp ? InputProxyComp->UnsubscribeAll(Owner) : 0;
}

bool AControllableCharacter::IsHandlerValid(const FInputHandlerId& HandlerId) const
{
    return InputProxyComp && InputProxyComp->IsHandlerValid(HandlerId);
}

// Injected input enters at the observer component, not through OnInputMovement, so the checks in
// that handler are not made at this point.
void AControllableCharacter::InjectMovementInput(FVector2D Value)
{
    if (InputObserverComp)
    {
        InputObserverComp->InjectMovementValue(Value);
    }
}

void AControllableCharacter::InjectActionInput(EPlayerInputAction Action, float Value)
{
    if (InputObserverComp)
    {
        InputObserverComp->InjectActionValue(Action, Value);
    }
}

FInputActionValue AControllableCharacter::GetCachedValue(EPlayerInputAction Action) const
{
    // A default-constructed value stands for no input when there is no observer, which matches the
    // false returned by IsCachedTriggered.
    return InputObserverComp ? InputObserverComp->GetCachedValue(Action) : FInputActionValue();
}

bool AControllableCharacter::IsCachedTriggered(EPlayerInputAction Action) const
{
    return InputObserverComp && InputObserverComp->IsCachedTriggered(Action);
}
