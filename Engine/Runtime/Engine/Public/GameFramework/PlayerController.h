// APlayerController: the controller of a human player: its player (local player), camera manager,
// input mode and input component stack, view input and pause requests.
//
// Rules a caller must know:
// - SetPause(true) asks the game mode, which may refuse (AllowPausing); it answers false too when
//   the game is already in the asked state. SetPause(false) clears the pause when every pauser's
//   CanUnpause agrees.
// - The input stack, top first: pushed components (in push order, the last pushed on top), the
//   controller's own InputComponent, the level script's, then the pawn's.
// - Key events reach PlayerInput through InputKey at any time (in the UI-only input mode only key
//   releases do: presses belong to the UI); the controller's tick (which runs
//   even while paused) hands the input stack to PlayerInput once per frame, telling it whether
//   the game is paused, before the rotation is updated.
// - Yaw/pitch input is gathered during the frame and applied to the control rotation, through the
//   camera manager's limits, in the controller's tick (which runs even while paused).
#pragma once

#include "Camera/CameraTypes.h"
#include "Delegates/DelegateMacros.h"
#include "GameFramework/Controller.h"
#include "GameFramework/ForceFeedbackEffect.h"
#include "GenericPlatform/ICursor.h"
#include "Math/IntPoint.h"
#include "Math/Vector2D.h"
#include "Templates/SubclassOf.h"

class UPlayer;
class ULocalPlayer;
class UInputComponent;
class UPlayerInput;
struct FInputKeyParams;
struct FKey;
class APlayerCameraManager;
class UCameraShakeBase;
class UForceFeedbackEffect;
struct FViewTargetTransitionParams;

DECLARE_DELEGATE_RetVal(bool, FCanUnpause);

enum class EMouseLockMode : uint8
{
    DoNotLock,
    LockOnCapture,
    LockAlways,
    LockInFullscreen,
};

enum class EInputModeKind : uint8
{
    GameOnly,
    UIOnly,
    GameAndUI,
};

struct ENGINE_API FInputModeDataBase
{
    virtual ~FInputModeDataBase() = default;
    virtual EInputModeKind GetKind() const = 0;
    // The widget that takes the focus (a UI widget object), or null.
    UObject* GetWidgetToFocus() const { return WidgetToFocus.Get(); }
    EMouseLockMode GetMouseLockMode() const { return MouseLockMode; }
    bool GetHideCursorDuringCapture() const { return bHideCursorDuringCapture; }

protected:
    TWeakObjectPtr<UObject> WidgetToFocus;
    EMouseLockMode MouseLockMode = EMouseLockMode::LockInFullscreen;
    bool bHideCursorDuringCapture = true;
};

struct ENGINE_API FInputModeGameOnly : public FInputModeDataBase
{
    EInputModeKind GetKind() const override { return EInputModeKind::GameOnly; }
    FInputModeGameOnly& SetConsumeCaptureMouseDown(bool bInConsume)
    {
        bConsumeCaptureMouseDown = bInConsume;
        return *this;
    }
    bool bConsumeCaptureMouseDown = true;
};

struct ENGINE_API FInputModeUIOnly : public FInputModeDataBase
{
    FInputModeUIOnly() { MouseLockMode = EMouseLockMode::DoNotLock; }
    EInputModeKind GetKind() const override { return EInputModeKind::UIOnly; }
    FInputModeUIOnly& SetWidgetToFocus(UObject* InWidgetToFocus)
    {
        WidgetToFocus = InWidgetToFocus;
        return *this;
    }
    FInputModeUIOnly& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
    {
        MouseLockMode = InMouseLockMode;
        return *this;
    }
};

struct ENGINE_API FInputModeGameAndUI : public FInputModeDataBase
{
    FInputModeGameAndUI() { MouseLockMode = EMouseLockMode::DoNotLock; }
    EInputModeKind GetKind() const override { return EInputModeKind::GameAndUI; }
    FInputModeGameAndUI& SetWidgetToFocus(UObject* InWidgetToFocus)
    {
        WidgetToFocus = InWidgetToFocus;
        return *this;
    }
    FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
    {
        MouseLockMode = InMouseLockMode;
        return *this;
    }
    FInputModeGameAndUI& SetHideCursorDuringCapture(bool bInHideCursorDuringCapture)
    {
        bHideCursorDuringCapture = bInHideCursorDuringCapture;
        return *this;
    }
};

class ENGINE_API APlayerController : public AController
{
    DECLARE_CLASS(APlayerController, AController)
public:
    APlayerController();
    explicit APlayerController(const FObjectInitializer& ObjectInitializer);

    UPlayer* Player = nullptr;
    APlayerCameraManager* PlayerCameraManager = nullptr;
    TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;
    bool bShowMouseCursor = false;
    // The cursor shape over the game while bShowMouseCursor is set: the one a menu restores, and
    // the one shown now (the application takes it at its next cursor query).
    EMouseCursor::Type DefaultMouseCursor = EMouseCursor::Default;
    EMouseCursor::Type CurrentMouseCursor = EMouseCursor::Default;
    bool bEnableClickEvents = false;
    bool bEnableMouseOverEvents = false;
    bool bEnableTouchEvents = true;
    // Key state and mappings of this player (made by InitInputSystem).
    UPlayerInput* PlayerInput = nullptr;
    // Yaw and pitch added this frame; consumed by UpdateRotation.
    FRotator RotationInput = FRotator::ZeroRotator;
    float InputYawScale = 1.0f;
    float InputPitchScale = 1.0f;
    float InputRollScale = 1.0f;

    // ---- Player -------------------------------------------------------------------------------
    virtual void SetPlayer(UPlayer* InPlayer);
    ULocalPlayer* GetLocalPlayer() const;
    bool IsLocalController() const override;
    virtual void ReceivedPlayer() {}
    // "Key value" console line run with this controller's world.
    FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);

    // ---- Mouse --------------------------------------------------------------------------------
    // The cursor's position on the screen (the application's cursor; the screen is the viewport);
    // false without a local player or an application.
    bool GetMousePosition(float& LocationX, float& LocationY) const;
    // Places the cursor at X, Y (the application reports it as a mouse move).
    void SetMouseLocation(int32 X, int32 Y);

    // ---- Pause --------------------------------------------------------------------------------
    virtual bool SetPause(bool bPause, FCanUnpause CanUnpauseDelegate = FCanUnpause());
    virtual bool IsPaused() const;
    // The pauser's default permission to unpause: always.
    virtual bool CanUnpause() const { return true; }

    // ---- Input --------------------------------------------------------------------------------
    // Makes PlayerInput of the default player-input class when there is none.
    virtual void InitInputSystem();
    // One key event of this player; false when it was not taken.
    virtual bool InputKey(const FInputKeyParams& Params);
    // Runs this frame's input through the input stack.
    virtual void ProcessPlayerInput(float DeltaTime, bool bGamePaused);
    // True when the player's last key event came from a gamepad.
    bool IsUsingGamepad() const;
    // The key is held now: from the event that pressed it until the one that released it (an
    // axis key while its value is not zero). False without player input.
    bool IsInputKeyDown(FKey Key) const;
    void FlushPressedKeys();
    void SetInputMode(const FInputModeDataBase& InData);
    EInputModeKind GetInputModeKind() const { return InputModeKind; }
    UObject* GetInputModeWidgetToFocus() const { return InputModeWidget.Get(); }
    EMouseLockMode GetInputModeMouseLock() const { return InputModeMouseLock; }
    void PushInputComponent(UInputComponent* Input);
    bool PopInputComponent(UInputComponent* Input);
    bool IsInputComponentInStack(const UInputComponent* Input) const;
    // Top first (see the header).
    void BuildInputStack(TArray<UInputComponent*>& OutInputStack) const;
    virtual void SetupInputComponent();
    void AddYawInput(float Val);
    void AddPitchInput(float Val);
    void AddRollInput(float Val);
    void SetIgnoreLookInput(bool bNewLookInput);
    void SetIgnoreMoveInput(bool bNewMoveInput);
    void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
    void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
    void ResetIgnoreInputFlags();
    bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }
    bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
    virtual void UpdateRotation(float DeltaTime);

    // ---- Force feedback and camera shakes (kept, not felt or seen) ------------------------------
    bool bForceFeedbackEnabled = true;
    float ForceFeedbackScale = 1.0f;
    void ClientPlayForceFeedback(UForceFeedbackEffect* ForceFeedbackEffect,
                                 FForceFeedbackParameters Params = FForceFeedbackParameters());
    // Stops the playings of the effect (any when null) with the tag (any when none).
    void ClientStopForceFeedback(UForceFeedbackEffect* ForceFeedbackEffect, FName Tag);
    // A rumble of an intensity for a duration (0 or less: until stopped); Update changes the
    // running one, Stop ends it.
    void
    PlayDynamicForceFeedback(float Intensity, float Duration, bool bAffectsLeftLarge, bool bAffectsLeftSmall,
                             bool bAffectsRightLarge, bool bAffectsRightSmall,
                             EDynamicForceFeedbackAction::Type Action = EDynamicForceFeedbackAction::Start);
    bool IsPlayingForceFeedback(const UForceFeedbackEffect* ForceFeedbackEffect, FName Tag = NAME_None) const;
    // The strongest rumble playing now, with the scale (0 when disabled or none plays).
    float GetForceFeedbackIntensity() const;
    // Starts a shake of the class; the instance, or null for no class.
    UCameraShakeBase* ClientStartCameraShake(TSubclassOf<UCameraShakeBase> Shake, float Scale = 1.0f);
    void ClientStopCameraShake(TSubclassOf<UCameraShakeBase> Shake, bool bImmediately = true);
    void ClientStopAllCameraShakes(bool bImmediately = true);
    TArray<UCameraShakeBase*> GetActiveCameraShakes() const;

    // ---- View ---------------------------------------------------------------------------------
    void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
    virtual void SetViewTarget(AActor* NewViewTarget);
    void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.0f,
                                EViewTargetBlendFunction BlendFunc = VTBlend_Linear, float BlendExp = 0.0f,
                                bool bLockOutgoing = false);
    // Through the camera manager's current point of view onto the viewport (ViewportSize; the
    // host or a test sets it). Projection fails for points behind the camera.
    bool ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation,
                                      bool bPlayerViewportRelative = false) const;
    bool DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation,
                                        FVector& WorldDirection) const;
    void GetViewportSize(int32& SizeX, int32& SizeY) const
    {
        SizeX = ViewportSize.X;
        SizeY = ViewportSize.Y;
    }
    void SetViewportSize(const FIntPoint& NewSize) { ViewportSize = NewSize; }
    // The camera manager's point of view of this frame (the view point without one).
    FMinimalViewInfo GetCurrentView() const;
    FIntPoint ViewportSize = FIntPoint(1920, 1080);
    AActor* GetViewTarget() const;
    virtual void SpawnPlayerCameraManager();

    // ---- Frame --------------------------------------------------------------------------------
    virtual void PlayerTick(float DeltaTime);
    // The camera manager's update of the frame: the world runs it after the tick groups up to
    // post-physics, timers, tickables and latent actions (so the camera sees where things went).
    virtual void UpdateCameraManager(float DeltaSeconds);
    void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;
    void PostInitializeComponents() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Destroyed() override;

protected:
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;

private:
    struct FActiveForceFeedback
    {
        TWeakObjectPtr<UForceFeedbackEffect> Effect;
        FForceFeedbackParameters Params;
        float PlayTime = 0.0f;
    };
    struct FDynamicForceFeedback
    {
        float Intensity = 0.0f;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        bool bActive = false;
    };
    void UpdateForceFeedbackAndShakes(float DeltaTime, bool bGamePaused);

    TArray<FActiveForceFeedback> ActiveForceFeedbackEffects;
    FDynamicForceFeedback DynamicForceFeedback;
    NOT_OWNED TArray<UCameraShakeBase*> ActiveCameraShakes;
    TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
    // The input stack of the frame being processed, kept so that a steady frame allocates
    // nothing; a nested call (input handled while input is processed) builds its own.
    NOT_OWNED TArray<UInputComponent*> FrameInputStack;
    bool bProcessingInputStack = false;
    EInputModeKind InputModeKind = EInputModeKind::GameOnly;
    TWeakObjectPtr<UObject> InputModeWidget;
    EMouseLockMode InputModeMouseLock = EMouseLockMode::LockInFullscreen;
    uint8 IgnoreMoveInput = 0;
    uint8 IgnoreLookInput = 0;
};
