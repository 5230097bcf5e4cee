#include "Nodes/SMNode_Base.h"

#include "HAL/ThreadingBase.h"
#include "Instance/SMGraphPropertyCache.h"
#include "Instance/SMInstance.h"
#include "Instance/SMNodeInstance.h"
#include "Instance/SMStateInstance_Base.h"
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
    NotificationRecordFilled.bValue = false;
    OwningInstance = Cast<USMInstance>(Instance);
    if (OwningInstance && !NodeInstance)
    {
        CreateNodeInstance();
    }
}

FDateTime FSMNode_Base::GetStampTime() const
{
    return OwningInstance ? OwningInstance->GetNodeStampTime() : FDateTime::UtcNow();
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
    ResolveFunctionHandlers();
    bHandlersInitialized = true;
}

void FSMNode_Base::ResolveFunctionHandlers()
{
    if (!OwningInstance)
    {
        return;
    }
    TArray<TArray<FSMExposedFunctionHandler>*> Lists;
    if (FunctionHandlers)
    {
        FunctionHandlers->GetAllHandlerLists(Lists);
    }
    // Graph-property evaluators run on the owning instance.
    if (FSMExposedNodeFunctions* Functions = OwningInstance->NodeExposedFunctions.Find(Guid))
    {
        for (TPair<FGuid, FSMExposedFunctionContainer>& Pair : Functions->GraphPropertyFunctionHandlers)
        {
            Lists.Add(&Pair.Value.ExposedFunctionHandlers);
        }
    }
    const UClass* InstanceClass = OwningInstance->GetClass();
    // A node-instance handler resolves only against a node instance that exists now.
    const UClass* NodeClass = NodeInstance ? NodeInstance->GetClass() : nullptr;
    for (TArray<FSMExposedFunctionHandler>* List : Lists)
    {
        for (FSMExposedFunctionHandler& Handler : *List)
        {
            const UClass* Owner = nullptr;
            switch (Handler.ExecutionType)
            {
            case ESMExposedFunctionExecutionType::SM_Graph:
                Owner = InstanceClass;
                break;
            case ESMExposedFunctionExecutionType::SM_NodeInstance:
                Owner = NodeClass;
                break;
            default:
                break;
            }
            if (!Handler.Function && Owner && !Handler.BoundFunction.IsNone())
            {
                Handler.Function = Owner->FindFunctionByName(Handler.BoundFunction);
            }
        }
    }
}

void FSMNode_Base::ExecuteHandlers(TArray<FSMExposedFunctionHandler>& Handlers, void* Params)
{
    if (Handlers.IsEmpty())
    {
        return;
    }
    USMNodeInstance* Target = nullptr;
    for (const FSMExposedFunctionHandler& Handler : Handlers)
    {
        if (Handler.ExecutionType == ESMExposedFunctionExecutionType::SM_NodeInstance)
        {
            Target = GetOrCreateNodeInstance();
            break;
        }
    }
    FSMUtils::ExecuteHandlerList(OwningInstance, Target, Handlers, Params);
}

void FSMNode_Base::ExecuteInitializeNodes()
{
    if (bIsNodeInitialized)
    {
        return;
    }
    if (FunctionHandlers)
    {
        ExecuteHandlers(FunctionHandlers->NodeInitializedGraphEvaluators);
    }
    bIsNodeInitialized = true;
}

void FSMNode_Base::ExecuteShutdownNodes()
{
    if (FunctionHandlers)
    {
        ExecuteHandlers(FunctionHandlers->NodeShutdownGraphEvaluators);
    }
    bIsNodeInitialized = false;
}

void FSMNode_Base::OnStartedByInstance(USMInstance* Instance)
{
    if (Instance == OwningInstance && FunctionHandlers)
    {
        ExecuteHandlers(FunctionHandlers->OnRootStateMachineStartedGraphEvaluator);
    }
}

void FSMNode_Base::OnStoppedByInstance(USMInstance* Instance)
{
    if (Instance == OwningInstance && FunctionHandlers)
    {
        ExecuteHandlers(FunctionHandlers->OnRootStateMachineStoppedGraphEvaluator);
    }
}

// ---- Node variables and graph properties -----------------------------------------------------

void FSMNode_Base::TryResetVariables()
{
    if (NodeInstance && NodeInstance->bResetVariablesOnInitialize)
    {
        NodeInstance->ResetVariables();
    }
    for (USMNodeInstance* Stack : StackNodeInstances)
    {
        if (Stack && Stack->bResetVariablesOnInitialize)
        {
            Stack->ResetVariables();
        }
    }
}

bool FSMNode_Base::TryExecuteGraphProperties(uint32 Event)
{
    USMStateInstance_Base* StateInstance = Cast<USMStateInstance_Base>(NodeInstance);
    if (!StateInstance || !StateInstance->AllowsGraphEvaluationEvent(Event))
    {
        return false;
    }
    ExecuteGraphProperties(StateInstance, &StateInstance->TemplateGuid);
    return true;
}

void FSMNode_Base::ExecuteGraphProperties(USMNodeInstance* ForInstance, const FGuid* ForTemplateGuid)
{
    if (!OwningInstance || !ForTemplateGuid)
    {
        return;
    }
    FSMGraphPropertyTemplateOwner* Owner = TemplateVariableGraphProperties.Find(*ForTemplateGuid);
    FSMExposedNodeFunctions* Functions = OwningInstance->NodeExposedFunctions.Find(Guid);
    if (!Owner || !Functions)
    {
        return;
    }
    const bool bEvalDefaults = !ForInstance || ForInstance->bEvalDefaultProperties;
    for (FSMGraphProperty_Base_Runtime& Property : Owner->VariableGraphProperties)
    {
        if (Property.bIsDefaultValueOnly && !bEvalDefaults)
        {
            continue;
        }
        Property.Execute();
        const FGuid& Key = Property.OwnerGuid.IsValid() &&
                                   Functions->GraphPropertyFunctionHandlers.Contains(Property.OwnerGuid)
                               ? Property.OwnerGuid
                               : Property.Guid;
        if (FSMExposedFunctionContainer* Container = Functions->GraphPropertyFunctionHandlers.Find(Key))
        {
            FSMUtils::ExecuteHandlerList(OwningInstance, nullptr, Container->ExposedFunctionHandlers,
                                         nullptr);
        }
    }
}

void FSMNode_Base::RunConstructionScripts()
{
    const auto Run = [](USMNodeInstance* Instance)
    {
        const USMNodeInstance* Defaults =
            Instance ? Cast<USMNodeInstance>(Instance->GetClass()->GetDefaultObject()) : nullptr;
        if (Defaults && Defaults->bHasGameConstructionScripts)
        {
            Instance->ConstructionScript();
        }
    };
    Run(NodeInstance);
    for (USMNodeInstance* Stack : StackNodeInstances)
    {
        Run(Stack);
    }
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
        LinkGraphProperties(*Made);
    }
    return Made;
}

void FSMNode_Base::LinkGraphProperties(USMNodeInstance& Instance)
{
    const TSharedPtr<FSMGraphPropertyCache, ESPMode::ThreadSafe> Cache =
        OwningInstance->GetOrBuildGraphPropertyCache();
    TArray<FSMGraphProperty_Base_Runtime*> Properties;
    FSMUtils::CollectGraphProperties(Instance.GetClass(), &Instance, Properties, Cache.Get());
    for (FSMGraphProperty_Base_Runtime* Property : Properties)
    {
        Property->SetLinkedProperty(Cache->FindInstanceProperty(Property->GetOwnerGuid()));
        GraphProperties.Add(Property);
    }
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
    // Off the game thread a default object may not exist yet: the settings then count as not
    // preloading, and a class without its default object waits for the game thread.
    const USMRuntimeSettings* Settings = GetDefault<USMRuntimeSettings>();
    const bool bPreloadDefaultNodes = Settings && Settings->bPreloadDefaultNodes;
    if (bDefaultClass && !bPreloadDefaultNodes && StackTemplateNames.IsEmpty() && !bHasInputEvents)
    {
        return nullptr;
    }
    const USMNodeInstance* Archetype =
        Cast<USMNodeInstance>(Template && Template->IsA(Class) ? Template : Class->GetDefaultObject());
    if (!IsInGameThread() && (!Archetype || !Archetype->bIsThreadSafe))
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
