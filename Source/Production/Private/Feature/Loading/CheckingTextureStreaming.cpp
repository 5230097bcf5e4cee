/*
 * Holds loading until the texture streamer reports a new update with no resources wanting mips, or
 * until the time limit passes. Disabled texture streaming passes at once.
 */
#include "Feature/Loading/CheckingTextureStreaming.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Rendering/TextureStreamingManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckingTextureStreaming, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WantingResourcesUpdateId, CPF_Transient);
}

UCheckingTextureStreaming::UCheckingTextureStreaming()
{
    TimeOut = 3.0f;
}

void UCheckingTextureStreaming::InitializeModule()
{
    ResetTimeOut(UConfigGame::Get()->TextureStreamingTimeOut);
}

void UCheckingTextureStreaming::BeginModule()
{
    // Taken when the module's turn starts, so that a zero count from an earlier update is not
    // accepted. If the id is 7 here, IsModuleComplete needs both an id other than 7 and a count of
    // zero.
    WantingResourcesUpdateId = FTextureStreamingManager::Get().GetNumWantingResourcesID();
}

void UCheckingTextureStreaming::TickModule(float DeltaTime)
{
    Elapsed += DeltaTime;
}

bool UCheckingTextureStreaming::IsModuleComplete() const
{
    if (HasTimedOut())
    {
        return true;
    }
    const FTextureStreamingManager& Streamer = FTextureStreamingManager::Get();
    if (!Streamer.IsTextureStreamingEnabled())
    {
        return true;
    }
    return Streamer.GetNumWantingResourcesID() != WantingResourcesUpdateId &&
           Streamer.GetNumWantingResources() <= 0;
}

FString UCheckingTextureStreaming::GetModuleStatus() const
{
    return FString::Printf(TEXT("Texture streaming, %d resources wanting mips (%.1f / %.1f s)"),
                           FTextureStreamingManager::Get().GetNumWantingResources(), Elapsed, TimeOut);
}
