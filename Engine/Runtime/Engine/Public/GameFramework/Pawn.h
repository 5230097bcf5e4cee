// APawn: an actor a controller can possess. Holds its controller, the movement input gathered
// during the frame, and the view and rotation settings controllers use.
//
// Rules a caller must know:
// - Possession goes through AController::Possess; the pawn's PossessedBy / UnPossessed follow
//   and every change is broadcast by the game instance's OnPawnControllerChangedDelegates.
// - AddMovementInput adds to the pending input vector; the movement component (or the caller)
//   takes it with ConsumeMovementInputVector. Nothing moves the pawn by itself here.
// - A pawn possessed by a local player gets an input component (SetupPlayerInputComponent) that
//   sits at the bottom of its controller's input stack; it is dropped on unpossession.
// - AutoPossessAI spawns AIControllerClass for placed and/or spawned pawns when they initialise.
#pragma once

#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class AController;
class APlayerController;
class APlayerState;
class UInputComponent;
class UPawnMovementComponent;
template <class T> class TClassBuilder;

class APawn;
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPawnRestartedSignature, APawn*, Pawn);

class ENGINE_API APawn : public AActor
{
    DECLARE_CLASS(APawn, AActor)
public:
    APawn();
    explicit APawn(const FObjectInitializer& ObjectInitializer);

    bool bUseControllerRotationPitch = false;
    bool bUseControllerRotationYaw = true;
    bool bUseControllerRotationRoll = false;
    float BaseEyeHeight = 64.0f;
    EAutoReceiveInput::Type AutoPossessPlayer = EAutoReceiveInput::Disabled;
    EAutoPossessAI AutoPossessAI = EAutoPossessAI::PlacedInWorld;
    TSubclassOf<AController> AIControllerClass;
    AController* Controller = nullptr;
    AController* PreviousController = nullptr;
    APlayerState* PlayerState = nullptr;
    // Broadcast at the end of Restart.
    FPawnRestartedSignature ReceiveRestartedDelegate;

    // ---- Controller ---------------------------------------------------------------------------
    AController* GetController() const { return Controller; }
    template <class T> T* GetController() const { return Cast<T>(Controller); }
    APlayerState* GetPlayerState() const { return PlayerState; }
    template <class T> T* GetPlayerState() const { return Cast<T>(PlayerState); }
    void SetPlayerState(APlayerState* NewPlayerState);
    bool IsControlled() const;
    bool IsLocallyControlled() const;
    bool IsPlayerControlled() const;
    bool IsBotControlled() const;
    APlayerController* GetLocalViewingPlayerController() const;
    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();
    // Called when a controller takes the pawn (or it respawns); broadcasts ReceiveRestartedDelegate.
    virtual void Restart();
    virtual void NotifyControllerChanged();
    // Spawns an AIControllerClass controller and has it possess this pawn.
    virtual void SpawnDefaultController();
    virtual void DetachFromControllerPendingDestroy();

    // ---- Rotation -----------------------------------------------------------------------------
    FRotator GetControlRotation() const;
    virtual FRotator GetBaseAimRotation() const;
    virtual FRotator GetViewRotation() const;
    virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.0f);
    void AddControllerYawInput(float Val);
    void AddControllerPitchInput(float Val);
    void AddControllerRollInput(float Val);

    // ---- Movement input -----------------------------------------------------------------------
    virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    FVector GetLastMovementInputVector() const { return LastControlInputVector; }
    FVector ConsumeMovementInputVector();
    virtual UPawnMovementComponent* GetMovementComponent() const;
    FVector GetVelocity() const override;
    virtual bool IsMoveInputIgnored() const;

    // ---- Input component ----------------------------------------------------------------------
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
    {
        (void)PlayerInputComponent;
    }
    virtual UInputComponent* CreatePlayerInputComponent();
    virtual void DestroyPlayerInputComponent();

    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
    FVector GetPawnViewLocation() const;
    void PostInitializeComponents() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Destroyed() override;

    // Script events.
    void ReceivePossessed(AController* NewController);
    void ReceiveUnpossessed(AController* OldController);

protected:
    FVector ControlInputVector = FVector::ZeroVector;
    FVector LastControlInputVector = FVector::ZeroVector;
};
