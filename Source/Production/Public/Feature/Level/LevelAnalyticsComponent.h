// ULevelAnalyticsComponent: the time played in a map and the map's level-start and
// level-completed analytics events.
//
// Rules a caller must know:
// - Played time is the world's real time plus the play time stored in the save when the map
//   started (AccumulatedPlayedTime), optionally without the cutscene time; whole seconds.
// - The level-start event goes out once, after the first finished streaming request of a map
//   that started from its default sub-levels.
// - Game thread only; it never ticks.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

struct FLevelToLoad;

class PRODUCTION_API ULevelAnalyticsComponent : public UActorComponent
{
    DECLARE_CLASS(ULevelAnalyticsComponent, UActorComponent)
public:
    ULevelAnalyticsComponent();
    explicit ULevelAnalyticsComponent(const FObjectInitializer& ObjectInitializer);

    int32 GetTotalPlayedTimeOfThisLevel(bool bIncludeLastPlayedTime, bool bIncludeCutsceneTime,
                                        bool bUpdatePlayedTime);
    void SendLevelProgressAnalytics(bool bUseGivenTime, float GivenTime);
    // After a streaming request finished: sends the level-start event when it is pending.
    void HandleLevelProcessed(const FLevelToLoad& Entry);

    FString AnalyticsLevelId;
    bool bSendActionEvents = true;
    float AccumulatedPlayedTime = 0.0f;
    float LastRealTime = 0.0f;
    bool bLevelStartPending = false;
};
