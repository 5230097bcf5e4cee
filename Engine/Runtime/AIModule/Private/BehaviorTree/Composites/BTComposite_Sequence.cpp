/*
 * Runs children in order until one doesn't succeed. With three children, success of child 0 leads
 * to 1, while success of child 2 or any other result returns to the parent.
 */
#include "BehaviorTree/Composites/BTComposite_Sequence.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTComposite_Sequence, "/Script/AIModule") {}

int32 UBTComposite_Sequence::GetNextChildHandler(FBehaviorTreeSearchData&, int32 PrevChild,
                                                 EBTNodeResult::Type LastResult) const
{
    if (PrevChild == BTSpecialChild::NotInitialized)
    {
        return Children.IsEmpty() ? BTSpecialChild::ReturnToParent : 0;
    }
    if (LastResult == EBTNodeResult::Succeeded && PrevChild + 1 < Children.Num())
    {
        return PrevChild + 1;
    }
    return BTSpecialChild::ReturnToParent;
}
