/*
 * An async Blueprint action that loads a list of sublevels, or unloads them when bIsUnload is set.
 * LoadLevelSteamings creates the action and stores the request without starting any streaming. The
 * bind and unbind methods attach it to the level script's success delegate, whose call ends up in
 * HandleQueueDrained.
 */
#include "Feature/Level/LoadSublevelSteamings.h"

#include "Engine/World.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULoadSublevelSteamings, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCancelled, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, bIsUnload, CPF_Transient);
    REFLECT_STATIC_FUNCTION(
        Class, LoadLevelSteamings,
        {"WorldContextObject", "LevelsToLoads", "bIsUnload", "bShouldDisableInput", "DelayQueTime"},
        FUNC_BlueprintCallable);
    // Has to be registered, as the delegate looks it up by name.
    REFLECT_FUNCTION(Class, OnLoadSublevelSteamingsFinished);
}

ULoadSublevelSteamings*
ULoadSublevelSteamings::LoadLevelSteamings(const UObject* WorldContextObject,
                                           const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                           bool bIsUnload, bool bShouldDisableInput, float DelayQueTime)
{
    TWeakObjectPtr<UWorld> World;
    // Resolved before the action is created, so a context without a world gives null and leaves no
    // object behind.
    if (!ResolveWorld(WorldContextObject, World))
    {
        return nullptr;
    }
    ULoadSublevelSteamings* Action = NewObject<ULoadSublevelSteamings>();
    Action->WorldContext = World;
    Action->LevelsToLoads = LevelsToLoads;
    Action->bIsUnload = bIsUnload;
    Action->bShouldDisableInput = bShouldDisableInput;
    Action->DelayQueTime = DelayQueTime;
    return Action;
}

// A named function of this class is needed as the delegate's target; the handling of the end is
// left to HandleQueueDrained.
void ULoadSublevelSteamings::OnLoadSublevelSteamingsFinished()
{
    HandleQueueDrained();
}

// A second call for the same level script changes nothing, because a binding is added only once.
void ULoadSublevelSteamings::BindToLevelScript(ALevelScriptActorBase& LevelScript)
{
    LevelScript.OnLoadSuccessDelegate.AddUniqueDynamic(
        this, &ULoadSublevelSteamings::OnLoadSublevelSteamingsFinished);
}

// The counterpart of BindToLevelScript; object and function must match the ones bound there.
void ULoadSublevelSteamings::UnbindFromLevelScript(ALevelScriptActorBase& LevelScript)
{
    LevelScript.OnLoadSuccessDelegate.RemoveDynamic(this,
                                                    &ULoadSublevelSteamings::OnLoadSublevelSteamingsFinished);
}
