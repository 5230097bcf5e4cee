// FArenaEvents: what an endless arena room reports while its run goes, for listeners that only
// watch (the gameplay event log): the run's start with its seed, each wave's start, each scored
// kill, the end of a kill chain, the result shown and a best score stored in the save.
//
// Rules a caller must know:
// - Raised on the game thread by AEndlessCombatRoom and its spawn director; a listener must not
//   change the arena from its handler.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Arena/EndlessScoreConfig.h"
#include "Feature/GameCore/Types/EnemyTypes.h"

class AEndlessCombatRoom;

enum class EArenaEvent : uint8
{
    RunStarted,
    WaveStarted,
    Kill,
    ChainEnded,
    Result,
    BestScoreSaved,
};

// The fields of one event; each event fills the ones it names.
struct ArenaEventInfo
{
    // RunStarted: the director's seed.
    int32 Seed = 0;
    // WaveStarted: the wave's number, its enemy cap, whether it tried an elite and how many entries
    // it queued.
    int32 Wave = 0;
    int32 Cap = 0;
    bool bElite = false;
    int32 Queued = 0;
    // Kill: the enemy, its rank, the rounded base score, the chain multiplier and the score after it.
    FString Enemy;
    EEnemyRank Rank = EEnemyRank::General;
    int32 BaseScore = 0;
    float Multiplier = 1.0f;
    int32 Score = 0;
    // ChainEnded: the kills of the chain that ended.
    int32 ChainKills = 0;
    // BestScoreSaved: the best score written.
    int32 BestScore = 0;
    // Result: the run's statistics as the result screen shows them.
    EndlessRunStats Stats;
};

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnArenaEvent, const AEndlessCombatRoom& /*Room*/, EArenaEvent,
                                       const ArenaEventInfo&);

struct PRODUCTION_API FArenaEvents
{
    static FOnArenaEvent& OnAnyEvent();
    static void Raise(const AEndlessCombatRoom& Room, EArenaEvent Event, const ArenaEventInfo& Info);
};
