// UFilterSphereArea: a sphere that puts filters on the characters inside it (and on the player,
// through AutoAddPlayerFilters). At begin play it listens to its own overlaps and, when its owner
// is a character, to that character's damage and its return to the pool.
//
// Rules a caller must know:
// - An owner that is not a character gets only the overlap handlers.
// - The handlers are where the filters are added and removed; here they keep the lists of actors
//   inside. Game thread only.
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
    TArray<FilterContainer> AutoAddPlayerFilters;
    TArray<FilterContainer> OverlappedAddFilters;
    TArray<TWeakObjectPtr<AActor>> OverlappedActors;
    TArray<TWeakObjectPtr<AActor>> OverlappedDuringBeginPlayActors;

    void BeginPlay() override;

    void OnSphereBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                              UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                              const FHitResult& SweepResult);
    void OnSphereEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    void OnTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result);
    void RemoveAutoAddingPlayerFilters();

    ACharacterBase* GetOwnerCharacter() const;

private:
    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
};
