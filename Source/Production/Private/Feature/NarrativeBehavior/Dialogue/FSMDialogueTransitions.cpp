/*
 * Decides when the dialogue graph may leave a state. While a transition is initialized it can
 * listen to the component's OnSelected, and its handler records an accepted pick in bSelected.
 * CanEnterTransition then combines that flag with the optional condition and with the previous
 * state's advance flags. Shutdown removes the binding, so picks made later do not reach it.
 */
#include "Feature/NarrativeBehavior/Dialogue/FSMDialogueTransitions.h"

#include "Feature/GameCore/ConditionQueryBase.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/NarrativeBehavior/Dialogue/FSMDialogueStates.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMDialogueTransitionBase, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    // Instanced, so the query object is owned by this transition and edited in place.
    REFLECT_PROPERTY(Class, ConditionQuery, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, GetDialogueComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwnerActor, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
}

UDialogueComponent* UFSMDialogueTransitionBase::GetDialogueComponent() const
{
    return Cast<UDialogueComponent>(GetContext());
}

AActor* UFSMDialogueTransitionBase::GetOwnerActor() const
{
    const UDialogueComponent* Component = GetDialogueComponent();
    return Component ? Component->GetOwner() : nullptr;
}

ACharacterPlayerBase* UFSMDialogueTransitionBase::GetCharacterPlayer() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(GetContext(), 0));
}

// No query means the way is open, but a query without an owner to evaluate counts as failed. The
// choice state also calls this to decide which choices to list.
bool UFSMDialogueTransitionBase::PassesCondition() const
{
    if (!ConditionQuery)
    {
        return true;
    }
    AActor* Owner = GetOwnerActor();
    return Owner && ConditionQuery->Evaluate(Owner);
}

UFSMDialogueStateBase* UFSMDialogueTransitionBase::GetPreviousDialogueState() const
{
    return Cast<UFSMDialogueStateBase>(GetPreviousStateInstance());
}

void UFSMDialogueTransitionBase::OnTransitionInitialized_Implementation()
{
    // Cleared before binding, so a pick from an earlier visit cannot carry the graph straight
    // through.
    bSelected = false;
    if (ListensToSelection())
    {
        Bind(true);
    }
}

void UFSMDialogueTransitionBase::OnTransitionShutdown_Implementation()
{
    // Unbinds without asking ListensToSelection; removing a handler that was not bound has no
    // effect.
    Bind(false);
}

// AddUniqueDynamic keeps a repeated initialization from binding twice. A transition that is
// neither of the two classes below binds nothing.
void UFSMDialogueTransitionBase::Bind(bool bBind)
{
    UDialogueComponent* Component = GetDialogueComponent();
    if (!Component)
    {
        return;
    }
    // Each subclass binds its own handler by name.
    if (UFSMDialogueTransitionChoice* Choice = Cast<UFSMDialogueTransitionChoice>(this))
    {
        if (bBind)
        {
            Component->OnSelected.AddUniqueDynamic(Choice, &UFSMDialogueTransitionChoice::OnSelected);
        }
        else
        {
            Component->OnSelected.RemoveDynamic(Choice, &UFSMDialogueTransitionChoice::OnSelected);
        }
    }
    else if (UFSMDialogueTransitionContinue* Continue = Cast<UFSMDialogueTransitionContinue>(this))
    {
        if (bBind)
        {
            Component->OnSelected.AddUniqueDynamic(Continue, &UFSMDialogueTransitionContinue::OnSelected);
        }
        else
        {
            Component->OnSelected.RemoveDynamic(Continue, &UFSMDialogueTransitionContinue::OnSelected);
        }
    }
}

// ---- Choice ----------------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueTransitionChoice, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnSelected, {"InChoiceIndex"});
}

// Every listening choice receives the broadcast, and the one whose index matches reacts: a pick of
// 1 marks the transition numbered 1. A pick made before the state allows advancing is dropped, not
// remembered.
void UFSMDialogueTransitionChoice::OnSelected(int32 InChoiceIndex)
{
    const UFSMDialogueStateBase* Previous = GetPreviousDialogueState();
    if (InChoiceIndex == ChoiceIndex && Previous && Previous->CanAdvance())
    {
        bSelected = true;
    }
}

bool UFSMDialogueTransitionChoice::CanEnterTransition_Implementation() const
{
    // The condition is evaluated again here, so a choice that was listed stays closed if its
    // condition no longer holds.
    return PassesCondition() && bSelected;
}

// ---- Continue --------------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueTransitionContinue, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnSelected, {"InChoiceIndex"});
}

// Input matters only after a spoken line; other states are left on CanAdvance alone. The previous
// state must therefore be known when the transition initializes.
bool UFSMDialogueTransitionContinue::ListensToSelection() const
{
    const UFSMDialogueStateBase* Previous = GetPreviousDialogueState();
    return Previous && Previous->IsDialogueLine();
}

// The index is ignored, because any selection during a line means continue.
void UFSMDialogueTransitionContinue::OnSelected(int32 InChoiceIndex)
{
    (void)InChoiceIndex;
    const UFSMDialogueStateBase* Previous = GetPreviousDialogueState();
    if (Previous && Previous->CanAdvance())
    {
        bSelected = true;
    }
}

bool UFSMDialogueTransitionContinue::CanEnterTransition_Implementation() const
{
    if (!PassesCondition())
    {
        return false;
    }
    const UFSMDialogueStateBase* Previous = GetPreviousDialogueState();
    if (!Previous)
    {
        return false;
    }
    // States without a spoken line need no input and pass as soon as they allow advancing.
    if (!Previous->IsDialogueLine())
    {
        return Previous->CanAdvance();
    }
    if (bSelected)
    {
        return true;
    }
    // Auto-advance needs both the component's setting and the line's own readiness. The setting is
    // read at each evaluation, so switching it on during a line takes effect for that line.
    const UDialogueComponent* Component = GetDialogueComponent();
    return Component && Component->IsAutoAdvance() && Previous->CanAutoAdvance();
}
