/*
 * Holds loading until the streaming levels that should be visible are loaded and visible.
 */
#include "Feature/Loading/CheckingStreamingLevel.h"

#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckingStreamingLevel, "/Script/Production") {}

bool UCheckingStreamingLevel::IsModuleComplete() const
{
    const UWorld* World = GetWorld();
    // Without a world nothing can be checked, so the module stays incomplete; it has no time limit
    // of its own.
    if (!World)
    {
        return false;
    }
    for (const ULevelStreaming* Streaming : World->GetStreamingLevels())
    {
        if (Streaming && Streaming->ShouldBeVisible() &&
            Streaming->GetLevelStreamingState() != ELevelStreamingState::LoadedVisible)
        {
            return false;
        }
    }
    return true;
}
