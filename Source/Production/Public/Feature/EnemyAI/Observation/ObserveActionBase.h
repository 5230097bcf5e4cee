// UObserveActionBase: a node of the small trees an enemy's tree reads through the observe-target-
// actions decorator: composite conditions (evaluated on demand from the enemy's memories) and
// trigger events (latches set when a watched event happens), with the chance modifier that can gate
// a trigger.
//
// Rules a caller must know:
// - The decorator drives every node with the same calls in this order: StartObserving at its
//   instance's creation, BindObservedEvents / UnbindObservedEvents as its branch becomes and ceases
//   to be relevant, OnObserveActivated (and ResetTriggerCount first for the trigger) at each start
//   of its branch, ResetMemory at each end, StopObserving when the instance goes.
// - The observer is the enemy as the lower layers see it (a character); nodes that read the
//   memories find them on it. A pawn that is no character leaves the node without an observer:
//   composites are then false and triggers never fire.
// - Nodes hold per-enemy state (observer, bindings, latches): each enemy's decorator owns its own
//   copy of every node.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class AAIController;
class ACharacterBase;
class APawn;
class UBehaviorTreeComponent;

class PRODUCTION_API UObserveActionBase : public UObject
{
    DECLARE_CLASS(UObserveActionBase, UObject)
public:
    virtual void StartObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn);
    virtual void StopObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn);
    virtual void BindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                    APawn* Pawn);
    virtual void UnbindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                      APawn* Pawn);
    virtual void OnObserveActivated(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                    APawn* Pawn);
    virtual void ResetMemory(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn);
    virtual void ResetTriggerCount();
    virtual bool IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) const;
    virtual FString GetDescription() const;

    bool IsObserving() const { return bIsObserving; }
    ACharacterBase* GetObserverCharacter() const;

protected:
    bool bIsObserving = false;
    TWeakObjectPtr<ACharacterBase> ObserverCharacter;
};

class PRODUCTION_API UObserveActionCompositeBase : public UObserveActionBase
{
    DECLARE_CLASS(UObserveActionCompositeBase, UObserveActionBase)
};

class PRODUCTION_API UObserveActionTriggerBase : public UObserveActionBase
{
    DECLARE_CLASS(UObserveActionTriggerBase, UObserveActionBase)
};

// What may gate a trigger event: the event fires only when the modifier's condition holds.
class PRODUCTION_API UObserveActionTriggerModifierBase : public UObject
{
    DECLARE_CLASS(UObserveActionTriggerModifierBase, UObject)
public:
    virtual bool CheckCondition() const { return false; }
    virtual FString GetDescription() const { return TEXT("None"); }
};

// A random gate: passes when a draw in [0, 1) falls below Chance (never for a negative or NaN
// chance, always above 1).
class PRODUCTION_API UObserveActionTriggerModifierChance : public UObserveActionTriggerModifierBase
{
    DECLARE_CLASS(UObserveActionTriggerModifierChance, UObserveActionTriggerModifierBase)
public:
    float Chance = 0.5f;

    bool CheckCondition() const override;
    FString GetDescription() const override;
};

namespace ObserveAction
{
// Calls Visit on each set entry of Nodes, in array order.
template <class TNode, class TVisit> void ForEachSet(const TArray<TNode*>& Nodes, TVisit&& Visit)
{
    for (TNode* Node : Nodes)
    {
        if (Node)
        {
            Visit(*Node);
        }
    }
}

// Calls Operation (virtually) on each set entry of Nodes, in array order: how logic nodes pass the
// decorator's calls on to their children.
template <class TNode, class... TParams, class... TArgs>
void ForwardToEach(const TArray<TNode*>& Nodes, void (UObserveActionBase::*Operation)(TParams...),
                   TArgs&&... Args)
{
    ForEachSet(Nodes, [&](TNode& Node) { (Node.*Operation)(Args...); });
}

// The descriptions of Nodes joined by Separator ("None" for an unset entry), Empty for none.
template <class TNode>
FString JoinDescriptions(const TArray<TNode*>& Nodes, const TCHAR* Separator, const TCHAR* Empty)
{
    if (Nodes.IsEmpty())
    {
        return Empty;
    }
    FString Text;
    for (int32 Index = 0; Index < Nodes.Num(); ++Index)
    {
        if (Index > 0)
        {
            Text += Separator;
        }
        Text += Nodes[Index] ? Nodes[Index]->GetDescription() : FString(TEXT("None"));
    }
    return Text;
}
} // namespace ObserveAction

// The declarations of a logic node's forwarding operations (their bodies: the macro below).
#define OBSERVE_ACTION_FORWARDING_OVERRIDES                                                                  \
    void StartObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) override; \
    void StopObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) override;  \
    void BindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn)       \
        override;                                                                                            \
    void UnbindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn)     \
        override;                                                                                            \
    void OnObserveActivated(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn)       \
        override;                                                                                            \
    void ResetMemory(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn) override;    \
    void ResetTriggerCount() override;

// The bodies of a logic node's forwarding operations: each does its own part (observer, observing
// flag) and then passes the call to every set child in Children.
#define OBSERVE_ACTION_FORWARD_TO_CHILDREN(TClass, Children)                                                 \
    void TClass::StartObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn)   \
    {                                                                                                        \
        Super::StartObserving(OwnerComp, Controller, Pawn);                                                  \
        ObserveAction::ForwardToEach(Children, &UObserveActionBase::StartObserving, OwnerComp, Controller,   \
                                     Pawn);                                                                  \
    }                                                                                                        \
    void TClass::StopObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn)    \
    {                                                                                                        \
        UObserveActionBase::StopObserving(OwnerComp, Controller, Pawn);                                      \
        ObserveAction::ForwardToEach(Children, &UObserveActionBase::StopObserving, OwnerComp, Controller,    \
                                     Pawn);                                                                  \
    }                                                                                                        \
    void TClass::BindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,            \
                                    APawn* Pawn)                                                             \
    {                                                                                                        \
        UObserveActionBase::BindObservedEvents(OwnerComp, Controller, Pawn);                                 \
        ObserveAction::ForwardToEach(Children, &UObserveActionBase::BindObservedEvents, OwnerComp,           \
                                     Controller, Pawn);                                                      \
    }                                                                                                        \
    void TClass::UnbindObservedEvents(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,          \
                                      APawn* Pawn)                                                           \
    {                                                                                                        \
        UObserveActionBase::UnbindObservedEvents(OwnerComp, Controller, Pawn);                               \
        ObserveAction::ForwardToEach(Children, &UObserveActionBase::UnbindObservedEvents, OwnerComp,         \
                                     Controller, Pawn);                                                      \
    }                                                                                                        \
    void TClass::OnObserveActivated(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,            \
                                    APawn* Pawn)                                                             \
    {                                                                                                        \
        ObserveAction::ForwardToEach(Children, &UObserveActionBase::OnObserveActivated, OwnerComp,           \
                                     Controller, Pawn);                                                      \
    }                                                                                                        \
    void TClass::ResetMemory(UBehaviorTreeComponent& OwnerComp, AAIController* Controller, APawn* Pawn)      \
    {                                                                                                        \
        ObserveAction::ForwardToEach(Children, &UObserveActionBase::ResetMemory, OwnerComp, Controller,      \
                                     Pawn);                                                                  \
    }                                                                                                        \
    void TClass::ResetTriggerCount()                                                                         \
    {                                                                                                        \
        ObserveAction::ForwardToEach(Children, &UObserveActionBase::ResetTriggerCount);                      \
    }
