// AController: what controls a pawn: the player controller or an AI controller. Holds the pawn,
// the player state and the control rotation.
//
// Rules a caller must know:
// - Possess(Pawn) unpossesses the current pawn and any controller of the new one first, then
//   calls OnPossess; the pawn's PossessedBy and controller-changed notification follow.
// - The control rotation is where the controller aims; a pawn with bUseControllerRotation*
//   follows it.
#pragma once

#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "UObject/ScriptDelegates.h"

class APawn;
class ACharacter;
class APlayerState;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPossessedPawnChanged, APawn*, OldPawn, APawn*, NewPawn);

class ENGINE_API AController : public AActor
{
    DECLARE_CLASS(AController, AActor)
public:
    AController();
    explicit AController(const FObjectInitializer& ObjectInitializer);

    APlayerState* PlayerState = nullptr;
    FOnPossessedPawnChanged OnPossessedPawnChanged;

    // ---- Possession ---------------------------------------------------------------------------
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();
    APawn* GetPawn() const { return Pawn; }
    template <class T> T* GetPawn() const { return Cast<T>(Pawn); }
    ACharacter* GetCharacter() const { return Character; }
    // The pawn this controller has, for view and input purposes.
    virtual APawn* K2_GetPawn() const { return Pawn; }
    virtual void SetPawn(APawn* InPawn);
    template <class T> T* GetPlayerState() const { return Cast<T>(PlayerState); }

    // ---- Rotation and view --------------------------------------------------------------------
    virtual FRotator GetControlRotation() const { return ControlRotation; }
    virtual void SetControlRotation(const FRotator& NewRotation);
    virtual void SetInitialLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation);
    virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    virtual FRotator GetDesiredRotation() const { return GetControlRotation(); }

    // ---- Kind ---------------------------------------------------------------------------------
    virtual bool IsLocalController() const { return true; }
    bool IsLocalPlayerController() const;
    bool IsPlayerController() const;
    // Makes the player state (of the game mode's class) for this controller.
    virtual void InitPlayerState();
    void CleanupPlayerState();

    void PostInitializeComponents() override;
    void Destroyed() override;

    bool bWantsPlayerState = false;
    bool bAttachToPawn = false;

protected:
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess();

    NOT_OWNED APawn* Pawn = nullptr;
    NOT_OWNED ACharacter* Character = nullptr;
    FRotator ControlRotation = FRotator::ZeroRotator;
};
