#include "Nodes/SMNode_Base.h"

#include "HAL/ThreadingBase.h"
#include "Instance/SMInstance.h"
#include "Instance/SMNodeInstance.h"
#include "SMReflectionHelpers.h"
#include "SMRuntimeSettings.h"
#include "SMUtils.h"

IMPLEMENT_STRUCT(FSMNode_Base, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("TimeInState"), &FSMNode_Base::TimeInState);
    Struct.Property(TEXT("bIsInEndState"), &FSMNode_Base::bIsInEndState);
    Struct.Property(TEXT("bHasUpdated"), &FSMNode_Base::bHasUpdated);
    Struct.Property(TEXT("DuplicateId"), &FSMNode_Base::DuplicateId);
    Struct.Property(TEXT("NodePosition"), &FSMNode_Base::NodePosition);
    Struct.Property(TEXT("bHasInputEvents"), &FSMNode_Base::bHasInputEvents);
    Struct.Property(TEXT("Guid"), &FSMNode_Base::Guid);
    Struct.Property(TEXT("OwnerGuid"), &FSMNode_Base::OwnerGuid);
    Struct.Property(TEXT("PathGuid"), &FSMNode_Base::PathGuid);
    Struct.Property(TEXT("NodeName"), &FSMNode_Base::NodeName);
    Struct.Property(TEXT("TemplateName"), &FSMNode_Base::TemplateName);
    Struct.Property(TEXT("StackTemplateNames"), &FSMNode_Base::StackTemplateNames);
    Struct.Property(TEXT("StackNodeInstances"), &FSMNode_Base::StackNodeInstances, CPF_Transient);
    Struct.Property(TEXT("NodeStackClasses"), &FSMNode_Base::NodeStackClasses);
    Struct.Property(TEXT("OwningInstance"), &FSMNode_Base::OwningInstance);
    Struct.Property(TEXT("NodeInstance"), &FSMNode_Base::NodeInstance, CPF_Transient);
    Struct.Property(TEXT("TemplateVariableGraphProperties"), &FSMNode_Base::TemplateVariableGraphProperties);
    Struct.Property(TEXT("NodeInstanceClass"), &FSMNode_Base::NodeInstanceClass);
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
