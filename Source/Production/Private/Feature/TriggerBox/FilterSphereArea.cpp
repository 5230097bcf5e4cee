/*
 * Applies two sets of filters around the component's owner: AutoAddPlayerFilters go to the player
 * character wherever it is, and OverlappedAddFilters go to characters inside the sphere. The first
 * eligible tick adds the player set and picks up actors already inside; after that, overlap events
 * keep the second set current through AddFilteredActor and RemoveFilteredActor, with
 * OverlappedActors recording who has been handled. When damage leaves the owner dead, both sets
 * are withdrawn. The owner's pool-end event withdraws the player set.
 */
#include "Feature/TriggerBox/FilterSphereArea.h"

#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFilterSphereArea, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AutoAddPlayerFilters, CPF_Edit);
    REFLECT_PROPERTY(Class, OverlappedAddFilters, CPF_Edit);
    REFLECT_PROPERTY(Class, OverlappedActors, CPF_Transient);
    // Dynamic delegates find their target by function name, so the handlers bound in BeginPlay
    // have to be reflected here.
    REFLECT_FUNCTION(
        Class, OnSphereBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnSphereEndOverlap,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "DamageProperty", "DamageResult"});
    REFLECT_FUNCTION(Class, RemoveAutoAddingPlayerFilters, {}, FUNC_BlueprintCallable);
}

UFilterSphereArea::UFilterSphereArea() : UFilterSphereArea(FObjectInitializer::Get()) {}

UFilterSphereArea::UFilterSphereArea(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // TickComponent does the initial add, and does it again whenever bPlayerFiltersAdded has been
    // cleared, so ticking must stay enabled.
    PrimaryComponentTick.bCanEverTick = true;
    // An aura senses the characters inside it; it stands in no one's way and no trace meets it.
    SetCollisionProfileName(FName(TEXT("OverlapOnlyPawn")), false);
}

void UFilterSphereArea::BeginPlay()
{
    Super::BeginPlay();
    OnComponentBeginOverlap.AddUniqueDynamic(this, &UFilterSphereArea::OnSphereBeginOverlap);
    OnComponentEndOverlap.AddUniqueDynamic(this, &UFilterSphereArea::OnSphereEndOverlap);
    // Stays null when the owner is not a character. The damage and pool bindings are then skipped,
    // and IsOwnerDead reports false.
    OwnerCharacter = Cast<ACharacterBase>(GetOwner());
    if (ACharacterBase* Character = OwnerCharacter.Get())
    {
        Character->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UFilterSphereArea::OnTakeDamage);
        Character->OnPoolEndEventDelegate.AddUniqueDynamic(this,
                                                           &UFilterSphereArea::RemoveAutoAddingPlayerFilters);
    }
}

void UFilterSphereArea::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    OnComponentBeginOverlap.RemoveDynamic(this, &UFilterSphereArea::OnSphereBeginOverlap);
    OnComponentEndOverlap.RemoveDynamic(this, &UFilterSphereArea::OnSphereEndOverlap);
    if (ACharacterBase* Character = OwnerCharacter.Get())
    {
        Character->OnEventCharacterTakeDamage.RemoveDynamic(this, &UFilterSphereArea::OnTakeDamage);
        Character->OnPoolEndEventDelegate.RemoveDynamic(this, &UFilterSphereArea::RemoveAutoAddingPlayerFilters);
    }
    Super::EndPlay(EndPlayReason);
}

void UFilterSphereArea::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // After the first pass this flag makes the tick a cheap early return. While the owner is dead
    // the flag is left alone, so the add can still happen once its hit points are above zero.
    if (bPlayerFiltersAdded || IsOwnerDead())
    {
        return;
    }
    if (ACharacterBase* Player = FindPlayerCharacter())
    {
        for (const FilterContainer& Entry : AutoAddPlayerFilters)
        {
            IFilterInterface::Execute_AddFilter(Player, GetOwner(), Entry.FilterVariableID, Entry.FilterData,
                                                FGameplayTag());
        }
    }
    // Actors that entered before BeginPlay bound the handlers raised no event here, so they are
    // gathered once by query. Those already listed are skipped by AddFilteredActor.
    TArray<AActor*> Inside;
    GetOverlappingActors(Inside, ACharacterBase::StaticClass());
    for (AActor* Actor : Inside)
    {
        AddFilteredActor(Actor);
    }
    bPlayerFiltersAdded = true;
}

ACharacterBase* UFilterSphereArea::GetOwnerCharacter() const
{
    return OwnerCharacter.Get();
}

ACharacterBase* UFilterSphereArea::FindPlayerCharacter() const
{
    return Cast<ACharacterBase>(UGameplayStatics::GetPlayerCharacter(GetWorld(), 0));
}

bool UFilterSphereArea::IsOwnerDead() const
{
    const ACharacterBase* Character = OwnerCharacter.Get();
    // Exactly zero counts as dead: 0.0 gives true, 0.5 gives false.
    return Character && Character->GetHitPoint() <= 0.0f;
}

void UFilterSphereArea::AddFilteredActor(AActor* Actor)
{
    // One actor can raise several begin events, one per overlapping component. The list lets only
    // the first of them add filters.
    if (!Actor || OverlappedActors.Contains(TWeakObjectPtr<AActor>(Actor)))
    {
        return;
    }
    // Actors that are not characters are listed too, but receive no filter.
    OverlappedActors.Add(TWeakObjectPtr<AActor>(Actor));
    if (ACharacterBase* Character = Cast<ACharacterBase>(Actor))
    {
        for (const FilterContainer& Entry : OverlappedAddFilters)
        {
            IFilterInterface::Execute_AddFilter(Character, GetOwner(), Entry.FilterVariableID, Entry.FilterData,
                                                FGameplayTag());
        }
    }
}

void UFilterSphereArea::RemoveFilteredActor(AActor* Actor)
{
    if (!Actor || !OverlappedActors.Contains(TWeakObjectPtr<AActor>(Actor)))
    {
        return;
    }
    if (ACharacterBase* Character = Cast<ACharacterBase>(Actor))
    {
        for (const FilterContainer& Entry : OverlappedAddFilters)
        {
            // Removal passes the same owner and FilterVariableID as the add, and walks
            // OverlappedAddFilters as it is now. An entry taken out of that array while someone is
            // inside would no longer be removed from them.
            IFilterInterface::Execute_RemoveFilter(Character, GetOwner(), Entry.FilterVariableID, FGameplayTag());
        }
    }
    // Actor is not null here, so stale entries, which resolve to null, never match and are left in
    // place.
    OverlappedActors.RemoveAll([Actor](const TWeakObjectPtr<AActor>& Entry) { return Entry.Get() == Actor; });
}

void UFilterSphereArea::RemoveAllOverlapFilters()
{
    // Walking backwards means a removal only shifts entries already visited: with A, B and C
    // listed, index 2 drops C, then 1 drops B, then 0 drops A.
    for (int32 Index = OverlappedActors.Num() - 1; Index >= 0; --Index)
    {
        // A removal can shorten the list by more than one entry.
        if (Index < OverlappedActors.Num())
        {
            if (AActor* Actor = OverlappedActors[Index].Get())
            {
                RemoveFilteredActor(Actor);
            }
        }
    }
}

void UFilterSphereArea::OnSphereBeginOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*,
                                             int32, bool, const FHitResult&)
{
    // A dead owner takes in nobody new, which keeps the list from refilling after OnTakeDamage has
    // emptied it.
    if (!IsOwnerDead())
    {
        AddFilteredActor(OtherActor);
    }
}

void UFilterSphereArea::OnSphereEndOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*,
                                           int32)
{
    RemoveFilteredActor(OtherActor);
}

void UFilterSphereArea::OnTakeDamage(const FHitResult&, const DamageProperty&, const DamageResult&)
{
    // Reacts to the hit points rather than to the damage arguments, so hits the owner survives
    // change nothing here.
    if (IsOwnerDead())
    {
        RemoveAutoAddingPlayerFilters();
        RemoveAllOverlapFilters();
    }
}

void UFilterSphereArea::RemoveAutoAddingPlayerFilters()
{
    if (ACharacterBase* Player = FindPlayerCharacter())
    {
        for (const FilterContainer& Entry : AutoAddPlayerFilters)
        {
            IFilterInterface::Execute_RemoveFilter(Player, GetOwner(), Entry.FilterVariableID, FGameplayTag());
        }
    }
    // Clearing the flag re-arms TickComponent: a living owner gets the player filters added again
    // on its next tick, while a dead one is held back by IsOwnerDead.
    bPlayerFiltersAdded = false;
}
