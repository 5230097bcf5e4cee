/*
 * Base for Blueprint async actions that ask the level script to stream a list of levels and then
 * wait for its queue to drain. Activate checks the world, player and level script, binds to the
 * script and sends one request per level. The action ends through HandleQueueDrained or Cancel,
 * and both unbind before they broadcast. The operation, the delegates and the garbage collection
 * choice come from hooks such as GetOperation and BindToLevelScript.
 */
#include "Feature/Level/LevelStreamingAsyncAction.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelActions, Log, All);

IMPLEMENT_CLASS(ULevelStreamingAsyncAction, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, WorldContext, CPF_Transient);
    REFLECT_PROPERTY(Class, LevelsToLoads, CPF_Transient);
    REFLECT_PROPERTY(Class, bShouldDisableInput, CPF_Transient);
    REFLECT_PROPERTY(Class, DelayQueTime, CPF_Transient);
}

bool ULevelStreamingAsyncAction::ResolveWorld(const UObject* WorldContextObject,
                                              TWeakObjectPtr<UWorld>& OutWorld)
{
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    if (!World)
    {
        UE_LOG(LogLevelActions, Warning, TEXT("Level action: no world for the context object"));
    }
    OutWorld = World;
    // Reports whether the context object is valid, not whether a world was found. True can
    // therefore come with a null OutWorld, a case that Activate catches and turns into a cancel.
    return IsValid(WorldContextObject);
}

ALevelScriptActorBase* ULevelStreamingAsyncAction::GetLevelScript() const
{
    const UWorld* World = WorldContext.Get();
    return World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
}

void ULevelStreamingAsyncAction::Activate()
{
    // An empty list ends the action at once, without any broadcast.
    if (LevelsToLoads.IsEmpty())
    {
        SetReadyToDestroy();
        return;
    }
    UWorld* World = WorldContext.Get();
    ACharacterPlayerBase* Player =
        World ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)) : nullptr;
    ALevelScriptActorBase* LevelScript = GetLevelScript();
    if (!World || !Player || !LevelScript)
    {
        UE_LOG(LogLevelActions, Warning, TEXT("%s: no %s; the action ends without loading"), *GetName(),
               !World ? TEXT("world")
                      : (!Player ? TEXT("player character") : TEXT("level script of the game")));
        // Ends through Cancel, so the caller still receives the cancelled and completed
        // broadcasts.
        Cancel();
        return;
    }
    // Must come before the loop, or a drain that happens during the requests would be missed.
    BindToLevelScript(*LevelScript);
    // Copies: the drain can end this action (and run the caller's handlers) within the loop.
    const TArray<TSoftObjectPtr<UWorld>> Levels = LevelsToLoads;
    const TWeakObjectPtr<ALevelScriptActorBase> WeakLevelScript(LevelScript);
    const TWeakObjectPtr<ACharacterPlayerBase> WeakPlayer(Player);
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        ALevelScriptActorBase* Script = WeakLevelScript.Get();
        if (!Script || LevelLoad::GetPackageName(Level).IsEmpty())
        {
            continue;
        }
        // If the player has been destroyed meanwhile, null is passed and OnLoadLevel ignores the
        // request.
        Script->OnLoadLevel(Level, GetOperation(), WeakPlayer.Get(), bShouldDisableInput, DelayQueTime,
                            ShouldCollectGarbage());
    }
}

void ULevelStreamingAsyncAction::HandleQueueDrained()
{
    // Unbinding first keeps a further drain, set off by one of the caller's handlers, from running
    // this a second time.
    UnbindFromCurrentLevelScript();
    BroadcastFinished();
    BroadcastCompleted();
    SetReadyToDestroy();
}

void ULevelStreamingAsyncAction::Cancel()
{
    // An action that has already finished or been cancelled stays silent, so a late Cancel doesn't
    // broadcast again.
    if (IsReadyToDestroy())
    {
        return;
    }
    UnbindFromCurrentLevelScript();
    BroadcastCancelled();
    BroadcastCompleted();
    Super::Cancel();
}

void ULevelStreamingAsyncAction::UnbindFromCurrentLevelScript()
{
    if (ALevelScriptActorBase* LevelScript = GetLevelScript())
    {
        UnbindFromLevelScript(*LevelScript);
    }
}

void ULevelStreamingAsyncAction::BeginDestroy()
{
    // Covers an action that is collected before it ended: it lets go of the level script without
    // broadcasting. WorldContext is reset afterwards, as finding the script depends on it.
    UnbindFromCurrentLevelScript();
    WorldContext.Reset();
    Super::BeginDestroy();
}
