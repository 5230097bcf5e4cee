#include "Instance/SMStateInstance.h"

#include "Nodes/SMNode_Base.h"
#include "SMReflectionHelpers.h"

IMPLEMENT_CLASS(USMStateInstance, "/Script/StateMachineRuntime", CLASS_ThreadSafe)
{
    const EFunctionFlags Event = FUNC_Event | FUNC_BlueprintEvent;
    REFLECT_FUNCTION(Class, OnStateInitialized, {}, Event);
    REFLECT_FUNCTION(Class, OnStateShutdown, {}, Event);
    REFLECT_FUNCTION(Class, GetStackOwnerInstance, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetStateStackCount, {}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetStateInStack, {TEXT("Index")}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetStateIndexInStack, {TEXT("StateInstance")}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetAllStateStackInstances, {TEXT("StateStackInstances")}, FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetAllStatesInStackOfClass,
                     {TEXT("StateClass"), TEXT("StateStackInstances"), TEXT("bIncludeChildren")},
                     FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetStateInStackByClass, {TEXT("StateClass"), TEXT("bIncludeChildren")},
                     FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, AddStateToStack, {TEXT("StateClass"), TEXT("StackIndex")},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveStateFromStack, {TEXT("StackIndex")}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearStateStack, {}, FUNC_BlueprintCallable);
}

void USMStateInstance::OnStateInitialized()
{
    if (DispatchScriptEvent(this, TEXT("OnStateInitialized")))
    {
        return;
    }
    OnStateInitialized_Implementation();
}

void USMStateInstance::OnStateShutdown()
{
    if (DispatchScriptEvent(this, TEXT("OnStateShutdown")))
    {
        return;
    }
    OnStateShutdown_Implementation();
}

// ---- The state stack --------------------------------------------------------------------------

namespace
{
bool StackEntryMatches(const UObject* Entry, const UClass* StateClass, bool bIncludeChildren)
{
    if (!Entry || !StateClass || !StateClass->IsChildOf(USMStateInstance::StaticClass()))
    {
        return false;
    }
    return bIncludeChildren ? Entry->GetClass()->IsChildOf(StateClass) : Entry->GetClass() == StateClass;
}
} // namespace

USMStateInstance_Base* USMStateInstance::GetStackOwnerInstance() const
{
    return OwningNode ? Cast<USMStateInstance_Base>(OwningNode->GetNodeInstance()) : nullptr;
}

int32 USMStateInstance::GetStateStackCount() const
{
    return OwningNode ? OwningNode->StackNodeInstances.Num() : 0;
}

USMStateInstance_Base* USMStateInstance::GetStateInStack(int32 Index) const
{
    if (!OwningNode || !OwningNode->StackNodeInstances.IsValidIndex(Index))
    {
        return nullptr;
    }
    return Cast<USMStateInstance_Base>(OwningNode->StackNodeInstances[Index]);
}

int32 USMStateInstance::GetStateIndexInStack(USMStateInstance_Base* StateInstance) const
{
    return OwningNode && StateInstance ? OwningNode->StackNodeInstances.Find(StateInstance) : INDEX_NONE;
}

void USMStateInstance::GetAllStateStackInstances(TArray<USMStateInstance_Base*>& StateStackInstances) const
{
    StateStackInstances.Empty();
    if (!OwningNode)
    {
        return;
    }
    for (USMNodeInstance* Entry : OwningNode->StackNodeInstances)
    {
        if (USMStateInstance_Base* State = Cast<USMStateInstance_Base>(Entry))
        {
            StateStackInstances.Add(State);
        }
    }
}

void USMStateInstance::GetAllStatesInStackOfClass(UClass* StateClass,
                                                  TArray<USMStateInstance_Base*>& StateStackInstances,
                                                  bool bIncludeChildren) const
{
    StateStackInstances.Empty();
    if (!OwningNode)
    {
        return;
    }
    for (USMNodeInstance* Entry : OwningNode->StackNodeInstances)
    {
        if (StackEntryMatches(Entry, StateClass, bIncludeChildren))
        {
            StateStackInstances.Add(Cast<USMStateInstance_Base>(Entry));
        }
    }
}

USMStateInstance_Base* USMStateInstance::GetStateInStackByClass(UClass* StateClass,
                                                                bool bIncludeChildren) const
{
    if (!OwningNode)
    {
        return nullptr;
    }
    for (USMNodeInstance* Entry : OwningNode->StackNodeInstances)
    {
        if (StackEntryMatches(Entry, StateClass, bIncludeChildren))
        {
            return Cast<USMStateInstance_Base>(Entry);
        }
    }
    return nullptr;
}

USMStateInstance* USMStateInstance::AddStateToStack(UClass* /*StateClass*/, int32 /*StackIndex*/)
{
    return nullptr;
}
