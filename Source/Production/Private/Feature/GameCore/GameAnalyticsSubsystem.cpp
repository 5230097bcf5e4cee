/*
 * Keeps a static weak pointer to the live analytics subsystem, so static functions can reach it
 * without a world. Initialize sets the pointer and Deinitialize clears it.
 */
#include "Feature/GameCore/GameAnalyticsSubsystem.h"

#include "UObject/Reflection.h"

// Being weak, it doesn't keep the subsystem alive and reads as null once the object is gone.
TWeakObjectPtr<UGameAnalyticsSubsystem> UGameAnalyticsSubsystem::Instance;
bool UGameAnalyticsSubsystem::bActionEventsEnabled = true;

IMPLEMENT_CLASS(UGameAnalyticsSubsystem, "/Script/Production") {}

UGameAnalyticsSubsystem* UGameAnalyticsSubsystem::GetInstance()
{
    return Instance.Get();
}

void UGameAnalyticsSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    Instance = this;
}

void UGameAnalyticsSubsystem::Deinitialize()
{
    // If a newer subsystem has already taken over Instance, the older one must not clear it while
    // shutting down.
    if (Instance.Get() == this)
    {
        Instance.Reset();
    }
    Super::Deinitialize();
}

void UGameAnalyticsSubsystem::SendLevelStart(const FString& LevelId)
{
    const UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem || !Subsystem->bAnalyticsInitialized || LevelId.IsEmpty())
    {
        return;
    }
}

void UGameAnalyticsSubsystem::SendLevelCompleted(const FString& LevelId, int32 TotalPlayTime,
                                                 int32 CutsceneTime)
{
    (void)TotalPlayTime;
    (void)CutsceneTime;
    const UGameAnalyticsSubsystem* Subsystem = Instance.Get();
    if (!Subsystem || !Subsystem->bAnalyticsInitialized || LevelId.IsEmpty())
    {
        return;
    }
}
