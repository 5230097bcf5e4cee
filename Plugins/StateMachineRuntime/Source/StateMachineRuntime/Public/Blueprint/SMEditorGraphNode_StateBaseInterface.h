// The editor node of a state, as a state class's construction script reaches it in the editor:
// the tags through which an Any State node picks the states it leads to.
//
// Rules a caller must know:
// - Nothing in the running game implements it; the operations are reflected so that content
//   that calls them loads, and the native defaults answer an empty container and change nothing.
#pragma once

#include "GameplayTagContainer.h"
#include "UObject/Interface.h"

class STATEMACHINERUNTIME_API USMEditorGraphNode_StateBaseInterface : public UInterface
{
    DECLARE_CLASS(USMEditorGraphNode_StateBaseInterface, UInterface)
};

class STATEMACHINERUNTIME_API ISMEditorGraphNode_StateBaseInterface
{
    DECLARE_INTERFACE(ISMEditorGraphNode_StateBaseInterface, USMEditorGraphNode_StateBaseInterface)

public:
    virtual FGameplayTagContainer GetAnyStateTags() const;
    virtual void SetAnyStateTags(const FGameplayTagContainer& InAnyStateTags);
};
