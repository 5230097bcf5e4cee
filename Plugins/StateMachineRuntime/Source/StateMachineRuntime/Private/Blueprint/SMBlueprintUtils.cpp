#include "Blueprint/SMBlueprintUtils.h"

#include "Instance/SMInstance.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMBlueprintUtils, "/Script/StateMachineRuntime") {}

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
    if (!StateMachineClass || !StateMachineClass->IsChildOf(USMInstance::StaticClass()) || !Context)
    {
        return nullptr;
    }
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
