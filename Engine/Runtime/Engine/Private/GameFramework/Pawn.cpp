/*
 * Links an actor to the controller that drives it and buffers the movement input it is given.
 * PossessedBy and UnPossessed keep the controller, owner, player state and input component in
 * step, and both finish with the script event and the game instance broadcast. Movement input adds
 * up in ControlInputVector until ConsumeMovementInputVector takes it and clears the buffer. Aim
 * and view queries prefer the controller's rotation and fall back to the actor's own.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(APawn, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, bUseControllerRotationPitch, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseControllerRotationYaw, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseControllerRotationRoll, CPF_Edit);
    REFLECT_PROPERTY(Class, BaseEyeHeight, CPF_Edit);
    REFLECT_PROPERTY(Class, AutoPossessPlayer, CPF_Edit);
    REFLECT_PROPERTY(Class, AutoPossessAI, CPF_Edit);
    REFLECT_PROPERTY(Class, AIControllerClass, CPF_Edit);
    REFLECT_PROPERTY(Class, Controller, CPF_Transient);
    REFLECT_PROPERTY(Class, PreviousController, CPF_Transient);
    REFLECT_PROPERTY(Class, PlayerState, CPF_Transient);
    REFLECT_PROPERTY(Class, ReceiveRestartedDelegate, CPF_BlueprintAssignable);
    // The cast spells out the const signature, which settles the choice if GetController is
    // overloaded.
    Class.Function("GetController", static_cast<AController* (APawn::*)() const>(&APawn::GetController));
    REFLECT_FUNCTION(Class, IsLocallyControlled);
    REFLECT_FUNCTION(Class, IsPlayerControlled);
    REFLECT_FUNCTION(Class, AddMovementInput, {"WorldDirection", "ScaleValue", "bForce"});
    REFLECT_FUNCTION(Class, GetControlRotation);
}

APawn::APawn()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.TickGroup = TG_PrePhysics;
}

APawn::APawn(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.TickGroup = TG_PrePhysics;
}

void APawn::PostInitializeComponents()
{
    AActor::PostInitializeComponents();
    UWorld* World = GetWorld();
    // A pawn that already has a controller by this point keeps it and gets no automatic one.
    if (!World || !IsValid(this) || Controller)
    {
        return;
    }
    // bNetStartup decides what counts as placed. With AutoPossessAI at Spawned, a pawn whose
    // bNetStartup is false wants an AI controller, and one whose bNetStartup is true does not.
    const bool bPlacedInWorld = bNetStartup;
    const bool bWantsAI = AutoPossessAI == EAutoPossessAI::PlacedInWorldOrSpawned ||
                          (AutoPossessAI == EAutoPossessAI::PlacedInWorld && bPlacedInWorld) ||
                          (AutoPossessAI == EAutoPossessAI::Spawned && !bPlacedInWorld);
    // Any AutoPossessPlayer value other than Disabled wins over the AI setting, so the two never
    // compete for the same pawn.
    if (bWantsAI && AIControllerClass && AutoPossessPlayer == EAutoReceiveInput::Disabled)
    {
        SpawnDefaultController();
    }
}

void APawn::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // For any other end reason the controller link is left as it is at this point.
    if (EndPlayReason == EEndPlayReason::Destroyed || EndPlayReason == EEndPlayReason::RemovedFromWorld)
    {
        DetachFromControllerPendingDestroy();
    }
    AActor::EndPlay(EndPlayReason);
}

void APawn::Destroyed()
{
    // If EndPlay has already detached the pawn, this call finds a null Controller and changes
    // nothing.
    DetachFromControllerPendingDestroy();
    AActor::Destroyed();
}

void APawn::DetachFromControllerPendingDestroy()
{
    // UnPossess releases whatever pawn the controller holds now, so it is called only while that
    // is still this pawn. A controller that has moved on keeps its new pawn.
    if (Controller && Controller->GetPawn() == this)
    {
        Controller->UnPossess();
    }
    // Cleared even when UnPossess was skipped, so no stale pointer is left behind.
    Controller = nullptr;
}

// ---- Controller -------------------------------------------------------------------------------------

void APawn::SetPlayerState(APlayerState* NewPlayerState)
{
    // The old state may have been claimed by another pawn in the meantime; its back pointer is
    // cleared only while it still names this one.
    if (PlayerState && PlayerState->GetPawn() == this)
    {
        PlayerState->SetPawnPrivate(nullptr);
    }
    PlayerState = NewPlayerState;
    if (PlayerState)
    {
        PlayerState->SetPawnPrivate(this);
    }
}

bool APawn::IsControlled() const
{
    return Controller != nullptr;
}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
    return Controller && Controller->IsPlayerController();
}

bool APawn::IsBotControlled() const
{
    // A pawn without a controller gives false here and in IsPlayerControlled, so the two are not
    // opposites.
    return Controller && !Controller->IsPlayerController();
}

APlayerController* APawn::GetLocalViewingPlayerController() const
{
    APlayerController* PlayerController = Cast<APlayerController>(Controller);
    return PlayerController && PlayerController->IsLocalController() ? PlayerController : nullptr;
}

void APawn::ReceivePossessed(AController* NewController)
{
    DispatchScriptEvent(this, TEXT("ReceivePossessed"), NewController);
}

void APawn::ReceiveUnpossessed(AController* OldController)
{
    DispatchScriptEvent(this, TEXT("ReceiveUnpossessed"), OldController);
}

void APawn::PossessedBy(AController* NewController)
{
    // Must be saved before Controller is overwritten on the next line. It becomes null on a first
    // possession.
    PreviousController = Controller;
    Controller = NewController;
    SetOwner(NewController);
    if (Controller && Controller->PlayerState)
    {
        SetPlayerState(Controller->PlayerState);
    }
    // The input component is built only for a local player, and only if none exists, so bindings
    // already made are not doubled.
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller);
        PlayerController && PlayerController->IsLocalController() && !InputComponent)
    {
        InputComponent = CreatePlayerInputComponent();
        if (InputComponent)
        {
            SetupPlayerInputComponent(InputComponent);
        }
    }
    // Notifications come last so that handlers see the owner, player state and input component
    // already in place.
    ReceivePossessed(Controller);
    NotifyControllerChanged();
}

void APawn::UnPossessed()
{
    // Kept in a local because Controller is already null when the script event has to say who let
    // go.
    AController* OldController = Controller;
    // PossessedBy creates an input component only when there is none, so removing it here lets the
    // next local player get fresh bindings.
    DestroyPlayerInputComponent();
    if (PlayerState && PlayerState->GetPawn() == this)
    {
        PlayerState->SetPawnPrivate(nullptr);
    }
    PlayerState = nullptr;
    SetOwner(nullptr);
    PreviousController = OldController;
    Controller = nullptr;
    ReceiveUnpossessed(OldController);
    NotifyControllerChanged();
}

void APawn::Restart()
{
    // Drops input gathered before the restart so that it does not move the pawn afterwards. The
    // return value is not needed.
    ConsumeMovementInputVector();
    ReceiveRestartedDelegate.Broadcast(this);
}

void APawn::NotifyControllerChanged()
{
    if (UGameInstance* GameInstance = GetGameInstance())
    {
        // Listeners receive a null Controller when this follows UnPossessed.
        GameInstance->OnPawnControllerChangedDelegates.Broadcast(this, Controller);
    }
}

void APawn::SpawnDefaultController()
{
    UWorld* World = GetWorld();
    if (Controller || !World || !AIControllerClass)
    {
        return;
    }
    FActorSpawnParameters Params;
    Params.Instigator = this;
    // The controller starts at the pawn's own transform.
    const FTransform SpawnTransform = GetActorTransform();
    AController* NewController =
        Cast<AController>(World->SpawnActor(AIControllerClass, &SpawnTransform, Params));
    // Null if the spawn failed or the class is not a controller; the pawn then stays uncontrolled.
    if (NewController)
    {
        NewController->Possess(this);
    }
}

// ---- Rotation ---------------------------------------------------------------------------------------

FRotator APawn::GetControlRotation() const
{
    // Without a controller this gives zero, unlike the aim and view queries below, which use the
    // actor's rotation.
    return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

FRotator APawn::GetBaseAimRotation() const
{
    return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

FRotator APawn::GetViewRotation() const
{
    return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
    (void)DeltaTime;
    if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
    {
        return;
    }
    const FRotator Current = GetActorRotation();
    // Each axis is chosen on its own. With only the yaw flag set, a control rotation of pitch 30,
    // yaw 90 on an actor at pitch 0, yaw 10 gives pitch 0, yaw 90.
    const FRotator Facing(bUseControllerRotationPitch ? NewControlRotation.Pitch : Current.Pitch,
                          bUseControllerRotationYaw ? NewControlRotation.Yaw : Current.Yaw,
                          bUseControllerRotationRoll ? NewControlRotation.Roll : Current.Roll);
    SetActorRotation(Facing);
}

void APawn::AddControllerYawInput(float Val)
{
    // Only a player controller accumulates look input, so the value is dropped for an AI
    // controller or none. Scaling and the ignore check happen in the controller's AddYawInput.
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller);
        PlayerController && Val != 0.0f)
    {
        PlayerController->AddYawInput(Val);
    }
}

void APawn::AddControllerPitchInput(float Val)
{
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller);
        PlayerController && Val != 0.0f)
    {
        PlayerController->AddPitchInput(Val);
    }
}

void APawn::AddControllerRollInput(float Val)
{
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller);
        PlayerController && Val != 0.0f)
    {
        PlayerController->AddRollInput(Val);
    }
}

// ---- Movement input ---------------------------------------------------------------------------------

bool APawn::IsMoveInputIgnored() const
{
    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    // Only a player controller can block movement input; an AI-controlled or uncontrolled pawn
    // always gets false.
    return PlayerController && PlayerController->IsMoveInputIgnored();
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
    if (ScaleValue == 0.0f || WorldDirection.IsZero())
    {
        return;
    }
    // bForce lets a caller move the pawn even while the player's movement input is being ignored.
    if (!bForce && IsMoveInputIgnored())
    {
        return;
    }
    // Calls add up until consumed: (1,0,0) at scale 1 plus (0,1,0) at scale 0.5 leaves (1,0.5,0).
    // The sum is not clamped here, so its length can exceed 1.
    ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    // A second call with no new input in between returns zero and also overwrites the last vector
    // with zero, so one consumer per frame should call this.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
    // Searched for on each call rather than cached, so a component added or replaced later is
    // picked up.
    return FindComponentByClass<UPawnMovementComponent>();
}

FVector APawn::GetVelocity() const
{
    // The movement component's velocity takes precedence over the actor's own calculation.
    if (const UPawnMovementComponent* Movement = GetMovementComponent())
    {
        return Movement->Velocity;
    }
    return AActor::GetVelocity();
}

// ---- Input component --------------------------------------------------------------------------------

UInputComponent* APawn::CreatePlayerInputComponent()
{
    UClass* InputClass = UInputComponent::GetDefaultInputComponentClass();
    // The name is made unique because a destroyed component can linger until garbage collection,
    // and a later possession must not reuse its name.
    UInputComponent* Created = NewObject<UInputComponent>(
        this, InputClass, MakeUniqueObjectName(this, InputClass, FName(TEXT("PawnInputComponent"))));
    if (Created)
    {
        Created->RegisterComponent();
    }
    return Created;
}

void APawn::DestroyPlayerInputComponent()
{
    if (InputComponent)
    {
        InputComponent->DestroyComponent();
        InputComponent = nullptr;
    }
}

// ---- View -------------------------------------------------------------------------------------------

FVector APawn::GetPawnViewLocation() const
{
    // The offset runs along world Z, so pitching or rolling the pawn does not shift the eye point
    // sideways.
    return GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight);
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetPawnViewLocation();
    OutRotation = GetViewRotation();
}
