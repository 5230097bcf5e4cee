// UEnemyVoiceDirectorSubsystem: decides which enemy speaks when several could, so that voice
// lines do not pile up. A world subsystem of every game world.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); null without a world.
// - So far no enemy carries a killing line, so a request plays nothing and answers false.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"

class AActor;
class ACharacterAIBase;

class PRODUCTION_API UEnemyVoiceDirectorSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UEnemyVoiceDirectorSubsystem, UWorldSubsystem)
public:
    static UEnemyVoiceDirectorSubsystem* Get(const UObject* WorldContextObject);

    // Plays the player-killed line through one of the killers that has one; false when nothing
    // was played.
    bool RequestPlayerKilledLine(const TArray<AActor*>& Killers);

    // An enemy died while it still had hit points: nearby allies may voice it. Only logged so far.
    void HandleAllyDied(ACharacterAIBase* DeadEnemy);

    // The enemies that could voice the death of DeadEnemy: every living enemy of the world other
    // than it, not being destroyed, within the configured ally-died radius of it (3D distance,
    // the boundary included), that has an ally-died line. Empty without a dead enemy.
    static TArray<ACharacterAIBase*> GatherNearbyEnemiesWithVoiceLine(const ACharacterAIBase* DeadEnemy);

    bool IsBusy() const { return bBusy; }

    // Drops what the director recorded of the speaker (its stages and pending greetings); an enemy
    // drawn from its pool starts afresh.
    // (The director keeps no per-speaker record yet, so there is nothing to drop.)
    void ForgetSpeaker(const ACharacterAIBase* Speaker);
    // The player respawned: the director starts afresh (nothing is being voiced).
    void ResetDirector() { bBusy = false; }

private:
    bool bBusy = false;
};
