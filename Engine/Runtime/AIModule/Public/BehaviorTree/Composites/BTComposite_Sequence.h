// Runs its children in order until one fails; fails with it, succeeds when all succeed.
// Its children's decorators cannot abort lower-priority siblings (that would break the order).
#pragma once

#include "BehaviorTree/BTCompositeNode.h"

class AIMODULE_API UBTComposite_Sequence : public UBTCompositeNode
{
    DECLARE_CLASS(UBTComposite_Sequence, UBTCompositeNode)
public:
    int32 GetNextChildHandler(FBehaviorTreeSearchData& SearchData, int32 PrevChild,
                              EBTNodeResult::Type LastResult) const override;
    bool CanAbortLowerPriority() const override { return false; }
};
