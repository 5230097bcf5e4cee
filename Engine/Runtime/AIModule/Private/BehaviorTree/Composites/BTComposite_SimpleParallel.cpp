#include "BehaviorTree/Composites/BTComposite_SimpleParallel.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EBTParallelModeType, "/Script/AIModule")
{
    Enum.Value(EBTParallelMode::AbortBackground, "AbortBackground");
    Enum.Value(EBTParallelMode::WaitForBackground, "WaitForBackground");
}

IMPLEMENT_CLASS(UBTComposite_SimpleParallel, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, FinishMode);
}

int32 UBTComposite_SimpleParallel::GetNextChildHandler(FBehaviorTreeSearchData&, int32 PrevChild,
                                                       EBTNodeResult::Type LastResult) const
{
    // The behaviour-tree component drives the two lanes; this answers the plain order: the main
    // task first, then (while it runs) the background branch.
    if (PrevChild == BTSpecialChild::NotInitialized)
    {
        return Children.IsEmpty() ? BTSpecialChild::ReturnToParent : MainChild;
    }
    if (PrevChild == MainChild && LastResult == EBTNodeResult::InProgress && Children.Num() > BackgroundChild)
    {
        return BackgroundChild;
    }
    return BTSpecialChild::ReturnToParent;
}
