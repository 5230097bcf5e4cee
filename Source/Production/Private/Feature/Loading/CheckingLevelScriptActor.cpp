/*
 * Holds loading until the level script actor's save component has requested its levels and its
 * queue component has stopped processing. A world without a matching level script actor passes at
 * once.
 */
#include "Feature/Loading/CheckingLevelScriptActor.h"

#include "Engine/World.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Level/LevelStreamingSaveComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckingLevelScriptActor, "/Script/Production") {}

UCheckingLevelScriptActor::UCheckingLevelScriptActor()
{
    TimeOut = 2.5f;
}

void UCheckingLevelScriptActor::InitializeModule()
{
    ResetTimeOut(UConfigGame::Get()->CheckingLevelScriptActorTimeOut);
}

void UCheckingLevelScriptActor::TickModule(float DeltaTime)
{
    Elapsed += DeltaTime;
}

bool UCheckingLevelScriptActor::IsModuleComplete() const
{
    const UWorld* World = GetWorld();
    const ALevelScriptActorBase* LevelScript =
        World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    if (!LevelScript)
    {
        return true;
    }
    const ULevelStreamingSaveComponent* Save = LevelScript->GetStreamingSaveComponent();
    // The time limit covers only this wait for the request. Once it has run out the queue alone
    // decides, so a queue that is still processing keeps the module incomplete.
    if (Save && !Save->bLevelsRequested && !HasTimedOut())
    {
        return false;
    }
    const ULevelStreamingQueueComponent* Queue = LevelScript->GetStreamingQueueComponent();
    return !Queue || !Queue->IsProcessing();
}
