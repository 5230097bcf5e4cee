// Runs its children in order until one succeeds; succeeds with it, fails when all fail.
#pragma once

#include "BehaviorTree/BTCompositeNode.h"

class AIMODULE_API UBTComposite_Selector : public UBTCompositeNode
{
    DECLARE_CLASS(UBTComposite_Selector, UBTCompositeNode)
public:
    int32 GetNextChildHandler(FBehaviorTreeSearchData& SearchData, int32 PrevChild,
                              EBTNodeResult::Type LastResult) const override;
};
