/*
 * Holds loading while PSO precache requests are in progress, up to a configured time limit.
 */
#include "Feature/Loading/CheckingPSOPrecache.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Rendering/PipelineStateCache.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckingPSOPrecache, "/Script/Production") {}

UCheckingPSOPrecache::UCheckingPSOPrecache()
{
    TimeOut = 10.0f;
}

void UCheckingPSOPrecache::InitializeModule()
{
    ResetTimeOut(UConfigGame::Get()->PSOPrecacheTimeOut);
}

void UCheckingPSOPrecache::TickModule(float DeltaTime)
{
    Elapsed += DeltaTime;
}

bool UCheckingPSOPrecache::IsModuleComplete() const
{
    const FPipelineStateCache& Cache = FPipelineStateCache::Get();
    // Disabled precaching passes at once. The limit is inclusive: with TimeOut at 10.0, an Elapsed
    // of 9.9 still waits and 10.0 passes, however many requests are left.
    return !Cache.IsPSOPrecachingEnabled() || Cache.NumPrecacheRequestsInProgress() == 0 ||
           !(TimeOut > Elapsed);
}

FString UCheckingPSOPrecache::GetModuleStatus() const
{
    return FString::Printf(TEXT("PSO precache, %u requests left (%.1f / %.1f s)"),
                           FPipelineStateCache::Get().NumPrecacheRequestsInProgress(), Elapsed, TimeOut);
}
