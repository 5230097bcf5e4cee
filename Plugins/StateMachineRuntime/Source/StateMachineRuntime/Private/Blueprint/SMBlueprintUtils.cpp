/*
 * Creates state machine instances for callers in code and in blueprints. The synchronous entry
 * points end in CreateStateMachineInstanceFromTemplate, which checks the arguments, creates the
 * object under its context and optionally initialises it. The asynchronous one creates the
 * instance uninitialised and leaves the rest to a latent action, or initialises it at once when no
 * world can be found.
 */
#include "Blueprint/SMBlueprintUtils.h"

#include "Engine/LatentActionManager.h"
#include "Engine/World.h"
#include "Instance/SMInitializeLatentAction.h"
#include "Instance/SMInstance.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMBlueprintUtils, "/Script/StateMachineRuntime")
{
    // Both K2 variants take the same parameters, so one list of names serves the two
    // registrations.
    const auto CreateParams = {TEXT("StateMachineClass"), TEXT("Context"), TEXT("bInitializeNow")};
    REFLECT_STATIC_FUNCTION(Class, K2_CreateStateMachineInstance, CreateParams, FUNC_BlueprintCallable);
    // Registered as pure, so in a blueprint graph the node has no execution pins, though it
    // creates an object just like the callable variant.
    REFLECT_STATIC_FUNCTION(Class, K2_CreateStateMachineInstancePure, CreateParams, FUNC_BlueprintPure);
    Class.StaticFunction(
        TEXT("CreateStateMachineInstanceFromTemplate"),
        &USMBlueprintUtils::CreateStateMachineInstanceFromTemplate,
        {TEXT("StateMachineClass"), TEXT("Context"), TEXT("Template"), TEXT("bInitializeNow")},
        FUNC_BlueprintCallable);
    Class.StaticFunction(
        TEXT("K2_CreateStateMachineInstanceAsync"), &USMBlueprintUtils::K2_CreateStateMachineInstanceAsync,
        {TEXT("StateMachineClass"), TEXT("Context"), TEXT("LatentInfo")}, FUNC_BlueprintCallable);
}

USMInstance* USMBlueprintUtils::CreateStateMachineInstance(UClass* StateMachineClass, UObject* Context,
                                                           bool bInitializeNow)
{
    return CreateStateMachineInstanceFromTemplate(StateMachineClass, Context, nullptr, bInitializeNow);
}

USMInstance* USMBlueprintUtils::CreateStateMachineInstanceFromTemplate(UClass* StateMachineClass,
                                                                       UObject* Context,
                                                                       USMInstance* Template,
                                                                       bool bInitializeNow)
{
    // A missing class, a class outside USMInstance or a missing context yields null without a log
    // entry, so callers have to test the result.
    if (!StateMachineClass || !StateMachineClass->IsChildOf(USMInstance::StaticClass()) || !Context)
    {
        return nullptr;
    }
    // The template's class must equal the requested one; a template of a parent or child class is
    // refused as well.
    if (Template && Template->GetClass() != StateMachineClass)
    {
        return nullptr;
    }
    USMInstance* Instance =
        NewObject<USMInstance>(Context, StateMachineClass, NAME_None, RF_NoFlags, Template);
    if (Instance && bInitializeNow)
    {
        Instance->Initialize(Context);
    }
    return Instance;
}

USMInstance* USMBlueprintUtils::K2_CreateStateMachineInstance(UClass* StateMachineClass, UObject* Context,
                                                              bool bInitializeNow)
{
    return CreateStateMachineInstance(StateMachineClass, Context, bInitializeNow);
}

USMInstance* USMBlueprintUtils::K2_CreateStateMachineInstancePure(UClass* StateMachineClass, UObject* Context,
                                                                  bool bInitializeNow)
{
    return CreateStateMachineInstance(StateMachineClass, Context, bInitializeNow);
}

USMInstance* USMBlueprintUtils::K2_CreateStateMachineInstanceAsync(UClass* StateMachineClass,
                                                                   UObject* Context,
                                                                   FLatentActionInfo LatentInfo)
{
    // Passing false keeps the instance uninitialised here, since the latent action or the fallback
    // below does that step.
    USMInstance* Instance = CreateStateMachineInstance(StateMachineClass, Context, false);
    if (!Instance)
    {
        return nullptr;
    }
    UWorld* World = Context->GetWorld();
    // A context without a world can still borrow the one of the object that waits for the latent
    // call.
    if (!World && LatentInfo.CallbackTarget)
    {
        World = LatentInfo.CallbackTarget->GetWorld();
    }
    if (!World)
    {
        // With no world there is no latent action manager, so initialisation completes before the
        // return and no latent action is registered to resume the caller.
        Instance->Initialize(Context);
        return Instance;
    }
    // Without a graph to resume the action still initialises the instance; it then waits under
    // the instance itself.
    UObject* ActionObject = LatentInfo.CallbackTarget ? LatentInfo.CallbackTarget : Instance;
    // The manager takes ownership of the action and files it under the object and UUID. The
    // instance is returned straight away and may not be initialised yet.
    World->GetLatentActionManager().AddNewAction(
        ActionObject, LatentInfo.UUID, new FSMInitializeLatentAction(Instance, Context, LatentInfo));
    return Instance;
}
