// UBTAuxiliaryNode: the base of decorators and services, the nodes that sit beside the flow of
// the tree. While it is relevant (its branch is active, or it observes it) it can be told when
// it becomes and ceases to be relevant and be ticked.
//
// Rules a caller must know:
// - Notifications are sent only when their flag is on (bNotifyBecomeRelevant, bNotifyCeaseRelevant,
//   bNotifyTick).
// - With bTickIntervals a node is ticked only once the time set by SetNextTickTime has run out,
//   with the time gathered since its previous tick; a node that does not set a new time is
//   ticked on every tick from then on.
#pragma once

#include "BehaviorTree/BTNode.h"

struct AIMODULE_API FBTAuxiliaryMemory
{
    float NextTickRemainingTime = 0.0f;
    float AccumulatedDeltaTime = 0.0f;
};

class AIMODULE_API UBTAuxiliaryNode : public UBTNode
{
    DECLARE_CLASS(UBTAuxiliaryNode, UBTNode)
public:
    uint16 GetSpecialMemorySize() const override { return sizeof(FBTAuxiliaryMemory); }

    void WrappedOnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    void WrappedOnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    // Answers whether the node was ticked.
    bool WrappedTickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) const;

    void SetNextTickTime(uint8* NodeMemory, float RemainingTime) const;
    float GetNextTickRemainingTime(uint8* NodeMemory) const;

    // The child of the parent composite this node decorates (-1 for services of a composite).
    int32 GetChildIndex() const { return ChildIndex; }
    void InitializeParentLink(int32 InChildIndex) { ChildIndex = InChildIndex; }

    bool bNotifyBecomeRelevant = false;
    bool bNotifyCeaseRelevant = false;
    bool bNotifyTick = false;
    bool bTickIntervals = false;

protected:
    virtual void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    virtual void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds);

    static FBTAuxiliaryMemory* GetSpecialMemory(uint8* NodeMemory)
    {
        return reinterpret_cast<FBTAuxiliaryMemory*>(NodeMemory - sizeof(FBTAuxiliaryMemory));
    }

private:
    int32 ChildIndex = -1;
};
