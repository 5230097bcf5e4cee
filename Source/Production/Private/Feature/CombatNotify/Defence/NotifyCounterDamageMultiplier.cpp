/*
 * Raises damage after the character has been hit during the notify. NotifyBegin stores a state for
 * the mesh and subscribes to the character's OnGetHit; a hit with fitting tags then sets
 * bTriggered. FindDamageMultiplier looks for this notify among the character's active ones and
 * returns DamageMultiply once it is triggered and the asked tags fit. NotifyEnd unsubscribes and
 * discards the state, so a trigger does not outlast the notify.
 */
#include "Feature/CombatNotify/Defence/NotifyCounterDamageMultiplier.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCounterDamageMultiplier, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CounterHitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DamageMultiplyHitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DamageMultiply, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyCounterDamageMultiplier::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                 UAnimSequenceBase* Animation, float TotalDuration,
                                                 const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    if (!Character)
    {
        return;
    }
    OwnerState& State = States.FindOrAdd(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    // A mesh can begin again while its old state is still there. Without this removal the former
    // handler would stay subscribed after its handle is overwritten.
    if (ACharacterBase* Previous = State.Owner.Get())
    {
        Previous->OnGetHit.Remove(State.HitHandle);
    }
    State.Owner = Character;
    State.bTriggered = false;
    // The delegate belongs to the character and may outlive both the notify and the mesh, so the
    // handler holds them weakly and does nothing once the notify is gone.
    TWeakObjectPtr<UNotifyCounterDamageMultiplier> WeakThis(this);
    TWeakObjectPtr<const USkeletalMeshComponent> WeakMesh(MeshComp);
    State.HitHandle = Character->OnGetHit.AddLambda(
        [WeakThis, WeakMesh](const FHitResult&, const DamageProperty& Damage, DamageResult&)
        {
            if (UNotifyCounterDamageMultiplier* Notify = WeakThis.Get())
            {
                Notify->HandleOwnerHit(WeakMesh.Get(), Damage.HitTags);
            }
        });
    // FindDamageMultiplier searches the character's notify list, so the multiplier is found only
    // after this registration.
    Character->AddNotifyState(this);
}

void UNotifyCounterDamageMultiplier::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    OwnerState State;
    if (States.RemoveAndCopyValue(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp), State))
    {
        // Unsubscribes from the owner recorded at the start, which need not be the character the
        // mesh belongs to now.
        if (ACharacterBase* Owner = State.Owner.Get())
        {
            Owner->OnGetHit.Remove(State.HitHandle);
        }
    }
    if (ACharacterBase* Character = FNotifyOwner::Character(MeshComp))
    {
        Character->RemoveNotifyState(this);
    }
}

void UNotifyCounterDamageMultiplier::HandleOwnerHit(const USkeletalMeshComponent* MeshComp,
                                                    const FGameplayTagContainer& HitTags)
{
    OwnerState* State =
        MeshComp ? States.Find(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp)) : nullptr;
    if (!State || State->bTriggered)
    {
        return;
    }
    // Without CounterHitTags any hit triggers. Otherwise the match is exact: a hit tagged A.B does
    // not satisfy a counter tag A. Once set, the flag stays, as later hits return above.
    State->bTriggered = CounterHitTags.IsEmpty() || HitTags.HasAnyExact(CounterHitTags);
}

const UNotifyCounterDamageMultiplier::OwnerState*
UNotifyCounterDamageMultiplier::FindState(const ACharacterBase* Owner) const
{
    const USkeletalMeshComponent* Mesh = Owner ? Owner->GetMesh() : nullptr;
    const OwnerState* State =
        Mesh ? States.Find(TWeakObjectPtr<const USkeletalMeshComponent>(Mesh)) : nullptr;
    // The recorded owner has to match as well, so a state left from another character on the same
    // mesh is not used.
    return State && State->Owner.Get() == Owner ? State : nullptr;
}

bool UNotifyCounterDamageMultiplier::IsTriggered(const ACharacterBase* Owner) const
{
    const OwnerState* State = FindState(Owner);
    return State && State->bTriggered;
}

bool UNotifyCounterDamageMultiplier::AppliesTo(const ACharacterBase* Owner,
                                               const FGameplayTagContainer& HitTags) const
{
    // Two separate filters apply: CounterHitTags judged the hit that was received,
    // DamageMultiplyHitTags judges the tags asked about now. An empty set lets all tags pass.
    return IsTriggered(Owner) &&
           (DamageMultiplyHitTags.IsEmpty() || HitTags.HasAnyExact(DamageMultiplyHitTags));
}

float UNotifyCounterDamageMultiplier::GetDamageMultiplier(const ACharacterBase* Owner) const
{
    return IsTriggered(Owner) ? DamageMultiply : 1.0f;
}

float UNotifyCounterDamageMultiplier::FindDamageMultiplier(const ACharacterBase& Character,
                                                           const FGameplayTagContainer& HitTags)
{
    for (const TWeakObjectPtr<UAnimNotifyState>& Entry : Character.Notifies)
    {
        // The first counter notify in the list decides alone, and multipliers are not combined.
        // With 1.5 listed before 2, the answer is 1.5 if the first applies and 1 if it does not.
        if (const UNotifyCounterDamageMultiplier* Counter = Cast<UNotifyCounterDamageMultiplier>(Entry.Get()))
        {
            return Counter->AppliesTo(&Character, HitTags) ? Counter->GetDamageMultiplier(&Character) : 1.0f;
        }
    }
    return 1.0f;
}
