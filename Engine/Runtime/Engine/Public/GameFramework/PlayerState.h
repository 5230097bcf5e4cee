// APlayerState: what the game knows of one player (name, id, score, pawn), kept across pawns.
#pragma once

#include "GameFramework/Info.h"

class APawn;
class AController;
class APlayerController;

class ENGINE_API APlayerState : public AInfo
{
    DECLARE_CLASS(APlayerState, AInfo)
public:
    APlayerState();
    explicit APlayerState(const FObjectInitializer& ObjectInitializer);

    float Score = 0.0f;
    // Starts at 0 for each new state and nothing here checks for duplicates, so ids tell players
    // apart only once SetPlayerId has given them distinct values.
    int32 PlayerId = 0;
    bool bIsSpectator = false;
    bool bIsABot = false;

    FString GetPlayerName() const { return PlayerNamePrivate; }
    void SetPlayerName(const FString& S) { PlayerNamePrivate = S; }
    float GetScore() const { return Score; }
    void SetScore(float NewScore) { Score = NewScore; }
    int32 GetPlayerId() const { return PlayerId; }
    void SetPlayerId(int32 NewId) { PlayerId = NewId; }
    APawn* GetPawn() const { return PawnPrivate; }
    // Null both when there is no pawn and when the pawn is not a T, so a null result alone does
    // not mean the player has no pawn.
    template <class T> T* GetPawn() const { return Cast<T>(PawnPrivate); }
    // Stores this side of the link only: the pawn is not told, and the previous pointer is simply
    // overwritten. Null clears it.
    void SetPawnPrivate(APawn* InPawn) { PawnPrivate = InPawn; }
    AController* GetOwningController() const;
    APlayerController* GetPlayerController() const;

    void PostInitializeComponents() override;
    void Destroyed() override;

private:
    FString PlayerNamePrivate;
    NOT_OWNED APawn* PawnPrivate = nullptr;
};
