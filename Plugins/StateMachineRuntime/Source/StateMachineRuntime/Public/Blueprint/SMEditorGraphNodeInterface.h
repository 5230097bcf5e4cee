// The editor node of a node instance, as a node class's construction script reaches it in the
// editor: its name, its graph-property nodes and, for states, the state side.
//
// Rules a caller must know:
// - Nothing in the running game implements it, and USMNodeInstance::GetOwningEditorGraphNode
//   answers none at run time. The operations are reflected so that content that calls them
//   loads; the native defaults answer none, empty arrays, an empty name and false.
#pragma once

#include "Blueprint/SMEditorGraphNode_StateBaseInterface.h"
#include "Blueprint/SMEditorGraphPropertyNodeInterface.h"
#include "Containers/Array.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"

class USMNodeInstance;

class STATEMACHINERUNTIME_API USMEditorGraphNodeInterface : public UInterface
{
    DECLARE_CLASS(USMEditorGraphNodeInterface, UInterface)
};

class STATEMACHINERUNTIME_API ISMEditorGraphNodeInterface
{
    DECLARE_INTERFACE(ISMEditorGraphNodeInterface, USMEditorGraphNodeInterface)

public:
    using FPropertyNode = TScriptInterface<ISMEditorGraphPropertyNodeInterface>;

    virtual TScriptInterface<ISMEditorGraphNode_StateBaseInterface> AsStateBaseInterface() const;
    virtual TArray<FPropertyNode> GetAllEditorGraphProperties(USMNodeInstance* NodeInstance) const;
    virtual FPropertyNode GetEditorGraphProperty(FName PropertyName, USMNodeInstance* NodeInstance,
                                                 int32 ArrayIndex) const;
    virtual TArray<FPropertyNode>
    GetEditorGraphPropertyAsArray(FName PropertyName, USMNodeInstance* NodeInstance, int32 ArrayIndex) const;
    virtual FString GetNodeName() const;
    virtual void ResetNodeName();
    // Renames the node; false and a reason in OutErrorMessage when the name is refused.
    virtual bool SetNodeName(const FString& NewName, FText& OutErrorMessage);
};
