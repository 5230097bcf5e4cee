// UFilterSphereArea: an aura around its owner (typically an enemy). While the owner lives it puts
// AutoAddPlayerFilters on the player and OverlappedAddFilters on every character inside the
// sphere, through their filter interface, with the owner as requester and the default channel.
//
// Rules a caller must know:
// - The first tick applies the player's filters and the characters already inside; it runs
//   again only after RemoveAutoAddingPlayerFilters (the owner's return to its pool).
// - The owner's death (a hit leaving it at 0 hit points or less) removes everything; while it is
//   dead nothing is applied. An owner that is not a character keeps its filters on for good.
// - Each actor is registered once; only characters get filters. Game thread only.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/FilterTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

class PRODUCTION_API UFilterSphereArea : public USphereComponent
{
    DECLARE_CLASS(UFilterSphereArea, USphereComponent)
public:
    UFilterSphereArea();
    explicit UFilterSphereArea(const FObjectInitializer& ObjectInitializer);

    TArray<FilterContainer> AutoAddPlayerFilters;
    TArray<FilterContainer> OverlappedAddFilters;
    TArray<TWeakObjectPtr<AActor>> OverlappedActors;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // Registers the actor once; a character gets OverlappedAddFilters in order.
    void AddFilteredActor(AActor* Actor);
    // Takes a registered character's overlap filters off and forgets every entry of the actor.
    void RemoveFilteredActor(AActor* Actor);
    // RemoveFilteredActor for each registered actor still alive, last first.
    void RemoveAllOverlapFilters();

    void OnSphereBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                              UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                              const FHitResult& SweepResult);
    void OnSphereEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);
    // Takes the player's filters off; the next tick puts them on again while the owner lives.
    void RemoveAutoAddingPlayerFilters();

    ACharacterBase* GetOwnerCharacter() const;
    bool ArePlayerFiltersAdded() const { return bPlayerFiltersAdded; }

private:
    // The first local player's character, when it is one of the game's characters.
    ACharacterBase* FindPlayerCharacter() const;
    // True while the owner is a character at 0 hit points or below.
    bool IsOwnerDead() const;

    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    bool bPlayerFiltersAdded = false;
};
