/*
 * Gives a state instance its script events and its view of the stack of instances on the same
 * node. The events go to script first and fall back to the native implementation. The stack
 * queries hold no state of their own: each reads OwningNode at the time of the call, most of them
 * through the SMNodeStack helpers, so results follow the node's current stack and a missing node
 * gives zero, null, INDEX_NONE or an emptied array.
 */
#include "Instance/SMStateInstance.h"

#include "Instance/SMNodeStack.h"
#include "Nodes/SMNode_Base.h"
#include "SMReflectionHelpers.h"

// Parameter names are plain text listed in signature order, so the compiler does not catch a
// rename or reorder that is made in the method alone.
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

// A true result from DispatchScriptEvent means script took the event, and the native body is then
// skipped.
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

USMStateInstance_Base* USMStateInstance::GetStackOwnerInstance() const
{
    // Asks the node for its own instance rather than a stack entry, so a stacked instance gets the
    // main instance it is stacked on.
    return OwningNode ? Cast<USMStateInstance_Base>(OwningNode->GetNodeInstance()) : nullptr;
}

int32 USMStateInstance::GetStateStackCount() const
{
    return SMNodeStack::Count(OwningNode);
}

USMStateInstance_Base* USMStateInstance::GetStateInStack(int32 Index) const
{
    return SMNodeStack::At<USMStateInstance_Base>(OwningNode, Index);
}

int32 USMStateInstance::GetStateIndexInStack(USMStateInstance_Base* StateInstance) const
{
    return SMNodeStack::IndexOf(OwningNode, StateInstance);
}

void USMStateInstance::GetAllStateStackInstances(TArray<USMStateInstance_Base*>& StateStackInstances) const
{
    // Without a filter the USMStateInstance argument is not tested; the array's element type alone
    // decides which entries are kept.
    SMNodeStack::Collect<USMStateInstance>(OwningNode, StateStackInstances);
}

void USMStateInstance::GetAllStatesInStackOfClass(UClass* StateClass,
                                                  TArray<USMStateInstance_Base*>& StateStackInstances,
                                                  bool bIncludeChildren) const
{
    // Collect treats a null filter as no filter and would return the whole stack. The check turns
    // a null StateClass into an empty result instead, which is why the array is emptied here
    // first.
    StateStackInstances.Empty();
    if (StateClass)
    {
        SMNodeStack::Collect<USMStateInstance>(OwningNode, StateStackInstances, StateClass, bIncludeChildren);
    }
}

USMStateInstance_Base* USMStateInstance::GetStateInStackByClass(UClass* StateClass,
                                                                bool bIncludeChildren) const
{
    // The lowest stack index wins when several entries match. A null StateClass needs no check
    // here because Matches refuses it.
    return SMNodeStack::FirstOfClass<USMStateInstance, USMStateInstance_Base>(OwningNode, StateClass,
                                                                              bIncludeChildren);
}

USMStateInstance* USMStateInstance::AddStateToStack(UClass* /*StateClass*/, int32 /*StackIndex*/)
{
    return nullptr;
}
