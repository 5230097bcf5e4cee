#include "Nodes/SMNode_Base.h"

#include "HAL/ThreadingBase.h"
#include "Instance/SMInstance.h"
#include "Instance/SMNodeInstance.h"
#include "SMReflectionHelpers.h"
#include "SMRuntimeSettings.h"
#include "SMUtils.h"

IMPLEMENT_STRUCT(FSMNode_Base, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, TimeInState);
    REFLECT_PROPERTY(Struct, bIsInEndState);
    REFLECT_PROPERTY(Struct, bHasUpdated);
    REFLECT_PROPERTY(Struct, DuplicateId);
    REFLECT_PROPERTY(Struct, NodePosition);
    REFLECT_PROPERTY(Struct, bHasInputEvents);
    REFLECT_PROPERTY(Struct, Guid);
    REFLECT_PROPERTY(Struct, OwnerGuid);
    REFLECT_PROPERTY(Struct, PathGuid);
    REFLECT_PROPERTY(Struct, NodeName);
    REFLECT_PROPERTY(Struct, TemplateName);
    REFLECT_PROPERTY(Struct, StackTemplateNames);
    REFLECT_PROPERTY(Struct, StackNodeInstances, CPF_Transient);
    REFLECT_PROPERTY(Struct, NodeStackClasses);
    REFLECT_PROPERTY(Struct, OwningInstance);
    REFLECT_PROPERTY(Struct, NodeInstance, CPF_Transient);
    REFLECT_PROPERTY(Struct, TemplateVariableGraphProperties);
    REFLECT_PROPERTY(Struct, NodeInstanceClass);
}

void FSMNode_Base::Initialize(UObject* Instance)
{
    OwningInstance = Cast<USMInstance>(Instance);
    if (OwningInstance && !NodeInstance)
    {
        CreateNodeInstance();
    }
}

FSMNode_FunctionHandlers* FSMNode_Base::SelectFunctionHandlers(FSMExposedNodeFunctions& /*Functions*/) const
{
    return nullptr;
}

void FSMNode_Base::InitializeFunctionHandlers()
{
    FunctionHandlers = nullptr;
    if (OwningInstance)
    {
        if (FSMExposedNodeFunctions* Functions = OwningInstance->NodeExposedFunctions.Find(Guid))
        {
            FunctionHandlers = SelectFunctionHandlers(*Functions);
        }
    }
    bHandlersInitialized = true;
}

UClass* FSMNode_Base::GetDefaultNodeInstanceClass() const
{
    return USMNodeInstance::StaticClass();
}

UClass* FSMNode_Base::ResolveNodeInstanceClass()
{
    UClass* DefaultClass = GetDefaultNodeInstanceClass();
    UClass* Current = NodeInstanceClass.Get();
    if (!Current || !Current->IsChildOf(DefaultClass))
    {
        NodeInstanceClass = DefaultClass;
    }
    return NodeInstanceClass.Get();
}

USMNodeInstance* FSMNode_Base::MakeNodeInstanceObject(UClass* Class, UObject* Template)
{
    if (!Class || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        return nullptr;
    }
    UObject* Archetype = Template && Template->IsA(Class) ? Template : nullptr;
    USMNodeInstance* Made =
        NewObject<USMNodeInstance>(OwningInstance, Class, NAME_None, RF_NoFlags, Archetype);
    if (Made)
    {
        Made->SetOwningNode(this);
    }
    return Made;
}

USMNodeInstance* FSMNode_Base::CreateNodeInstance()
{
    GraphProperties.Empty();
    UClass* Class = ResolveNodeInstanceClass();
    if (!OwningInstance || !CanHaveNodeInstance())
    {
        return nullptr;
    }
    UObject* Template = FSMUtils::FindTemplate(OwningInstance->GetClass(), TemplateName);
    const bool bDefaultClass = Class == GetDefaultNodeInstanceClass();
    if (bDefaultClass && !GetDefault<USMRuntimeSettings>()->bPreloadDefaultNodes &&
        StackTemplateNames.IsEmpty() && !bHasInputEvents)
    {
        return nullptr;
    }
    const USMNodeInstance* Archetype =
        Cast<USMNodeInstance>(Template && Template->IsA(Class) ? Template : Class->GetDefaultObject());
    if (!IsInGameThread() && Archetype && !Archetype->bIsThreadSafe)
    {
        OwningInstance->GetPrimaryReferenceOwner()->DeferNodeInstanceCreation(this);
        return nullptr;
    }
    NodeInstance = MakeNodeInstanceObject(Class, Template);
    StackNodeInstances.Empty();
    for (const FName& StackName : StackTemplateNames)
    {
        UObject* StackTemplate = FSMUtils::FindTemplate(OwningInstance->GetClass(), StackName);
        if (!StackTemplate)
        {
            continue;
        }
        if (USMNodeInstance* StackInstance = MakeNodeInstanceObject(StackTemplate->GetClass(), StackTemplate))
        {
            StackNodeInstances.Add(StackInstance);
        }
    }
    return NodeInstance;
}

USMNodeInstance* FSMNode_Base::GetOrCreateNodeInstance()
{
    if (NodeInstance || !CanHaveNodeInstance() || !bHandlersInitialized || !OwningInstance)
    {
        return NodeInstance;
    }
    NodeInstance = MakeNodeInstanceObject(ResolveNodeInstanceClass(), nullptr);
    if (NodeInstance && bIsNodeInitialized)
    {
        NodeInstance->NativeInitialize();
    }
    return NodeInstance;
}
