// UGameAnalyticsSubsystem: the game's analytics events. Other code reaches it without a world
// through its static operations, which do nothing while no subsystem is alive and, so far,
// while analytics is not initialised (it never is yet: the plug-in is not wired up).
//
// Rules a caller must know:
// - bActionEventsEnabled is the process-wide switch of the action events; level scripts set it
//   at begin play.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class UGameAnalyticsSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGameAnalyticsSubsystem, UGameInstanceSubsystem)
public:
    // The live subsystem, or null.
    static UGameAnalyticsSubsystem* GetInstance();

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    // Whether the action events may be sent.
    static bool bActionEventsEnabled;

    // The progression event of a level's start.
    static void SendLevelStart(const FString& LevelId);
    // The play-time event of a completed level (whole seconds).
    static void SendLevelCompleted(const FString& LevelId, int32 TotalPlayTime, int32 CutsceneTime);

    bool IsAnalyticsInitialized() const { return bAnalyticsInitialized; }

private:
    static TWeakObjectPtr<UGameAnalyticsSubsystem> Instance;
    bool bAnalyticsInitialized = false;
};
