// USMStateInstance: the node instance of a plain state. Further state instances may be stacked on
// the same node (the node's StackNodeInstances); they run after the main one.
#pragma once

#include "Instance/SMStateInstance_Base.h"

class STATEMACHINERUNTIME_API USMStateInstance : public USMStateInstance_Base
{
    DECLARE_CLASS(USMStateInstance, USMStateInstance_Base)

public:
    void OnStateInitialized();
    void OnStateShutdown();

    // ---- The state stack (fixed once the machine is initialised) ---------------------------
    // The main node instance of the node (this one when it is the main one).
    USMStateInstance_Base* GetStackOwnerInstance() const;
    int32 GetStateStackCount() const;
    USMStateInstance_Base* GetStateInStack(int32 Index) const;
    // -1 when absent (the main instance is no stack entry).
    int32 GetStateIndexInStack(USMStateInstance_Base* StateInstance) const;
    void GetAllStateStackInstances(TArray<USMStateInstance_Base*>& StateStackInstances) const;
    // Entries of exactly StateClass, or with bIncludeChildren of it or a subclass; a class that
    // is no state class matches nothing.
    void GetAllStatesInStackOfClass(UClass* StateClass, TArray<USMStateInstance_Base*>& StateStackInstances,
                                    bool bIncludeChildren = false) const;
    USMStateInstance_Base* GetStateInStackByClass(UClass* StateClass, bool bIncludeChildren = false) const;
    // The stack does not change at run time: these do nothing (AddStateToStack answers null).
    USMStateInstance* AddStateToStack(UClass* StateClass, int32 StackIndex = -1);
    void RemoveStateFromStack(int32 /*StackIndex*/) {}
    void ClearStateStack() {}

protected:
    virtual void OnStateInitialized_Implementation() {}
    virtual void OnStateShutdown_Implementation() {}
};
