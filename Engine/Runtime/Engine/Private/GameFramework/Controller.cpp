/*
 * Links a controller to the pawn it drives and to a player state that stays when pawns change.
 * Possess and UnPossess check their input, then hand over to OnPossess and OnUnPossess, which
 * update both sides of the link and broadcast the change. The player state is spawned with the
 * controller as owner; it joins the game state's list when initialised and leaves it when
 * destroyed. Player starts, hidden capsule actors that mark spawn places, are set up here too.
 */
#include "GameFramework/Controller.h"

#include "Components/CapsuleComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AController, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, PlayerState);
    REFLECT_PROPERTY(Class, OnPossessedPawnChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, bAttachToPawn);
    REFLECT_FUNCTION(Class, Possess, {"InPawn"});
    REFLECT_FUNCTION(Class, UnPossess);
    REFLECT_FUNCTION(Class, K2_GetPawn);
    REFLECT_FUNCTION(Class, GetControlRotation);
    REFLECT_FUNCTION(Class, SetControlRotation, {"NewRotation"});
}

AController::AController()
{
    bHidden = true;
}

AController::AController(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    bHidden = true;
}

void AController::PostInitializeComponents()
{
    AActor::PostInitializeComponents();
    if (UWorld* World = GetWorld())
    {
        World->AddController(this);
        if (bWantsPlayerState && !PlayerState)
        {
            InitPlayerState();
        }
    }
}

void AController::Destroyed()
{
    // The pawn is released while PlayerState still exists, because SetPawn(nullptr) also passes
    // the null on to the player state; after CleanupPlayerState that step would be skipped.
    if (Pawn)
    {
        UnPossess();
    }
    CleanupPlayerState();
    if (UWorld* World = GetWorld())
    {
        World->RemoveController(this);
    }
    AActor::Destroyed();
}

void AController::InitPlayerState()
{
    UWorld* World = GetWorld();
    if (!World || PlayerState)
    {
        return;
    }
    AGameModeBase* GameMode = World->GetAuthGameMode();
    UClass* StateClass = GameMode && GameMode->PlayerStateClass ? GameMode->PlayerStateClass.Get()
                                                                : APlayerState::StaticClass();
    FActorSpawnParameters Params;
    // GetOwningController and GetPlayerController find the controller by casting this owner, so
    // they would return null without it.
    Params.Owner = this;
    Params.Instigator = GetInstigator();
    PlayerState = Cast<APlayerState>(World->SpawnActor(StateClass, nullptr, Params));
}

void AController::CleanupPlayerState()
{
    if (PlayerState)
    {
        PlayerState->Destroy();
        PlayerState = nullptr;
    }
}

bool AController::IsPlayerController() const
{
    return IsA<APlayerController>();
}

bool AController::IsLocalPlayerController() const
{
    return IsPlayerController() && IsLocalController();
}

// ---- Possession -------------------------------------------------------------------------------------

void AController::Possess(APawn* InPawn)
{
    // Possessing the current pawn again does nothing, so no Restart or broadcast follows. Passing
    // null does not release the pawn; that takes UnPossess.
    if (!InPawn || !IsValid(InPawn) || InPawn == Pawn)
    {
        return;
    }
    OnPossess(InPawn);
}

void AController::OnPossess(APawn* InPawn)
{
    // Kept because UnPossess clears Pawn. Swapping pawn A for B broadcasts twice: (A, null) from
    // OnUnPossess, then (A, B) at the end.
    APawn* OldPawn = Pawn;
    if (Pawn)
    {
        UnPossess();
    }
    // A pawn driven by another controller is released by that controller first, so that its Pawn
    // does not go on naming a pawn it has lost.
    if (InPawn->Controller && InPawn->Controller != this)
    {
        InPawn->Controller->UnPossess();
    }
    InPawn->PossessedBy(this);
    SetPawn(InPawn);
    SetControlRotation(InPawn->GetActorRotation());
    // Restart comes after both sides are linked and the control rotation matches the pawn, so it
    // can rely on them.
    InPawn->Restart();
    OnPossessedPawnChanged.Broadcast(OldPawn, InPawn);
}

void AController::UnPossess()
{
    if (!Pawn)
    {
        return;
    }
    OnUnPossess();
}

void AController::OnUnPossess()
{
    APawn* OldPawn = Pawn;
    // UnPossessed is called only if the pawn still names this controller, so a pawn already taken
    // by another keeps its new link. This controller's own pointers are cleared either way.
    if (OldPawn && OldPawn->Controller == this)
    {
        OldPawn->UnPossessed();
    }
    SetPawn(nullptr);
    OnPossessedPawnChanged.Broadcast(OldPawn, nullptr);
}

void AController::SetPawn(APawn* InPawn)
{
    Pawn = InPawn;
    // The cast gives null for a pawn that is not a character, and for null, so Character changes
    // together with Pawn.
    Character = Cast<ACharacter>(InPawn);
    if (Pawn && PlayerState)
    {
        Pawn->SetPlayerState(PlayerState);
    }
    // Runs for a null pawn too, unlike the block above, so the player state learns that the pawn
    // is gone.
    if (PlayerState)
    {
        PlayerState->SetPawnPrivate(InPawn);
    }
}

// ---- Rotation and view ------------------------------------------------------------------------------

void AController::SetControlRotation(const FRotator& NewRotation)
{
    ControlRotation = NewRotation;
}

void AController::SetInitialLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
{
    SetActorLocationAndRotation(NewLocation, NewRotation);
    SetControlRotation(NewRotation);
}

void AController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    if (Pawn)
    {
        Pawn->GetActorEyesViewPoint(OutLocation, OutRotation);
        // Replaces the rotation the pawn has just written: the pawn's eyes supply the location,
        // the controller supplies the aim.
        OutRotation = GetControlRotation();
        return;
    }
    OutLocation = GetActorLocation();
    OutRotation = GetControlRotation();
}

// ---- Player state ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(APlayerState, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Score);
    REFLECT_PROPERTY(Class, PlayerId);
    REFLECT_PROPERTY(Class, bIsSpectator);
    REFLECT_PROPERTY(Class, bIsABot);
}

APlayerState::APlayerState() {}

APlayerState::APlayerState(const FObjectInitializer& ObjectInitializer) : AInfo(ObjectInitializer) {}

AController* APlayerState::GetOwningController() const
{
    return Cast<AController>(GetOwner());
}

APlayerController* APlayerState::GetPlayerController() const
{
    return Cast<APlayerController>(GetOwner());
}

void APlayerState::PostInitializeComponents()
{
    AInfo::PostInitializeComponents();
    UWorld* World = GetWorld();
    if (AGameStateBase* GameState = World ? World->GetGameState() : nullptr)
    {
        GameState->AddPlayerState(this);
    }
}

void APlayerState::Destroyed()
{
    UWorld* World = GetWorld();
    if (AGameStateBase* GameState = World ? World->GetGameState() : nullptr)
    {
        GameState->RemovePlayerState(this);
    }
    AInfo::Destroyed();
}

// ---- Player start -----------------------------------------------------------------------------------

IMPLEMENT_CLASS(APlayerStart, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, PlayerStartTag, CPF_Edit);
}

APlayerStart::APlayerStart()
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("CollisionCapsule")));
    // Radius 40 and half-height 92 make a shape 80 wide and 184 tall around the actor's location.
    // The other constructor repeats this setup and has to change with it.
    CapsuleComponent->SetCapsuleSize(40.0f, 92.0f);
    CapsuleComponent->SetCollisionProfileName(FName(TEXT("NoCollision")));
    RootComponent = CapsuleComponent;
    bHidden = true;
}

APlayerStart::APlayerStart(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("CollisionCapsule")));
    CapsuleComponent->SetCapsuleSize(40.0f, 92.0f);
    CapsuleComponent->SetCollisionProfileName(FName(TEXT("NoCollision")));
    RootComponent = CapsuleComponent;
    bHidden = true;
}
