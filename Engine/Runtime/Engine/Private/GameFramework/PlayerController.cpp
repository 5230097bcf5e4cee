/*
 * Turns a player's input into control rotation and bound actions, and owns the camera manager that
 * supplies the view. InputKey passes key events to PlayerInput, and PlayerTick then runs the input
 * stack, updates feedback and shakes, and applies the rotation gathered by the Add input methods.
 * PlayerInput is created through SetPlayer; until it exists, key events are refused and input
 * processing does nothing. View queries ask the camera manager first and have a fallback for when
 * there is none.
 */
#include "GameFramework/PlayerController.h"

#include "SceneView.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "Engine/Engine.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APlayerController, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Player, CPF_Transient);
    REFLECT_PROPERTY(Class, PlayerCameraManager);
    REFLECT_PROPERTY(Class, PlayerCameraManagerClass);
    REFLECT_PROPERTY(Class, bShowMouseCursor);
    REFLECT_PROPERTY(Class, bEnableClickEvents);
    REFLECT_PROPERTY(Class, bEnableMouseOverEvents);
    REFLECT_PROPERTY(Class, bEnableTouchEvents);
    REFLECT_PROPERTY(Class, PlayerInput, CPF_Transient);
    REFLECT_PROPERTY(Class, InputYawScale);
    REFLECT_PROPERTY(Class, InputPitchScale);
    REFLECT_PROPERTY(Class, InputRollScale);
    REFLECT_FUNCTION(Class, IsPaused);
    REFLECT_FUNCTION(Class, IsInputKeyDown, {"Key"});
    REFLECT_FUNCTION(Class, AddYawInput, {"Val"});
    REFLECT_FUNCTION(Class, AddPitchInput, {"Val"});
}

APlayerController::APlayerController()
{
    PrimaryActorTick.bCanEverTick = true;
    // Input is processed in this actor's tick, so it has to keep ticking during a pause for the
    // player to be able to unpause.
    PrimaryActorTick.bTickEvenWhenPaused = true;
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    bWantsPlayerState = true;
    PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
}

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer)
    : AController(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bTickEvenWhenPaused = true;
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    bWantsPlayerState = true;
    PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
}

void APlayerController::PostInitializeComponents()
{
    AController::PostInitializeComponents();
    // A camera manager that already exists is kept rather than replaced.
    if (IsValid(this) && !PlayerCameraManager)
    {
        SpawnPlayerCameraManager();
    }
}

void APlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    CurrentInputStack.Reset();
    AController::EndPlay(EndPlayReason);
}

void APlayerController::Destroyed()
{
    if (PlayerCameraManager)
    {
        PlayerCameraManager->Destroy();
        PlayerCameraManager = nullptr;
    }
    // After a switch the player may already point at another controller, and that link must
    // survive this one's destruction.
    if (Player && Player->PlayerController == this)
    {
        Player->PlayerController = nullptr;
    }
    AController::Destroyed();
}

// ---- Player -----------------------------------------------------------------------------------------

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
    // Assigned before SwitchController so that code run by the switch already sees the new player.
    // The switch is skipped when the player points back here already.
    Player = InPlayer;
    if (InPlayer && InPlayer->PlayerController != this)
    {
        InPlayer->SwitchController(this);
    }
    // Both setup steps run before ReceivedPlayer, so its handler finds them done. Each keeps an
    // existing object, so calling SetPlayer again does not lose bindings or repeat mappings.
    InitInputSystem();
    SetupInputComponent();
    ReceivedPlayer();
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(Player);
}

bool APlayerController::IsLocalController() const
{
    // A controller with no player yet counts as local, so TickActor still runs PlayerTick for it.
    // Only a player of a kind other than ULocalPlayer makes this false.
    return Player == nullptr || Player->IsA<ULocalPlayer>();
}

bool APlayerController::GetMousePosition(float& LocationX, float& LocationY) const
{
    // On failure the output coordinates are left untouched, so callers must check the result
    // before using them.
    if (!GetLocalPlayer() || !FSlateApplication::IsInitialized())
    {
        return false;
    }
    const FVector2D Position = FSlateApplication::Get().GetCursorPos();
    LocationX = static_cast<float>(Position.X);
    LocationY = static_cast<float>(Position.Y);
    return true;
}

void APlayerController::SetMouseLocation(int32 X, int32 Y)
{
    if (GetLocalPlayer() && FSlateApplication::IsInitialized())
    {
        FSlateApplication::Get().SetCursorPos(FVector2D(X, Y));
    }
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
    (void)bWriteToLog;
    FStringOutputDevice Output;
    bool bHandled = IConsoleManager::Get().ProcessUserConsoleInput(*Command, Output, GetWorld());
    // The engine sees the command only if the console manager did not handle it. Both write to the
    // same Output, which is returned whether or not the command was handled.
    if (!bHandled && GEngine)
    {
        bHandled = GEngine->Exec(GetWorld(), *Command, Output);
    }
    return Output;
}

// ---- Pause ------------------------------------------------------------------------------------------

bool APlayerController::SetPause(bool bPause, FCanUnpause CanUnpauseDelegate)
{
    UWorld* World = GetWorld();
    // The authoritative game mode does not exist on a network client, so a pause request made
    // there returns false.
    AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
    if (!GameMode)
    {
        return false;
    }
    const bool bCurrentPauseState = IsPaused();
    if (bPause && !bCurrentPauseState)
    {
        return GameMode->SetPause(this, CanUnpauseDelegate);
    }
    if (!bPause && bCurrentPauseState)
    {
        return GameMode->ClearPause();
    }
    // Reached when the requested state is already in force; the game mode is not asked again.
    return false;
}

bool APlayerController::IsPaused() const
{
    const UWorld* World = GetWorld();
    return World && World->IsPaused();
}

// ---- Input ------------------------------------------------------------------------------------------

void APlayerController::InitInputSystem()
{
    // Mappings are added only when PlayerInput is first created, so a repeated call cannot add
    // them twice.
    if (!PlayerInput)
    {
        PlayerInput = NewObject<UPlayerInput>(this, UPlayerInput::GetDefaultPlayerInputClass(),
                                              FName(TEXT("PlayerInput")));
        const UInputSettings* Settings = UInputSettings::GetInputSettings();
        // The null checks are part of the loop condition, so a failed creation or absent settings
        // simply gives no passes.
        for (int32 Index = 0; PlayerInput && Settings && Index < Settings->ActionMappings.Num(); ++Index)
        {
            PlayerInput->AddActionMapping(Settings->ActionMappings[Index]);
        }
        for (int32 Index = 0; PlayerInput && Settings && Index < Settings->AxisMappings.Num(); ++Index)
        {
            PlayerInput->AddAxisMapping(Settings->AxisMappings[Index]);
        }
    }
}

bool APlayerController::InputKey(const FInputKeyParams& Params)
{
    if (!PlayerInput)
    {
        return false;
    }
    // In the UI-only mode keys belong to the UI: presses do not reach the game, releases still do
    // so that no key stays held in the game's key state.
    const bool bPress = Params.Event == IE_Pressed || Params.Event == IE_Repeat ||
                        Params.Event == IE_DoubleClick ||
                        (Params.Event == IE_Axis && !Params.Delta.IsNearlyZero());
    // An axis event counts as a press only while its delta is not nearly zero. In UI-only mode a
    // stick at 0.8 is held back, but its return to 0 still goes through and clears the value.
    if (InputModeKind == EInputModeKind::UIOnly && bPress)
    {
        return false;
    }
    return PlayerInput->InputKey(Params);
}

void APlayerController::ProcessPlayerInput(float DeltaTime, bool bGamePaused)
{
    if (!PlayerInput)
    {
        return;
    }
    // A binding run by ProcessInputStack can lead back into this method. The nested call builds
    // its own array, because refilling FrameInputStack would change it while the outer call is
    // still using it.
    if (bProcessingInputStack)
    {
        TArray<UInputComponent*> NestedStack;
        BuildInputStack(NestedStack);
        PlayerInput->ProcessInputStack(NestedStack, DeltaTime, bGamePaused);
        return;
    }
    bProcessingInputStack = true;
    BuildInputStack(FrameInputStack);
    PlayerInput->ProcessInputStack(FrameInputStack, DeltaTime, bGamePaused);
    // Drops the raw pointers so none outlive the frame, while Reset keeps the array's memory for
    // the next one.
    FrameInputStack.Reset();
    bProcessingInputStack = false;
}

bool APlayerController::IsUsingGamepad() const
{
    return PlayerInput && PlayerInput->IsUsingGamepad();
}

bool APlayerController::IsInputKeyDown(FKey Key) const
{
    return PlayerInput && PlayerInput->IsPressed(Key);
}

void APlayerController::FlushPressedKeys()
{
    if (PlayerInput)
    {
        PlayerInput->FlushPressedKeys();
    }
}

void APlayerController::SetInputMode(const FInputModeDataBase& InData)
{
    // The settings are only stored here; InputKey reads the kind when the next key event arrives.
    InputModeKind = InData.GetKind();
    InputModeWidget = InData.GetWidgetToFocus();
    InputModeMouseLock = InData.GetMouseLockMode();
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
    if (!Input)
    {
        return;
    }
    // Removing first keeps a component from being listed twice and moves one that is pushed again
    // to the top.
    CurrentInputStack.RemoveSingle(Input);
    CurrentInputStack.Add(Input);
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
    // Removes the component wherever it sits, not just at the top. Null or an absent component
    // gives false.
    return Input && CurrentInputStack.RemoveSingle(Input) > 0;
}

bool APlayerController::IsInputComponentInStack(const UInputComponent* Input) const
{
    for (const TWeakObjectPtr<UInputComponent>& Entry : CurrentInputStack)
    {
        // The test on Input matters because an entry whose component is gone also yields null, and
        // a null argument would otherwise match it.
        if (Entry.Get() == Input && Input)
        {
            return true;
        }
    }
    return false;
}

void APlayerController::BuildInputStack(TArray<UInputComponent*>& OutInputStack) const
{
    OutInputStack.Reset();
    // Walks backwards so that the latest push comes first: pushing A and then B gives B, A,
    // followed by the controller's own component, the level script's and the pawn's.
    for (int32 Index = CurrentInputStack.Num() - 1; Index >= 0; --Index)
    {
        // Entries are weak, so a component destroyed without being popped is skipped here.
        if (UInputComponent* Input = CurrentInputStack[Index].Get())
        {
            OutInputStack.Add(Input);
        }
    }
    if (InputComponent)
    {
        OutInputStack.Add(InputComponent);
    }
    const UWorld* World = GetWorld();
    const ALevelScriptActor* LevelScript = World ? World->GetLevelScriptActor() : nullptr;
    if (LevelScript && LevelScript->bInputEnabled && LevelScript->InputComponent)
    {
        // AddUnique leaves a component that was also pushed explicitly at its earlier, higher
        // place in the stack.
        OutInputStack.AddUnique(LevelScript->InputComponent);
    }
    if (Pawn && Pawn->InputComponent)
    {
        OutInputStack.AddUnique(Pawn->InputComponent);
    }
}

void APlayerController::SetupInputComponent()
{
    // An existing component is kept along with whatever has been bound to it.
    if (InputComponent)
    {
        return;
    }
    InputComponent = NewObject<UInputComponent>(this, UInputComponent::GetDefaultInputComponentClass(),
                                                FName(TEXT("PC_InputComponent0")));
    if (InputComponent)
    {
        InputComponent->RegisterComponent();
    }
}

void APlayerController::AddYawInput(float Val)
{
    if (!IsLookInputIgnored())
    {
        // Gathered rather than applied at once; UpdateRotation uses the sum later in the tick.
        // With InputYawScale at 2, inputs of 1 and 0.5 add up to a yaw of 3.
        RotationInput.Yaw += Val * InputYawScale;
    }
}

void APlayerController::AddPitchInput(float Val)
{
    if (!IsLookInputIgnored())
    {
        // Pitch is negated, unlike yaw and roll: with a scale of 1, an input of 0.5 adds -0.5.
        RotationInput.Pitch += -Val * InputPitchScale;
    }
}

void APlayerController::AddRollInput(float Val)
{
    if (!IsLookInputIgnored())
    {
        RotationInput.Roll += Val * InputRollScale;
    }
}

void APlayerController::SetIgnoreLookInput(bool bNewLookInput)
{
    // This is a counter, not a flag, so each true call needs a matching false one: two true calls
    // and one false leave it at 1. Max stops a surplus false call from going below zero.
    IgnoreLookInput = bNewLookInput ? static_cast<uint8>(IgnoreLookInput + 1)
                                    : static_cast<uint8>(FMath::Max(IgnoreLookInput - 1, 0));
}

void APlayerController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    // Counted separately from look input, so either can be blocked without the other.
    IgnoreMoveInput = bNewMoveInput ? static_cast<uint8>(IgnoreMoveInput + 1)
                                    : static_cast<uint8>(FMath::Max(IgnoreMoveInput - 1, 0));
}

void APlayerController::ResetIgnoreInputFlags()
{
    // Discards all outstanding requests at once, however many callers made them; a late matching
    // false call then just stays at zero.
    IgnoreLookInput = 0;
    IgnoreMoveInput = 0;
}

void APlayerController::UpdateRotation(float DeltaTime)
{
    FRotator ViewRotation = GetControlRotation();
    FRotator DeltaRotation = RotationInput;
    if (PlayerCameraManager)
    {
        // The manager receives the pending delta along with the view rotation and is responsible
        // for combining them, which lets it limit the result. Nothing is added to ViewRotation on
        // this path.
        PlayerCameraManager->ProcessViewRotation(DeltaTime, ViewRotation, DeltaRotation);
    }
    else
    {
        ViewRotation += DeltaRotation;
    }
    // Stored before the pawn is turned, so anything FaceRotation triggers reads the new control
    // rotation.
    SetControlRotation(ViewRotation);
    if (Pawn)
    {
        Pawn->FaceRotation(ViewRotation, DeltaTime);
    }
}

// ---- View -------------------------------------------------------------------------------------------

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    // A manager without a view target has nothing to look from, so the base controller's view
    // point is used instead.
    if (PlayerCameraManager && PlayerCameraManager->GetViewTarget())
    {
        PlayerCameraManager->GetCameraViewPoint(OutLocation, OutRotation);
        return;
    }
    AController::GetPlayerViewPoint(OutLocation, OutRotation);
}

void APlayerController::SetViewTarget(AActor* NewViewTarget)
{
    if (PlayerCameraManager)
    {
        PlayerCameraManager->SetViewTarget(NewViewTarget);
    }
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime,
                                               EViewTargetBlendFunction BlendFunc, float BlendExp,
                                               bool bLockOutgoing)
{
    if (!PlayerCameraManager)
    {
        return;
    }
    FViewTargetTransitionParams Params;
    Params.BlendTime = BlendTime;
    Params.BlendFunction = BlendFunc;
    Params.BlendExp = BlendExp;
    Params.bLockOutgoing = bLockOutgoing;
    PlayerCameraManager->SetViewTarget(NewViewTarget, Params);
}

FMinimalViewInfo APlayerController::GetCurrentView() const
{
    FMinimalViewInfo View;
    if (PlayerCameraManager)
    {
        // This is the view the camera manager last cached, not one calculated on the spot, so it
        // can lag behind changes made since.
        return PlayerCameraManager->GetCameraCacheView();
    }
    // Only location and rotation are filled in; the remaining view fields keep their defaults.
    GetPlayerViewPoint(View.Location, View.Rotation);
    return View;
}

bool APlayerController::ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation,
                                                     bool bPlayerViewportRelative) const
{
    (void)bPlayerViewportRelative;
    const FMinimalViewInfo View = GetCurrentView();
    return FSceneView::ProjectWorldToScreen(View, ViewportSize, WorldLocation, ScreenLocation);
}

bool APlayerController::DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation,
                                                       FVector& WorldDirection) const
{
    // Uses the same view and viewport size as the projection above, so converting a point to the
    // screen and back stays consistent.
    const FMinimalViewInfo View = GetCurrentView();
    return FSceneView::DeprojectScreenToWorld(View, ViewportSize, FVector2D(ScreenX, ScreenY), WorldLocation,
                                              WorldDirection);
}

AActor* APlayerController::GetViewTarget() const
{
    return PlayerCameraManager ? PlayerCameraManager->GetViewTarget() : nullptr;
}

void APlayerController::SpawnPlayerCameraManager()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FActorSpawnParameters Params;
    Params.Owner = this;
    Params.Instigator = GetInstigator();
    // A cleared class property falls back to the standard manager instead of leaving the player
    // without a camera.
    UClass* CameraClass =
        PlayerCameraManagerClass ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
    PlayerCameraManager = Cast<APlayerCameraManager>(World->SpawnActor(CameraClass, nullptr, Params));
    // The cast gives null if the spawn failed or the class is not a camera manager; the view
    // queries then use their fallbacks.
    if (PlayerCameraManager)
    {
        PlayerCameraManager->InitializeFor(this);
    }
}

// ---- Possession and frame -------------------------------------------------------------------------

void APlayerController::OnPossess(APawn* InPawn)
{
    AController::OnPossess(InPawn);
    // The base class completes the possession first, then the camera moves to the new pawn.
    SetViewTarget(InPawn);
}

void APlayerController::OnUnPossess()
{
    AController::OnUnPossess();
    // Points the view at the controller itself so that the camera does not go on following the
    // released pawn.
    SetViewTarget(this);
}

void APlayerController::PlayerTick(float DeltaTime)
{
    ProcessPlayerInput(DeltaTime, IsPaused());
    // A binding run during input processing may destroy this controller, so the rest of the tick
    // needs a fresh check.
    if (!IsValid(this))
    {
        return;
    }
    // The pause state is asked for again because the input just processed may have changed it.
    UpdateForceFeedbackAndShakes(DeltaTime, IsPaused());
    UpdateRotation(DeltaTime);
    // Cleared only after UpdateRotation has used it. Without this the same delta would be applied
    // again on the next tick and the view would keep turning.
    RotationInput = FRotator::ZeroRotator;
}

void APlayerController::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    if (IsPendingKillPending() || !HasActorBegunPlay())
    {
        return;
    }
    // Controllers that are not local skip input and rotation but still reach Tick below.
    if (IsLocalController())
    {
        PlayerTick(DeltaTime);
    }
    // PlayerTick returns normally even if the controller was destroyed during it, so validity is
    // checked again before Tick.
    if (!IsValid(this))
    {
        return;
    }
    // During a pause-only tick, Tick runs only if the actor is set to tick while paused, as the
    // constructors here arrange.
    if (TickType != LEVELTICK_PauseTick || PrimaryActorTick.bTickEvenWhenPaused)
    {
        Tick(DeltaTime);
    }
    (void)ThisTickFunction;
}

void APlayerController::UpdateCameraManager(float DeltaSeconds)
{
    // Kept apart from PlayerTick, so the caller can update the camera after the actors it follows
    // have moved. The manager may be pending destruction while the pointer is still set, hence the
    // extra validity check.
    if (PlayerCameraManager && IsValid(this) && IsValid(PlayerCameraManager))
    {
        PlayerCameraManager->UpdateCamera(DeltaSeconds);
    }
}
