// Queries over the stacked node instances of a node (StackNodeInstances), shared by the state and
// transition instances: entries are answered as TInstance (others are skipped), and a class
// filter matches exactly, or with bIncludeChildren the class and its subclasses; a filter that is
// no TStackClass matches nothing.
#pragma once

#include "Containers/Array.h"
#include "Instance/SMNodeInstance.h"
#include "Nodes/SMNode_Base.h"

namespace SMNodeStack
{
inline int32 Count(const FSMNode_Base* Node)
{
    return Node ? Node->StackNodeInstances.Num() : 0;
}

template <class TInstance> TInstance* At(const FSMNode_Base* Node, int32 Index)
{
    if (!Node || !Node->StackNodeInstances.IsValidIndex(Index))
    {
        return nullptr;
    }
    return Cast<TInstance>(Node->StackNodeInstances[Index]);
}

inline int32 IndexOf(const FSMNode_Base* Node, const USMNodeInstance* Entry)
{
    return Node && Entry ? Node->StackNodeInstances.Find(const_cast<USMNodeInstance*>(Entry)) : INDEX_NONE;
}

template <class TStackClass> bool Matches(const UObject* Entry, const UClass* Filter, bool bIncludeChildren)
{
    if (!Entry || !Filter || !Filter->IsChildOf(TStackClass::StaticClass()))
    {
        return false;
    }
    return bIncludeChildren ? Entry->GetClass()->IsChildOf(Filter) : Entry->GetClass() == Filter;
}

// Every entry that is a TInstance (and, with a filter, passes it), in stack order; Out is emptied.
template <class TStackClass, class TInstance>
void Collect(const FSMNode_Base* Node, TArray<TInstance*>& Out, const UClass* Filter = nullptr,
             bool bIncludeChildren = false)
{
    Out.Empty();
    if (!Node)
    {
        return;
    }
    for (USMNodeInstance* Entry : Node->StackNodeInstances)
    {
        TInstance* Typed = Cast<TInstance>(Entry);
        if (Typed && (!Filter || Matches<TStackClass>(Entry, Filter, bIncludeChildren)))
        {
            Out.Add(Typed);
        }
    }
}

template <class TStackClass, class TInstance>
TInstance* FirstOfClass(const FSMNode_Base* Node, const UClass* Filter, bool bIncludeChildren)
{
    if (!Node)
    {
        return nullptr;
    }
    for (USMNodeInstance* Entry : Node->StackNodeInstances)
    {
        if (Matches<TStackClass>(Entry, Filter, bIncludeChildren))
        {
            if (TInstance* Typed = Cast<TInstance>(Entry))
            {
                return Typed;
            }
        }
    }
    return nullptr;
}
} // namespace SMNodeStack
