/*
 * An async Blueprint action that brings a list of levels to one desired state. The static
 * LoadLevelsAsync only creates the action and stores its parameters; it requests no level itself.
 * The bind and unbind methods connect the action to the level script's success delegate, and when
 * that fires, OnLoadLevelsAsyncFinished passes control to HandleQueueDrained.
 */
#include "Feature/Level/LoadLevelsAsync.h"

#include "Engine/World.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULoadLevelsAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCancelled, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCompleted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, DesiredState, CPF_Transient);
    REFLECT_PROPERTY(Class, bCollectGarbage, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, LoadLevelsAsync,
                            {"WorldContextObject", "LevelsToLoads", "DesiredState", "bShouldDisableInput",
                             "DelayQueTime", "bCollectGarbage"},
                            FUNC_BlueprintCallable);
    // Registered because the dynamic delegate calls the function by name.
    REFLECT_FUNCTION(Class, OnLoadLevelsAsyncFinished);
}

ULoadLevelsAsync* ULoadLevelsAsync::LoadLevelsAsync(const UObject* WorldContextObject,
                                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                                    ELevelLoadState DesiredState, bool bShouldDisableInput,
                                                    float DelayQueTime, bool bCollectGarbage)
{
    TWeakObjectPtr<UWorld> World;
    // Without a world no action is created, so the caller must expect null.
    if (!ResolveWorld(WorldContextObject, World))
    {
        return nullptr;
    }
    ULoadLevelsAsync* Action = NewObject<ULoadLevelsAsync>();
    Action->WorldContext = World;
    Action->LevelsToLoads = LevelsToLoads;
    Action->DesiredState = DesiredState;
    Action->bShouldDisableInput = bShouldDisableInput;
    Action->DelayQueTime = DelayQueTime;
    Action->bCollectGarbage = bCollectGarbage;
    return Action;
}

// Takes no account of which levels were loaded: the level script's delegate carries no arguments
// and serves all its listeners.
void ULoadLevelsAsync::OnLoadLevelsAsyncFinished()
{
    HandleQueueDrained();
}

// Adding it twice leaves one binding, so a repeated call does not report the end twice.
void ULoadLevelsAsync::BindToLevelScript(ALevelScriptActorBase& LevelScript)
{
    LevelScript.OnLoadSuccessDelegate.AddUniqueDynamic(this, &ULoadLevelsAsync::OnLoadLevelsAsyncFinished);
}

// Must name the same object and function as BindToLevelScript, or the binding would stay.
void ULoadLevelsAsync::UnbindFromLevelScript(ALevelScriptActorBase& LevelScript)
{
    LevelScript.OnLoadSuccessDelegate.RemoveDynamic(this, &ULoadLevelsAsync::OnLoadLevelsAsyncFinished);
}
