// EnemyCombatRoomInterface: what an enemy and the enemy-side systems (voice, dormancy) read of the
// combat room the enemy belongs to, and what the enemy tells it. The combat room implements it; the
// bodies here answer for an object that overrides nothing: not in progress, before the first wave,
// no members, no last enemy, no area, experience at its plain rate, and every notice ignored.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;
class ACharacterAIBase;

class PRODUCTION_API UEnemyCombatRoomInterface : public UInterface
{
    DECLARE_CLASS(UEnemyCombatRoomInterface, UInterface)
};

class PRODUCTION_API IEnemyCombatRoomInterface
{
    DECLARE_INTERFACE(IEnemyCombatRoomInterface, UEnemyCombatRoomInterface)

    // The room runs a wave, or is held in progress between its start and its first wave.
    virtual bool IsInProgress() const { return false; }
    // The wave being fought; -1 before the first.
    virtual int32 GetCurrentWaveIndex() const { return -1; }
    // One entry per spawned member, resolved; a member that no longer exists is a null entry.
    virtual TArray<ACharacterAIBase*> GetCombatRoomMember() const { return {}; }
    // Enemy is the last one the room fights: the last wave runs, nothing is left to spawn and no
    // other member is alive.
    virtual bool IsLastRemainingEnemy(const ACharacterAIBase* Enemy) const
    {
        (void)Enemy;
        return false;
    }
    // Before it is in progress, the room waits for one of its members to notice the invader.
    virtual bool IsWaitingForManualStart() const { return false; }
    // The factor on the experience its members' kills give.
    virtual float GetExpMultiplier() const { return 1.0f; }
    virtual bool IsLocationInsideCombatRoomArea(const FVector& WorldLocation) const
    {
        (void)WorldLocation;
        return false;
    }

    // A member died (each dead member counts once).
    virtual void CountMemberDeath(ACharacterAIBase* Member) { (void)Member; }
    // A member took Invader as its attacking target through its perception.
    virtual void OnMemberPerceivedInvader(AActor* Invader) { (void)Invader; }
    // A member leaves the room (its death counted first when it died and was not counted yet).
    virtual void LeaveCombatRoom(ACharacterAIBase* Member) { (void)Member; }
    // An enemy standing in the room asks to join it; whether it was taken in.
    virtual bool RegisterOverlappingMember(ACharacterAIBase* NewMember)
    {
        (void)NewMember;
        return false;
    }
};
