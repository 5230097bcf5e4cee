/*
 * Spawns the shared game state, lets players in, gives them pawns and keeps the list of pause
 * requests. PreInitializeComponents creates the game state and links the two objects, and
 * StartPlay hands begin play over to it. A joining player goes through Login, which spawns the
 * controller, and PostLogin, which leads by way of RestartPlayer to a start spot, a pawn and
 * Possess. SetPause and ClearPause share Pausers and write the resulting pause to the world
 * settings. The game state keeps the player list and asks the world about time and begin play.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AGameModeBase, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, GameStateClass, CPF_Edit);
    REFLECT_PROPERTY(Class, PlayerControllerClass, CPF_Edit);
    REFLECT_PROPERTY(Class, PlayerStateClass, CPF_Edit);
    REFLECT_PROPERTY(Class, DefaultPawnClass, CPF_Edit);
    REFLECT_PROPERTY(Class, bPauseable, CPF_Edit);
    REFLECT_PROPERTY(Class, bStartPlayersAsSpectators, CPF_Edit);
    REFLECT_PROPERTY(Class, OptionsString);
    REFLECT_PROPERTY(Class, GameState, CPF_Transient);
}

AGameModeBase::AGameModeBase()
{
    // The other constructor sets the same three defaults. DefaultPawnClass is not set here; while
    // it is null, RestartPlayer spawns no pawn.
    GameStateClass = AGameStateBase::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
    PlayerStateClass = APlayerState::StaticClass();
}

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer) : AInfo(ObjectInitializer)
{
    GameStateClass = AGameStateBase::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
    PlayerStateClass = APlayerState::StaticClass();
}

// ---- Start ------------------------------------------------------------------------------------------

void AGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
    (void)MapName;
    (void)ErrorMessage;
    OptionsString = Options;
}

void AGameModeBase::PreInitializeComponents()
{
    AInfo::PreInitializeComponents();
    UWorld* World = GetWorld();
    if (!World || GameState)
    {
        return;
    }
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    UClass* StateClass = GameStateClass ? GameStateClass.Get() : AGameStateBase::StaticClass();
    GameState = Cast<AGameStateBase>(World->SpawnActor(StateClass, nullptr, Params));
    // AGameStateBase::PostInitializeComponents registers itself only if the world has no game
    // state yet, so this call is what makes the one spawned here current in every case.
    World->SetGameState(GameState);
    if (GameState)
    {
        GameState->AuthorityGameMode = this;
    }
    InitGameState();
}

void AGameModeBase::InitGameState()
{
    if (GameState)
    {
        GameState->GameModeClass = GetClass();
    }
}

void AGameModeBase::StartPlay()
{
    if (GameState)
    {
        GameState->HandleBeginPlay();
    }
}

bool AGameModeBase::HasMatchStarted() const
{
    return GameState && GameState->HasMatchStarted();
}

// ---- Players ------------------------------------------------------------------------------------------

APlayerController* AGameModeBase::Login(UPlayer* NewPlayer, const FString& Portal, const FString& Options,
                                        FString& ErrorMessage)
{
    (void)Portal;
    (void)Options;
    // The controller starts at the origin with no rotation; a place in the level is chosen later,
    // for the pawn, in RestartPlayer.
    APlayerController* NewPlayerController =
        SpawnPlayerController(FVector::ZeroVector, FRotator::ZeroRotator);
    if (!NewPlayerController)
    {
        ErrorMessage = TEXT("Failed to spawn a player controller");
        UE_LOG(LogGameMode, Warning, TEXT("Login: %s"), *ErrorMessage);
        return nullptr;
    }
    if (NewPlayerController->PlayerState)
    {
        // With NextPlayerId at 5, this player gets 5 and the next one 6. A controller without a
        // player state uses up no id.
        NewPlayerController->PlayerState->SetPlayerId(NextPlayerId++);
    }
    NewPlayerController->SetPlayer(NewPlayer);
    return NewPlayerController;
}

APlayerController* AGameModeBase::SpawnPlayerController(const FVector& SpawnLocation,
                                                        const FRotator& SpawnRotation)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    Params.ObjectFlags |= RF_Transient;
    UClass* ControllerClass =
        PlayerControllerClass ? PlayerControllerClass.Get() : APlayerController::StaticClass();
    return Cast<APlayerController>(
        World->SpawnActor(ControllerClass, &SpawnLocation, &SpawnRotation, Params));
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    if (NewPlayer)
    {
        HandleStartingNewPlayer(NewPlayer);
    }
}

void AGameModeBase::Logout(AController* Exiting)
{
    (void)Exiting;
}

void AGameModeBase::HandleStartingNewPlayer(APlayerController* NewPlayer)
{
    // A player who starts as a spectator keeps the controller but gets no pawn here.
    if (!bStartPlayersAsSpectators && PlayerCanRestart(NewPlayer))
    {
        RestartPlayer(NewPlayer);
    }
}

bool AGameModeBase::PlayerCanRestart(APlayerController* Player)
{
    return IsValid(Player) && !Player->IsActorBeingDestroyed();
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    if (!NewPlayer || NewPlayer->IsPendingKillPending())
    {
        return;
    }
    AActor* StartSpot = FindPlayerStart(NewPlayer);
    RestartPlayerAtPlayerStart(NewPlayer, StartSpot);
}

void AGameModeBase::RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot)
{
    if (!NewPlayer)
    {
        return;
    }
    FRotator SpawnRotation = StartSpot ? StartSpot->GetActorRotation() : FRotator::ZeroRotator;
    // Only yaw is kept: a start at pitch 10, yaw 90, roll 5 gives 0, 90, 0, so a tilted start does
    // not tilt the view.
    SpawnRotation.Pitch = 0.0;
    SpawnRotation.Roll = 0.0;
    // A player who already has a pawn keeps it where it is and only has the control rotation
    // reset. With neither a pawn nor a default class, the method ends without doing anything.
    if (!NewPlayer->GetPawn() && GetDefaultPawnClassForController(NewPlayer))
    {
        APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, StartSpot);
        if (!IsValid(NewPawn))
        {
            UE_LOG(LogGameMode, Warning, TEXT("RestartPlayer: the default pawn of %s was not spawned"),
                   *NewPlayer->GetName());
            return;
        }
        NewPlayer->Possess(NewPawn);
    }
    // Runs after Possess, which took the control rotation from the pawn, so the yaw of the start
    // spot has the last word.
    if (NewPlayer->GetPawn())
    {
        FinishRestartPlayer(NewPlayer, SpawnRotation);
    }
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
    // A default transform is the identity, so without a start spot the pawn is spawned at the
    // origin.
    FTransform SpawnTransform;
    if (StartSpot)
    {
        FRotator Rotation = StartSpot->GetActorRotation();
        Rotation.Pitch = 0.0;
        Rotation.Roll = 0.0;
        SpawnTransform = FTransform(Rotation, StartSpot->GetActorLocation());
    }
    return SpawnDefaultPawnAtTransform(NewPlayer, SpawnTransform);
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
    UWorld* World = GetWorld();
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    if (!World || !PawnClass)
    {
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    Params.ObjectFlags |= RF_Transient;
    return Cast<APawn>(World->SpawnActor(PawnClass, &SpawnTransform, Params));
}

void AGameModeBase::FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation)
{
    NewPlayer->SetControlRotation(StartRotation);
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController)
{
    (void)InController;
    return DefaultPawnClass.Get();
}

AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    // A name that matches no PlayerStartTag is not an error: the search falls through to
    // ChoosePlayerStart.
    if (!IncomingName.IsEmpty())
    {
        const FName Tag(*IncomingName);
        TArray<AActor*> Actors;
        World->GetAllActors(Actors);
        for (AActor* Actor : Actors)
        {
            APlayerStart* Start = Cast<APlayerStart>(Actor);
            if (Start && Start->PlayerStartTag == Tag)
            {
                return Start;
            }
        }
    }
    return ChoosePlayerStart(Player);
}

AActor* AGameModeBase::ChoosePlayerStart(AController* Player)
{
    (void)Player;
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    TArray<AActor*> Actors;
    World->GetAllActors(Actors);
    // The first start in the world's actor order wins and Player is ignored, so several players
    // can get the same spot. A null result means no start was found, which the spawn code accepts.
    for (AActor* Actor : Actors)
    {
        if (APlayerStart* Start = Cast<APlayerStart>(Actor))
        {
            return Start;
        }
    }
    return nullptr;
}

int32 AGameModeBase::GetNumPlayers() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetNumPlayerControllers() : 0;
}

// ---- Pause ----------------------------------------------------------------------------------------------

bool AGameModeBase::AllowPausing(APlayerController* PC)
{
    (void)PC;
    return bPauseable;
}

bool AGameModeBase::IsPaused() const
{
    const UWorld* World = GetWorld();
    return World && World->IsPaused();
}

bool AGameModeBase::SetPause(APlayerController* PC, FCanUnpause CanUnpauseDelegate)
{
    if (!AllowPausing(PC))
    {
        return false;
    }
    FPauser Pauser;
    Pauser.PlayerController = PC;
    // A delegate bound by the caller wins. If none is bound, the player's own CanUnpause is used;
    // with no player either, the entry stays unbound and ClearPause drops it without asking.
    Pauser.CanUnpause = CanUnpauseDelegate.IsBound() || !PC
                            ? CanUnpauseDelegate
                            : FCanUnpause::CreateUObject(PC, &APlayerController::CanUnpause);
    Pausers.Add(static_cast<FPauser&&>(Pauser));
    AWorldSettings* Settings = GetWorld() ? GetWorld()->GetWorldSettings() : nullptr;
    if (!Settings)
    {
        return false;
    }
    if (PC && PC->PlayerState)
    {
        Settings->SetPauserPlayerState(PC->PlayerState);
    }
    else
    {
        Settings->SetPausedWithoutPlayerState(true);
    }
    return true;
}

bool AGameModeBase::ClearPause()
{
    // Going backwards keeps the indices still to visit valid: removing entry 1 of 0 to 2 shifts
    // entry 2 down, and that one has been checked already.
    for (int32 Index = Pausers.Num() - 1; Index >= 0; --Index)
    {
        const FCanUnpause& CanUnpause = Pausers[Index].CanUnpause;
        if (!CanUnpause.IsBound() || CanUnpause.Execute())
        {
            Pausers.RemoveAt(Index);
        }
    }
    // One request that refuses is enough to keep the game paused, even though the others have been
    // removed.
    if (!Pausers.IsEmpty())
    {
        return false;
    }
    if (AWorldSettings* Settings = GetWorld() ? GetWorld()->GetWorldSettings() : nullptr)
    {
        // SetPause sets one or the other of these, depending on whether there was a player state,
        // so both are reset.
        Settings->SetPauserPlayerState(nullptr);
        Settings->SetPausedWithoutPlayerState(false);
    }
    return true;
}

void AGameModeBase::ForceClearUnpauseDelegates(AActor* PauseActor)
{
    for (int32 Index = Pausers.Num() - 1; Index >= 0; --Index)
    {
        // Entries are dropped without asking their delegates, so a request that would refuse
        // cannot hold the pause.
        if (Pausers[Index].PlayerController.Get() == PauseActor)
        {
            Pausers.RemoveAt(Index);
        }
    }
    // With the list empty, ClearPause has nobody left to ask and goes straight to resetting the
    // world settings; requests from others keep the pause.
    if (Pausers.IsEmpty())
    {
        ClearPause();
    }
}

// ---- Game state -----------------------------------------------------------------------------------------

IMPLEMENT_CLASS(AGameStateBase, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, GameModeClass);
    REFLECT_PROPERTY(Class, AuthorityGameMode, CPF_Transient);
    REFLECT_PROPERTY(Class, PlayerArray, CPF_Transient);
    REFLECT_FUNCTION(Class, HasBegunPlay);
    REFLECT_FUNCTION(Class, GetServerWorldTimeSeconds);
}

AGameStateBase::AGameStateBase() {}

AGameStateBase::AGameStateBase(const FObjectInitializer& ObjectInitializer) : AInfo(ObjectInitializer) {}

void AGameStateBase::PostInitializeComponents()
{
    AInfo::PostInitializeComponents();
    UWorld* World = GetWorld();
    // Does not displace a game state the world already has.
    if (World && !World->GetGameState())
    {
        World->SetGameState(this);
    }
}

void AGameStateBase::HandleBeginPlay()
{
    UWorld* World = GetWorld();
    // World settings, when present, are told to begin play; actors are started directly only in a
    // world without them.
    if (AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr)
    {
        Settings->NotifyBeginPlay();
    }
    else if (World)
    {
        World->BeginPlayOfActors();
    }
}

bool AGameStateBase::HasBegunPlay() const
{
    const UWorld* World = GetWorld();
    return World && World->HasBegunPlay();
}

double AGameStateBase::GetServerWorldTimeSeconds() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetTimeSeconds() : 0.0;
}

void AGameStateBase::AddPlayerState(APlayerState* PlayerState)
{
    // Bots are left out, and AddUnique stops a state registered twice from being listed twice.
    if (PlayerState && !PlayerState->bIsABot)
    {
        PlayerArray.AddUnique(PlayerState);
    }
}

void AGameStateBase::RemovePlayerState(APlayerState* PlayerState)
{
    // Removing a state that is not listed, such as a bot's, changes nothing.
    PlayerArray.Remove(PlayerState);
}

AGameModeBase* AGameStateBase::GetDefaultGameMode() const
{
    // Reads the class default object, not the running game mode, so it works without
    // AuthorityGameMode but shows class defaults rather than values changed during play.
    return GameModeClass ? GameModeClass->GetDefaultObject<AGameModeBase>() : nullptr;
}
