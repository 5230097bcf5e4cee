// The edges of a dialogue graph: a choice transition leads from a choice to one of its items, a
// continue transition is any other edge. Both may carry a condition (an inline UConditionQueryBase
// evaluated with the dialogue component's owner).
//
// Rules a caller must know:
// - A choice transition binds its OnSelected to the component's selection delegate when the
//   runtime initialises it, a continue transition only when it leaves a line; shutdown removes
//   the binding. A selection counts only once the state it leaves can advance.
// - A choice transition passes on the selection of its own index (set by the choice's begin).
//   A continue transition out of a line passes on any selection (-1 included) or, with the
//   component's auto-advance on, once the line may auto-advance; out of any other state it
//   passes as soon as that state can advance.
// - A condition that is set and false (or has no owner to ask) holds the transition closed.
// - Which of several open transitions is taken is the runtime's priority order.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Instance/SMTransitionInstance.h"

class ACharacterPlayerBase;
class AActor;
class UConditionQueryBase;
class UDialogueComponent;
class UFSMDialogueStateBase;

class PRODUCTION_API UFSMDialogueTransitionBase : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMDialogueTransitionBase, USMTransitionInstance)
public:
    UConditionQueryBase* ConditionQuery = nullptr;

    UDialogueComponent* GetDialogueComponent() const;
    AActor* GetOwnerActor() const;
    ACharacterPlayerBase* GetCharacterPlayer() const;

    // The index a choice gave this transition (choice transitions only).
    int32 GetChoiceIndex() const { return ChoiceIndex; }
    void SetChoiceIndex(int32 InChoiceIndex) { ChoiceIndex = InChoiceIndex; }
    bool IsSelected() const { return bSelected; }
    // True without a condition; otherwise the condition with the component's owner (false
    // without an owner).
    bool PassesCondition() const;

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    // Whether this transition listens to the selections.
    virtual bool ListensToSelection() const { return false; }
    // The state this transition leaves, as a dialogue state, else null.
    UFSMDialogueStateBase* GetPreviousDialogueState() const;
    void Bind(bool bBind);

    int32 ChoiceIndex = 0;
    bool bSelected = false;
};

class PRODUCTION_API UFSMDialogueTransitionChoice : public UFSMDialogueTransitionBase
{
    DECLARE_CLASS(UFSMDialogueTransitionChoice, UFSMDialogueTransitionBase)
public:
    void OnSelected(int32 InChoiceIndex);

protected:
    bool CanEnterTransition_Implementation() const override;
    bool ListensToSelection() const override { return true; }
};

class PRODUCTION_API UFSMDialogueTransitionContinue : public UFSMDialogueTransitionBase
{
    DECLARE_CLASS(UFSMDialogueTransitionContinue, UFSMDialogueTransitionBase)
public:
    void OnSelected(int32 InChoiceIndex);

protected:
    bool CanEnterTransition_Implementation() const override;
    bool ListensToSelection() const override;
};
