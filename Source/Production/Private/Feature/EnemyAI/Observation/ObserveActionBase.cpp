/*
 * Provides the default behaviour of observed actions: they remember the observing character, track
 * whether their events are bound, and report that they are not triggered. Starting and stopping
 * handle the character, while binding and unbinding handle only the flag, so the two pairs are
 * independent here. The remaining hooks do nothing by default. A chance modifier, which passes at
 * random with a set probability, is implemented alongside.
 */
#include "Feature/EnemyAI/Observation/ObserveActionBase.h"

#include "Feature/Character/CharacterBase.h"
#include "GameFramework/Pawn.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UObserveActionBase, "/Script/Production", CLASS_Abstract) {}
IMPLEMENT_CLASS(UObserveActionCompositeBase, "/Script/Production", CLASS_Abstract) {}
IMPLEMENT_CLASS(UObserveActionTriggerBase, "/Script/Production", CLASS_Abstract) {}
IMPLEMENT_CLASS(UObserveActionTriggerModifierBase, "/Script/Production", CLASS_Abstract) {}

IMPLEMENT_CLASS(UObserveActionTriggerModifierChance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Chance, CPF_Edit | CPF_BlueprintVisible);
}

ACharacterBase* UObserveActionBase::GetObserverCharacter() const
{
    return ObserverCharacter.Get();
}

void UObserveActionBase::StartObserving(UBehaviorTreeComponent&, AAIController*, APawn* Pawn)
{
    // A pawn that is not an ACharacterBase leaves the observer null, so users of
    // GetObserverCharacter must check it.
    ObserverCharacter = Cast<ACharacterBase>(Pawn);
}

void UObserveActionBase::StopObserving(UBehaviorTreeComponent&, AAIController*, APawn*)
{
    ObserverCharacter.Reset();
}

void UObserveActionBase::BindObservedEvents(UBehaviorTreeComponent&, AAIController*, APawn*)
{
    bIsObserving = true;
}

void UObserveActionBase::UnbindObservedEvents(UBehaviorTreeComponent&, AAIController*, APawn*)
{
    bIsObserving = false;
}

void UObserveActionBase::OnObserveActivated(UBehaviorTreeComponent&, AAIController*, APawn*) {}

void UObserveActionBase::ResetMemory(UBehaviorTreeComponent&, AAIController*, APawn*) {}

void UObserveActionBase::ResetTriggerCount() {}

bool UObserveActionBase::IsTriggered(UBehaviorTreeComponent&, AAIController*, APawn*) const
{
    return false;
}

FString UObserveActionBase::GetDescription() const
{
    return TEXT("ObserveActionBase");
}

bool UObserveActionTriggerModifierChance::CheckCondition() const
{
    // Written as a negated comparison because NaN fails every comparison; a plain test for below 0
    // would let it through.
    if (!(Chance >= 0.0f))
    {
        return false; // negative or not a number
    }
    if (Chance > 1.0f)
    {
        return true;
    }
    // A draw in [0, 1): a chance of 0 never passes, a chance of 1 always does.
    const float Draw = float(FMath::Rand() & 0x7FFF) / 32768.0f;
    return Draw < Chance;
}

FString UObserveActionTriggerModifierChance::GetDescription() const
{
    // A Chance of 0.25 reads "Chance: 25.0%".
    return FString::Printf(TEXT("Chance: %s%%"), *FString::SanitizeFloat(double(Chance) * 100.0, 1));
}
