/*
 * Turns combat events around an enemy into latched yes/no triggers that a behavior tree can poll,
 * and combines such triggers with AND/OR logic. Event triggers bind a handler to a character's
 * event, and a matching event sets bTriggered, which IsTriggered then reports until
 * ResetTriggerCount clears it. Each subclass picks the event to listen to and the test an event
 * must pass, while the base keeps the binding handle, the latch and the optional Modifier. Logic
 * triggers hold child triggers and poll them on demand. Handlers ignore events that arrive while
 * bIsObserving is false.
 */
#include "Feature/EnemyAI/Observation/ObserveActionTriggers.h"

#include "Engine/HitResult.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UObserveActionTriggerLogic, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Triggers, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}
IMPLEMENT_CLASS(UObserveActionTriggerLogicAnd, "/Script/Production") {}
IMPLEMENT_CLASS(UObserveActionTriggerLogicOr, "/Script/Production") {}

IMPLEMENT_CLASS(UObserveActionTriggerEvent, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Modifier, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, OnTriggerDamageResolve, {"HitResult", "Damage", "Result"});
}

IMPLEMENT_CLASS(UObserveActionTriggerDamageResolveOwner, "/Script/Production")
{
    // Bit n of this mask accepts the EDamageResolve value n; the mask does not hold the enum
    // values themselves.
    REFLECT_PROPERTY(Class, DamageResolveFlags, CPF_Edit | CPF_BlueprintVisible);
}
IMPLEMENT_CLASS(UObserveActionTriggerDamageResolveTarget, "/Script/Production") {}

IMPLEMENT_CLASS(UObserveActionTriggerTakeAnyHit, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bCheckAttackDamageGreaterThanZero, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bCheckDamageResolveShouldNotMiss, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UObserveActionTriggerHitTagsCount, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bCheckAttackDamageGreaterThanZero, Edit);
    REFLECT_PROPERTY(Class, bCheckDamageResolveShouldNotMiss, Edit);
    REFLECT_PROPERTY(Class, HitNames, Edit);
    REFLECT_PROPERTY(Class, HitTags, Edit);
    REFLECT_PROPERTY(Class, StackCount, Edit);
    REFLECT_PROPERTY(Class, Operation, Edit);
    REFLECT_PROPERTY(Class, FlagsLogic, Edit);
}

IMPLEMENT_CLASS(UObserveActionTriggerRelevantAction, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RelevantActionFlags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnTriggerRelevantAction, {"Action"});
}

namespace
{
// Value is a bit position, not a mask: Value 3 tests the bit worth 8. It must lie in 0 to 31,
// because shifting a 32-bit number further is undefined. The work is done unsigned so that bit 31
// can be tested like the others.
bool HasFlag(int32 Flags, int32 Value)
{
    return (uint32(Flags) & (1u << uint32(Value))) != 0;
}

// The flagged values' display names of Enum joined by " | ".
template <class TEnum> FString FlaggedNames(int32 Flags, int32 MaxValue)
{
    TArray<FString> Names;
    // MaxValue is inclusive, so 15 covers sixteen bits. Flags of 5 yields the names of values 0
    // and 2, and bits above MaxValue are left out of the text.
    for (int32 Value = 0; Value <= MaxValue; ++Value)
    {
        if (HasFlag(Flags, Value))
        {
            Names.Add(StaticEnum<TEnum>()->GetDisplayNameStringByValue(Value));
        }
    }
    return ObserveAction::JoinNames(Names, TEXT(" | "));
}

// The two damage checks shared by the any-hit and hit-tags triggers.
bool PassesDamageChecks(bool bCheckDamage, bool bCheckNotMiss, const DamageProperty& Damage,
                        const DamageResult& Result)
{
    // A check that is switched off passes outright. With the damage check on, an AttackDamage of
    // exactly 0 fails.
    return (!bCheckDamage || Damage.AttackDamage > 0.0f) &&
           (!bCheckNotMiss || Result.Resolve != EDamageResolve::Miss);
}
} // namespace

// ---- Logic ------------------------------------------------------------------------------------

OBSERVE_ACTION_FORWARD_TO_CHILDREN(UObserveActionTriggerLogic, Triggers)

bool UObserveActionTriggerLogicAnd::IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                                APawn* Pawn) const
{
    // Starting from true means that AND holds when there is no child to visit.
    bool bAll = true;
    // The child call stands to the left of &&, so each visited child is polled even after an
    // earlier one said no. Swapping the operands would skip the remaining children.
    ObserveAction::ForEachSet(Triggers, [&](UObserveActionTriggerBase& Child)
                              { bAll = Child.IsTriggered(OwnerComp, Controller, Pawn) && bAll; });
    return bAll;
}

FString UObserveActionTriggerLogicAnd::GetDescription() const
{
    return ObserveAction::JoinDescriptions(Triggers, TEXT("\nAND\n"), TEXT("No Triggers"));
}

bool UObserveActionTriggerLogicOr::IsTriggered(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                               APawn* Pawn) const
{
    // Starting from false means that OR fails when there is no child to visit, the opposite of the
    // AND trigger.
    bool bAny = false;
    // As in the AND trigger, the call comes first so that a child that already fired does not stop
    // the others from being polled.
    ObserveAction::ForEachSet(Triggers, [&](UObserveActionTriggerBase& Child)
                              { bAny = Child.IsTriggered(OwnerComp, Controller, Pawn) || bAny; });
    return bAny;
}

FString UObserveActionTriggerLogicOr::GetDescription() const
{
    return ObserveAction::JoinDescriptions(Triggers, TEXT("\nOR\n"), TEXT("No Triggers"));
}

// ---- Events -----------------------------------------------------------------------------------

void UObserveActionTriggerEvent::StartObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                                APawn* Pawn)
{
    Super::StartObserving(OwnerComp, Controller, Pawn);
    ACharacterBase* Observer = GetObserverCharacter();
    // Null when there is no observer character or when the subclass names no hit event; nothing is
    // bound then.
    FOnCharacterHitEvent* Event = Observer ? GetObservedHitEvent(*Observer) : nullptr;
    // A valid handle means a binding exists. Without this test a second StartObserving would add
    // another binding and overwrite the handle needed to remove the first.
    if (Event && !ObservedEventHandle.IsValid())
    {
        // The base method is bound, and the subclass's own test runs because the call is
        // dispatched to its override.
        ObservedEventHandle = Event->AddUObject(this, &UObserveActionTriggerEvent::OnTriggerDamageResolve);
    }
}

void UObserveActionTriggerEvent::StopObserving(UBehaviorTreeComponent& OwnerComp, AAIController* Controller,
                                               APawn* Pawn)
{
    // The event is looked up again from the current observer rather than remembered from
    // StartObserving.
    ACharacterBase* Observer = GetObserverCharacter();
    if (FOnCharacterHitEvent* Event = Observer ? GetObservedHitEvent(*Observer) : nullptr)
    {
        Event->Remove(ObservedEventHandle);
    }
    // Cleared even if no event was found, since a handle left valid would keep the next
    // StartObserving from binding. The latch is not touched here.
    ObservedEventHandle.Reset();
    Super::StopObserving(OwnerComp, Controller, Pawn);
}

void UObserveActionTriggerEvent::ResetTriggerCount()
{
    bTriggered = false;
}

bool UObserveActionTriggerEvent::IsTriggered(UBehaviorTreeComponent&, AAIController*, APawn*) const
{
    // One matching event is enough: later events that fail the test do not turn the answer back to
    // false.
    return bTriggered;
}

bool UObserveActionTriggerEvent::CheckModifier() const
{
    // No modifier counts as a pass. CheckCondition may roll, so a handler calls this at most once
    // per event and keeps the result.
    return !Modifier || Modifier->CheckCondition();
}

void UObserveActionTriggerEvent::OnTriggerDamageResolve(const FHitResult&, const DamageProperty&,
                                                        const DamageResult&)
{
}

FOnCharacterHitEvent* UObserveActionTriggerEvent::GetObservedHitEvent(ACharacterBase&) const
{
    // The default for triggers that do not listen to a hit event; StartObserving and StopObserving
    // both accept null.
    return nullptr;
}

FString UObserveActionTriggerEvent::WithModifier(const FString& Text) const
{
    return Modifier ? Text + TEXT(" With ") + Modifier->GetDescription() : Text;
}

void UObserveActionTriggerDamageResolveOwner::OnTriggerDamageResolve(const FHitResult&, const DamageProperty&,
                                                                     const DamageResult& Result)
{
    if (!bIsObserving)
    {
        return;
    }
    // Kept as its own statement ahead of the flag test. Placed after it in the same && expression,
    // the roll would be skipped for results that the flags reject.
    const bool bModifier = CheckModifier(); // rolls on every observed event
    // Example: with DamageResolveFlags at 6, bits 1 and 2 are set, so only results whose enum
    // value is 1 or 2 latch the trigger.
    if (bModifier && HasFlag(DamageResolveFlags, int32(Result.Resolve)))
    {
        bTriggered = true;
    }
}

FString UObserveActionTriggerDamageResolveOwner::GetDescription() const
{
    return WithModifier(FString::Printf(TEXT("Damage Resolve Flags From Owner '%s'"),
                                        *FlaggedNames<EDamageResolve>(DamageResolveFlags, 15)));
}

FOnCharacterHitEvent*
UObserveActionTriggerDamageResolveOwner::GetObservedHitEvent(ACharacterBase& Observer) const
{
    // Hits the observer receives; the target variant listens to OnAttackHit on the same character
    // instead.
    return &Observer.OnDamageReceived;
}

FString UObserveActionTriggerDamageResolveTarget::GetDescription() const
{
    return WithModifier(FString::Printf(TEXT("Damage Resolve Flags From Target '%s'"),
                                        *FlaggedNames<EDamageResolve>(DamageResolveFlags, 15)));
}

FOnCharacterHitEvent*
UObserveActionTriggerDamageResolveTarget::GetObservedHitEvent(ACharacterBase& Observer) const
{
    return &Observer.OnAttackHit;
}

void UObserveActionTriggerTakeAnyHit::OnTriggerDamageResolve(const FHitResult&, const DamageProperty& Damage,
                                                             const DamageResult& Result)
{
    // The order matters: nothing is rolled while not observing, but a hit that later fails the
    // damage checks has already used its roll.
    if (bIsObserving && CheckModifier() &&
        PassesDamageChecks(bCheckAttackDamageGreaterThanZero, bCheckDamageResolveShouldNotMiss, Damage,
                           Result))
    {
        bTriggered = true;
    }
}

FString UObserveActionTriggerTakeAnyHit::GetDescription() const
{
    return WithModifier(TEXT("Taking Any Hit Event"));
}

FOnCharacterHitEvent* UObserveActionTriggerTakeAnyHit::GetObservedHitEvent(ACharacterBase& Observer) const
{
    return &Observer.OnDamageReceived;
}

void UObserveActionTriggerHitTagsCount::ResetTriggerCount()
{
    Super::ResetTriggerCount();
    // The tallies go together with the latch. If they stayed, the first hit of the next round
    // would be added to the old totals.
    HitTagCounts.Reset();
}

void UObserveActionTriggerHitTagsCount::OnTriggerDamageResolve(const FHitResult&,
                                                               const DamageProperty& Damage,
                                                               const DamageResult& Result)
{
    // A hit without tags changes no tally and does not roll the modifier.
    if (!bIsObserving || Result.HitTags.Num() == 0)
    {
        return;
    }
    for (const FGameplayTag& Tag : Result.HitTags.GetGameplayTagArray())
    {
        // Tallies grow before any check is made, so a hit that fails the modifier or the damage
        // checks still counts towards later ones. A tag's first hit starts from 0 and stores 1;
        // the 16-bit count wraps from 65535 to 0.
        uint16& Count = HitTagCounts.FindOrAdd(Tag, 0);
        Count = uint16(Count + 1);
    }
    const bool bCounts = EvaluateHitTagCounts();
    const bool bModifier = CheckModifier(); // rolls once per handled hit, whatever the counts say
    // The counts cover all hits since the last reset, while the damage checks look only at the
    // current one. The hit that completes the count must therefore pass them itself.
    if (bModifier && bCounts &&
        PassesDamageChecks(bCheckAttackDamageGreaterThanZero, bCheckDamageResolveShouldNotMiss, Damage,
                           Result))
    {
        bTriggered = true;
    }
}

bool UObserveActionTriggerHitTagsCount::EvaluateHitTagCounts() const
{
    // No tallies means no match, even for a comparison that a count of zero would satisfy.
    if (HitTagCounts.IsEmpty())
    {
        return false;
    }
    if (FlagsLogic == ECompositeFlagsLogic::Summary)
    {
        // Summary compares one total over all tags: two hits with tag A and one with tag B give 3
        // to hold against StackCount. The sum is also 16 bits wide, so 60000 plus 10000 becomes
        // 4464.
        uint16 Sum = 0;
        for (const auto& [Tag, Count] : HitTagCounts)
        {
            Sum = uint16(Sum + Count);
        }
        return CompositeOperation::Compare(Operation, int32(Sum), StackCount);
    }
    // The other modes judge the tallies tag by tag. A tag that has not been hit since the reset
    // has no entry, so it is absent from this list rather than present as 0.
    TArray<int32> Counts;
    for (const auto& [Tag, Count] : HitTagCounts)
    {
        Counts.Add(Count);
    }
    return ObserveAction::EvaluateCounts(Counts, FlagsLogic, Operation, StackCount);
}

FString UObserveActionTriggerHitTagsCount::GetDescription() const
{
    if (HitNames.IsEmpty())
    {
        return WithModifier(TEXT("No Hit names was set"));
    }
    TArray<FString> Names;
    for (const FName& Name : HitNames)
    {
        Names.Add(Name.ToString());
    }
    return WithModifier(FString::Printf(TEXT("Hit names %s %s %d"),
                                        *ObserveAction::NamesByLogic(Names, FlagsLogic, true),
                                        *ObserveAction::OperationWord(Operation, true), StackCount));
}

FOnCharacterHitEvent* UObserveActionTriggerHitTagsCount::GetObservedHitEvent(ACharacterBase& Observer) const
{
    return &Observer.OnDamageReceived;
}

void UObserveActionTriggerRelevantAction::BindObservedEvents(UBehaviorTreeComponent& OwnerComp,
                                                             AAIController* Controller, APawn* Pawn)
{
    Super::BindObservedEvents(OwnerComp, Controller, Pawn);
    ACharacterBase* Observer = GetObserverCharacter();
    // The event belongs to whoever the observer is attacking at this moment. A later change of
    // target does not move the binding.
    auto* Target = Observer ? Cast<ACharacterBase>(Observer->GetAttackingTarget()) : nullptr;
    FOnRelevantActionPerformed* Event = Target ? Target->GetRelevantActionPerformedEvent() : nullptr;
    if (Event && !ObservedEventHandle.IsValid())
    {
        ObservedEventHandle =
            Event->AddUObject(this, &UObserveActionTriggerRelevantAction::OnTriggerRelevantAction);
        // Remembered because the observer's attacking target may be someone else by the time of
        // unbinding.
        BoundTarget = Target;
    }
}

void UObserveActionTriggerRelevantAction::UnbindObservedEvents(UBehaviorTreeComponent& OwnerComp,
                                                               AAIController* Controller, APawn* Pawn)
{
    if (ACharacterBase* Target = BoundTarget.Get())
    {
        if (FOnRelevantActionPerformed* Event = Target->GetRelevantActionPerformedEvent())
        {
            Event->Remove(ObservedEventHandle);
        }
    }
    ObservedEventHandle.Reset();
    BoundTarget.Reset();
    Super::UnbindObservedEvents(OwnerComp, Controller, Pawn);
}

void UObserveActionTriggerRelevantAction::OnTriggerRelevantAction(EPlayerRelevantAction Action)
{
    if (!bIsObserving)
    {
        return;
    }
    // Rolled before the flag test, so an action outside the flags uses a roll too.
    const bool bModifier = CheckModifier();
    // The range test must precede HasFlag, whose shift is defined only up to bit 31. An action
    // value of 32 or more is ignored.
    if (bModifier && uint8(Action) < 32 && HasFlag(RelevantActionFlags, int32(Action)))
    {
        bTriggered = true;
    }
}

FString UObserveActionTriggerRelevantAction::GetDescription() const
{
    return WithModifier(FString::Printf(TEXT("Relevant Action Flags '%s'"),
                                        *FlaggedNames<EPlayerRelevantAction>(RelevantActionFlags, 24)));
}
