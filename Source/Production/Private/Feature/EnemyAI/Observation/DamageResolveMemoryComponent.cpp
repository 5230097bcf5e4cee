/*
 * Remembers recent damage on the owning character as lists of time stamps, one per damage resolve
 * and one per hit tag, so that other code can count how often each occurred. The owner's damage
 * delegate feeds the lists, and the first hit starts a repeating timer that wipes them all. Counts
 * are either everything since the last wipe or only the stamps within a given duration. Returning
 * the owner to its pool or ending play resets the memory and stops the timer.
 */
#include "Feature/EnemyAI/Observation/DamageResolveMemoryComponent.h"

#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Observation/TargetRelevantActionMemoryComponent.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDamageResolveMemoryComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MemorizeDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnFinalizeTakeDamage, {"HitResult", "Damage", "Result"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetDamageResolveStackCount, {"Resolve"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDamageResolveStackCountFilteredByDuration, {"Resolve", "Duration"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetHitTagCount, {"Tag"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetHitTagCountFilteredByDuration, {"Tag", "Duration"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ClearAllDamageResolveStacks, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearAllHitTagStacks, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Reset, {}, FUNC_BlueprintCallable);
}

namespace
{
// Real time ignores pause and time dilation, so durations passed to the filtered counts are in
// real seconds. Without a world the clock reads 0.
double RealNow(const UActorComponent& Component)
{
    const UWorld* World = Component.GetWorld();
    return World ? World->GetRealTimeSeconds() : 0.0;
}
} // namespace

void UDamageResolveMemoryComponent::BeginPlay()
{
    Super::BeginPlay();
    ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner());
    OwnerCharacter = Owner;
    if (!Owner)
    {
        return;
    }
    // Guards against a second binding if play begins again, which would record every hit twice.
    if (!TakeDamageHandle.IsValid())
    {
        TakeDamageHandle = Owner->OnDamageReceived.AddUObject(this, &UDamageResolveMemoryComponent::OnFinalizeTakeDamage);
    }
    // The unique variant likewise prevents a duplicate. A pooled character is reused, and its next
    // life must not inherit old hits.
    Owner->OnPoolEndEventDelegate.AddUniqueDynamic(this, &UDamageResolveMemoryComponent::Reset);
}

// Clears the memory first, then undoes both bindings made in BeginPlay.
void UDamageResolveMemoryComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Reset();
    if (ACharacterBase* Owner = OwnerCharacter.Get())
    {
        if (TakeDamageHandle.IsValid())
        {
            Owner->OnDamageReceived.Remove(TakeDamageHandle);
            TakeDamageHandle.Reset();
        }
        Owner->OnPoolEndEventDelegate.RemoveDynamic(this, &UDamageResolveMemoryComponent::Reset);
    }
    Super::EndPlay(EndPlayReason);
}

// Covers destruction without a preceding EndPlay; after a normal EndPlay the handle is already
// invalid and the removal is skipped.
void UDamageResolveMemoryComponent::BeginDestroy()
{
    if (ACharacterBase* Owner = OwnerCharacter.Get(); Owner && TakeDamageHandle.IsValid())
    {
        Owner->OnDamageReceived.Remove(TakeDamageHandle);
    }
    TakeDamageHandle.Reset();
    OwnerCharacter.Reset();
    Super::BeginDestroy();
}

// One hit adds one stamp to its resolve and one to each of its tags, so a hit with two tags leaves
// three stamps, all with the same time.
void UDamageResolveMemoryComponent::OnFinalizeTakeDamage(const FHitResult&, const DamageProperty&,
                                                         const DamageResult& Result)
{
    const float Now = float(RealNow(*this));
    DamageResolveStacks.FindOrAdd(Result.Resolve).Add(Now);
    for (const FGameplayTag& Tag : Result.HitTags.GetGameplayTagArray())
    {
        HitTagStacks.FindOrAdd(Tag).Add(Now);
    }
    UWorld* World = GetWorld();
    // The timer starts with the first hit and later hits do not extend it. With a MemorizeDuration
    // of 10, hits at 2 and 11 seconds are both wiped at 12. It then keeps repeating, so a later
    // hit may be wiped sooner than 10 seconds after it lands.
    if (World && !ClearMemoryTimerHandle.IsValid())
    {
        World->GetTimerManager().SetTimer(ClearMemoryTimerHandle, this, &UDamageResolveMemoryComponent::WipeAll,
                                          MemorizeDuration, true);
    }
}

// Counts every stamp since the last wipe, whatever its age; a resolve that was never recorded
// gives 0.
int32 UDamageResolveMemoryComponent::GetDamageResolveStackCount(EDamageResolve Resolve) const
{
    const TArray<float>* Stamps = DamageResolveStacks.Find(Resolve);
    return Stamps ? Stamps->Num() : 0;
}

// Measures against the same real clock that stamped the hits, which the comparison depends on.
int32 UDamageResolveMemoryComponent::GetDamageResolveStackCountFilteredByDuration(EDamageResolve Resolve,
                                                                                  float Duration) const
{
    const TArray<float>* Stamps = DamageResolveStacks.Find(Resolve);
    return Stamps ? ObservationMemory::CountWithin(*Stamps, Duration, RealNow(*this)) : 0;
}

int32 UDamageResolveMemoryComponent::GetHitTagCount(FGameplayTag Tag) const
{
    const TArray<float>* Stamps = HitTagStacks.Find(Tag);
    return Stamps ? Stamps->Num() : 0;
}

int32 UDamageResolveMemoryComponent::GetHitTagCountFilteredByDuration(FGameplayTag Tag, float Duration) const
{
    const TArray<float>* Stamps = HitTagStacks.Find(Tag);
    return Stamps ? ObservationMemory::CountWithin(*Stamps, Duration, RealNow(*this)) : 0;
}

void UDamageResolveMemoryComponent::ClearAllDamageResolveStacks()
{
    DamageResolveStacks.Reset();
}

void UDamageResolveMemoryComponent::ClearAllHitTagStacks()
{
    HitTagStacks.Reset();
}

// Timer callback: empties both maps but leaves the timer running. Reset is the call that also
// stops it.
void UDamageResolveMemoryComponent::WipeAll()
{
    ClearAllDamageResolveStacks();
    ClearAllHitTagStacks();
}

void UDamageResolveMemoryComponent::Reset()
{
    WipeAll();
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(ClearMemoryTimerHandle);
    }
    // Done even when there is no world, because OnFinalizeTakeDamage starts a new timer only if
    // this handle is invalid.
    ClearMemoryTimerHandle.Invalidate();
}

void UDamageResolveMemoryComponent::ResetDamageResolveStack(EDamageResolve Resolve)
{
    DamageResolveStacks.Remove(Resolve);
}

// Empties the list but keeps the tag's entry, whereas ResetDamageResolveStack drops the entry; the
// plain count is 0 either way.
void UDamageResolveMemoryComponent::ResetHitTagStack(FGameplayTag Tag)
{
    if (TArray<float>* Stamps = HitTagStacks.Find(Tag))
    {
        Stamps->Reset();
    }
}
