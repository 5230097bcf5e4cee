#include "Feature/TriggerBox/FilterSphereArea.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFilterSphereArea, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AutoAddPlayerFilters, CPF_Edit);
    REFLECT_PROPERTY(Class, OverlappedAddFilters, CPF_Edit);
    REFLECT_PROPERTY(Class, OverlappedActors, CPF_Transient);
    REFLECT_PROPERTY(Class, OverlappedDuringBeginPlayActors, CPF_Transient);
    REFLECT_FUNCTION(
        Class, OnSphereBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnSphereEndOverlap,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
    REFLECT_FUNCTION(Class, OnTakeDamage, {"HitResult", "DamageProperty", "DamageResult"});
    REFLECT_FUNCTION(Class, RemoveAutoAddingPlayerFilters, {}, FUNC_BlueprintCallable);
}

void UFilterSphereArea::BeginPlay()
{
    Super::BeginPlay();
    OnComponentBeginOverlap.AddUniqueDynamic(this, &UFilterSphereArea::OnSphereBeginOverlap);
    OnComponentEndOverlap.AddUniqueDynamic(this, &UFilterSphereArea::OnSphereEndOverlap);
    OwnerCharacter = Cast<ACharacterBase>(GetOwner());
    if (ACharacterBase* Character = OwnerCharacter.Get())
    {
        Character->OnEventCharacterTakeDamage.AddUniqueDynamic(this, &UFilterSphereArea::OnTakeDamage);
        Character->OnPoolEndEventDelegate.AddUniqueDynamic(this,
                                                           &UFilterSphereArea::RemoveAutoAddingPlayerFilters);
    }
}

ACharacterBase* UFilterSphereArea::GetOwnerCharacter() const
{
    return OwnerCharacter.Get();
}

void UFilterSphereArea::OnSphereBeginOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*,
                                             int32, bool, const FHitResult&)
{
    if (OtherActor && OtherActor != GetOwner())
    {
        OverlappedActors.AddUnique(TWeakObjectPtr<AActor>(OtherActor));
    }
}

void UFilterSphereArea::OnSphereEndOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*,
                                           int32)
{
    OverlappedActors.RemoveAll([OtherActor](const TWeakObjectPtr<AActor>& Entry)
                               { return !Entry.IsValid() || Entry.Get() == OtherActor; });
}

void UFilterSphereArea::OnTakeDamage(const FHitResult&, const DamageProperty&, const DamageResult&) {}

void UFilterSphereArea::RemoveAutoAddingPlayerFilters()
{
    OverlappedDuringBeginPlayActors.Reset();
}
