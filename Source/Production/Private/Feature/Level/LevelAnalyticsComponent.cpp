/*
 * Keeps the played time of a level and sends its start and completion events to analytics. The
 * total is the real time of the current world plus the time carried over in AccumulatedPlayedTime,
 * optionally less the time spent in cutscenes. LastRealTime caches the world clock and is shared
 * by the query and the completion event.
 */
#include "Feature/Level/LevelAnalyticsComponent.h"

#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevelAnalyticsComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnalyticsLevelId, CPF_Transient);
    REFLECT_PROPERTY(Class, bSendActionEvents, CPF_Transient);
    REFLECT_PROPERTY(Class, AccumulatedPlayedTime, CPF_Transient);
    REFLECT_PROPERTY(Class, LastRealTime, CPF_Transient);
}

ULevelAnalyticsComponent::ULevelAnalyticsComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

ULevelAnalyticsComponent::ULevelAnalyticsComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

int32 ULevelAnalyticsComponent::GetTotalPlayedTimeOfThisLevel(bool bIncludeLastPlayedTime,
                                                              bool bIncludeCutsceneTime,
                                                              bool bUpdatePlayedTime)
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return static_cast<int32>(LastRealTime);
    }
    // Without an update the total rests on the clock value cached by an earlier call.
    if (bUpdatePlayedTime)
    {
        LastRealTime = static_cast<float>(World->GetRealTimeSeconds());
    }
    double Total = LastRealTime;
    if (bIncludeLastPlayedTime)
    {
        Total += AccumulatedPlayedTime;
    }
    // With a clock of 100.6, 50 carried over and 20 of cutscenes, the result is 130.6, cut to 130.
    // Without a manager nothing is subtracted.
    if (!bIncludeCutsceneTime)
    {
        if (const UCutSceneManager* Manager = UCutSceneManager::Get(this))
        {
            Total -= Manager->GetTotalCutsceneTime();
        }
    }
    return static_cast<int32>(Total);
}

void ULevelAnalyticsComponent::SendLevelProgressAnalytics(bool bUseGivenTime, float GivenTime)
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    float Total = GivenTime;
    if (!bUseGivenTime)
    {
        LastRealTime = static_cast<float>(World->GetRealTimeSeconds());
        Total = LastRealTime + AccumulatedPlayedTime;
    }
    // Cutscene time is part of the event, so without a manager no event is sent.
    const UCutSceneManager* Manager = UCutSceneManager::Get(this);
    if (!Manager)
    {
        return;
    }
    UGameAnalyticsSubsystem::SendLevelCompleted(AnalyticsLevelId, static_cast<int32>(Total),
                                                static_cast<int32>(Manager->GetTotalCutsceneTime()));
}

void ULevelAnalyticsComponent::HandleLevelProcessed(const FLevelToLoad& Entry)
{
    (void)Entry;
    // The flag makes the start event fire once per request: the first processed level clears it,
    // and later ones return here.
    if (!bLevelStartPending)
    {
        return;
    }
    bLevelStartPending = false;
    UGameAnalyticsSubsystem::SendLevelStart(AnalyticsLevelId);
}
