// UCutsceneCombatBase: the cutscene a combat room plays at one of its phases, created inline in
// the room's data (one object per phase). Abstract: the kinds that play a cutscene table derive
// from it; this base plays nothing.
//
// Rules a caller must know:
// - The room asks IsCompleted before its start cutscene (a completed one is skipped) and calls
//   TryPlayCutscene; the base answers false to all three queries.
// - bCheckPlayerState and AcceptablePlayerStates say in which player states the cutscene may
//   start (the room checks them).
#pragma once

#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/Object.h"

class PRODUCTION_API UCutsceneCombatBase : public UObject
{
    DECLARE_CLASS(UCutsceneCombatBase, UObject)
public:
    // Starts the cutscene; whether it started.
    virtual bool TryPlayCutscene() { return false; }
    // The cutscene has played and will not play again.
    virtual bool IsCompleted() const { return false; }
    // The cutscene is playing now.
    virtual bool IsPlaying() const { return false; }

    bool bCheckPlayerState = false;
    TSet<EFSMPlayerStateType> AcceptablePlayerStates = {EFSMPlayerStateType::Idle};

    // Whether the cutscene may start for a player in PlayerState (null: no player): always when
    // it does not check the player's state; never without a player; else when the state is one of
    // AcceptablePlayerStates. The caller reads the player's state through the interface the
    // player implements for it.
    bool CanPlayForPlayerState(const EFSMPlayerStateType* PlayerState) const;
};
