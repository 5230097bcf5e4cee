/*
 * Evaluates a decorator's condition and forwards its activation, deactivation and processed
 * events. Each wrapper resolves the node instance for the component first, and the event wrappers
 * also need their notify flag. The rest builds the text that describes the decorator.
 */
#include "BehaviorTree/BTDecorator.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTDecorator, "/Script/AIModule", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, bInverseCondition);
    REFLECT_PROPERTY(Class, FlowAbortMode);
    REFLECT_PROPERTY(Class, bNotifyActivation);
    REFLECT_PROPERTY(Class, bNotifyDeactivation);
    REFLECT_PROPERTY(Class, bNotifyProcessed);
    REFLECT_PROPERTY(Class, bShowInverseConditionDesc);
}

bool UBTDecorator::CalculateRawConditionValue(UBehaviorTreeComponent&, uint8*) const
{
    return true;
}
void UBTDecorator::OnNodeActivation(FBehaviorTreeSearchData&) {}
void UBTDecorator::OnNodeDeactivation(FBehaviorTreeSearchData&, EBTNodeResult::Type) {}
void UBTDecorator::OnNodeProcessed(FBehaviorTreeSearchData&, EBTNodeResult::Type&) {}

// Inversion is a comparison: raw true with inversion off passes, raw true with inversion on fails,
// raw false with inversion on passes. Without a node instance the answer is false whatever the
// inversion.
bool UBTDecorator::WrappedCanExecute(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    const auto* Node = static_cast<const UBTDecorator*>(GetNodeInstance(OwnerComp, NodeMemory));
    return Node && Node->CalculateRawConditionValue(OwnerComp, NodeMemory) != IsInversed();
}

void UBTDecorator::WrappedOnNodeActivation(FBehaviorTreeSearchData& SearchData) const
{
    if (bNotifyActivation)
    {
        if (auto* Node = static_cast<UBTDecorator*>(GetNodeInstance(SearchData)))
        {
            Node->OnNodeActivation(SearchData);
        }
    }
}

void UBTDecorator::WrappedOnNodeDeactivation(FBehaviorTreeSearchData& SearchData,
                                             EBTNodeResult::Type NodeResult) const
{
    if (bNotifyDeactivation)
    {
        if (auto* Node = static_cast<UBTDecorator*>(GetNodeInstance(SearchData)))
        {
            Node->OnNodeDeactivation(SearchData, NodeResult);
        }
    }
}

// NodeResult is passed by reference, so OnNodeProcessed can replace the result that the decorators
// after it and the parent composite see.
void UBTDecorator::WrappedOnNodeProcessed(FBehaviorTreeSearchData& SearchData,
                                          EBTNodeResult::Type& NodeResult) const
{
    if (bNotifyProcessed)
    {
        if (auto* Node = static_cast<UBTDecorator*>(GetNodeInstance(SearchData)))
        {
            Node->OnNodeProcessed(SearchData, NodeResult);
        }
    }
}

// Joins the abort mode and the inversion mark, for example "( aborts ..., inversed )" and a line
// break. With neither part the prefix is empty, so no bare brackets appear.
FString UBTDecorator::GetStaticDescriptionPrefix() const
{
    FString FlowAbortDesc;
    if (FlowAbortMode != EBTFlowAbortMode::None)
    {
        FlowAbortDesc = FString::Printf(TEXT("aborts %s"),
                                        *UBehaviorTreeTypes::DescribeFlowAbortMode(FlowAbortMode).ToLower());
    }
    // An inverted condition is mentioned only when bShowInverseConditionDesc allows it.
    const FString InversedDesc =
        (bShowInverseConditionDesc && IsInversed()) ? FString(TEXT("inversed")) : FString();
    if (FlowAbortDesc.IsEmpty() && InversedDesc.IsEmpty())
    {
        return FString();
    }
    // The comma is needed only between two parts.
    const TCHAR* Separator = (!FlowAbortDesc.IsEmpty() && !InversedDesc.IsEmpty()) ? TEXT(", ") : TEXT("");
    return FString::Printf(TEXT("( %s%s%s )\n"), *FlowAbortDesc, Separator, *InversedDesc);
}

FString UBTDecorator::GetStaticDescription() const
{
    return GetStaticDescriptionPrefix() + GetNodeName();
}
