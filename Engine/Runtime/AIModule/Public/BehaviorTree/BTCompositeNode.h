// UBTCompositeNode: a node with ordered children (composites or tasks), each with its own
// decorators, and services that run while the composite is active. Subclasses choose which
// child runs next from the previous child and its result.
#pragma once

#include "BehaviorTree/BTNode.h"
#include "Containers/Array.h"

class UBTDecorator;
class UBTService;
class UBTTaskNode;

struct AIMODULE_API FBTCompositeChild
{
    DECLARE_STRUCT(FBTCompositeChild)

    UBTCompositeNode* ChildComposite = nullptr;
    UBTTaskNode* ChildTask = nullptr;
    TArray<UBTDecorator*> Decorators;
};

class AIMODULE_API UBTCompositeNode : public UBTNode
{
    DECLARE_CLASS(UBTCompositeNode, UBTNode)
public:
    TArray<FBTCompositeChild> Children;
    TArray<UBTService*> Services;

    // The next child to run after PrevChild ended with LastResult (PrevChild is
    // BTSpecialChild::NotInitialized when the composite starts), or BTSpecialChild::ReturnToParent.
    virtual int32 GetNextChildHandler(FBehaviorTreeSearchData& SearchData, int32 PrevChild,
                                      EBTNodeResult::Type LastResult) const;
    // Whether decorators of this composite's children may abort lower-priority siblings.
    virtual bool CanAbortLowerPriority() const { return true; }
    virtual bool CanAbortSelf() const { return true; }

    int32 GetChildrenNum() const { return Children.Num(); }
    UBTNode* GetChildNode(int32 Index) const;
    int32 GetChildIndex(const UBTNode& ChildNode) const;
    // The execution index of the child's first node (its first decorator, or the child itself).
    uint16 GetChildExecutionIndex(int32 Index) const;
    // One past the execution index of this composite's last descendant.
    uint16 GetLastExecutionIndex() const { return LastExecutionIndex; }
    void SetLastExecutionIndex(uint16 Index) { LastExecutionIndex = Index; }

private:
    uint16 LastExecutionIndex = 0;
};
