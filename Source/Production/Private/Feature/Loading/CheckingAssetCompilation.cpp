/*
 * Holds loading until no assets remain to be compiled or the time limit is reached;
 * InitializeModule replaces the constructor's limit with the configured one, and TickModule
 * advances the time it is compared with.
 */
#include "Feature/Loading/CheckingAssetCompilation.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Rendering/AssetCompilingManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckingAssetCompilation, "/Script/Production") {}

UCheckingAssetCompilation::UCheckingAssetCompilation()
{
    TimeOut = 3.5f;
}

void UCheckingAssetCompilation::InitializeModule()
{
    ResetTimeOut(UConfigGame::Get()->AssetCompilationTimeOut);
}

void UCheckingAssetCompilation::TickModule(float DeltaTime)
{
    Elapsed += DeltaTime;
}

bool UCheckingAssetCompilation::IsModuleComplete() const
{
    return FAssetCompilingManager::Get().GetNumRemainingAssets() == 0 || !(TimeOut > Elapsed);
}
