// UBTDecorator: a condition on a branch of a composite. The branch runs only while every one of
// its decorators lets it; a decorator with a flow-abort mode also watches its condition and asks
// the tree to re-plan when it changes (RequestExecution).
//
// Rules a caller must know:
// - The condition is CalculateRawConditionValue with the inverse flag applied afterwards.
// - A decorator takes part in the tree's relevant nodes only when its flow-abort mode lets it
//   observe: Self and Both while its branch runs, LowerPriority and Both while a lower-priority
//   branch of the same composite runs; a decorator with mode None is never relevant or ticked.
// - Activation / deactivation / processed notifications (flags bNotifyActivation,
//   bNotifyDeactivation, bNotifyProcessed) come when its branch starts, ends (with the result;
//   Aborted when cut short) and finishes normally (the result may be changed there).
#pragma once

#include "BehaviorTree/BTAuxiliaryNode.h"

class AIMODULE_API UBTDecorator : public UBTAuxiliaryNode
{
    DECLARE_CLASS(UBTDecorator, UBTAuxiliaryNode)
public:
    bool WrappedCanExecute(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    void WrappedOnNodeActivation(FBehaviorTreeSearchData& SearchData) const;
    void WrappedOnNodeDeactivation(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult) const;
    void WrappedOnNodeProcessed(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type& NodeResult) const;

    bool IsInversed() const { return bInverseCondition; }
    void SetIsInversed(bool bShouldBeInversed) { bInverseCondition = bShouldBeInversed; }
    EBTFlowAbortMode::Type GetFlowAbortMode() const { return FlowAbortMode; }
    void SetFlowAbortMode(EBTFlowAbortMode::Type NewMode) { FlowAbortMode = NewMode; }

    // The description's prefix, "( aborts <mode>, inversed )\n" as far as either applies (the
    // mode's name in lower case; "inversed" only with bShowInverseConditionDesc), else empty.
    FString GetStaticDescriptionPrefix() const;
    // The prefix, then the node's name.
    FString GetStaticDescription() const override;

    bool bNotifyActivation = false;
    bool bNotifyDeactivation = false;
    bool bNotifyProcessed = false;
    bool bShowInverseConditionDesc = true;
    bool bAllowAbortNone = true;
    bool bAllowAbortLowerPri = true;
    bool bAllowAbortChildNodes = true;

protected:
    virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    virtual void OnNodeActivation(FBehaviorTreeSearchData& SearchData);
    virtual void OnNodeDeactivation(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type NodeResult);
    virtual void OnNodeProcessed(FBehaviorTreeSearchData& SearchData, EBTNodeResult::Type& NodeResult);

public:
    // Settings read through IsInversed / GetFlowAbortMode (public for reflection and builders).
    bool bInverseCondition = false;
    EBTFlowAbortMode::Type FlowAbortMode = EBTFlowAbortMode::None;
};
