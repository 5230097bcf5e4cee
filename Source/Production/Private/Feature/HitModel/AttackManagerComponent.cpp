/*
 * Keeps a list of the attack trace components on an actor and finds them by weapon name. BeginPlay
 * fills the list from the owner's components, and RegisterAttackComponent can add more later. The
 * entries are weak pointers, so each lookup checks that the component still exists.
 */
#include "Feature/HitModel/AttackManagerComponent.h"

#include "Feature/HitModel/AttackTraceComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackManagerComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AttackComponents, CPF_BlueprintVisible | CPF_Transient);
}

void UAttackManagerComponent::BeginPlay()
{
    Super::BeginPlay();
    const AActor* Owner = GetOwner();
    if (!Owner)
    {
        return;
    }
    for (UActorComponent* Component : Owner->GetComponents())
    {
        // The cast gives null for other component types, which RegisterAttackComponent ignores.
        RegisterAttackComponent(Cast<UAttackTraceComponent>(Component));
    }
}

void UAttackManagerComponent::RegisterAttackComponent(UAttackTraceComponent* Trace)
{
    if (Trace)
    {
        // AddUnique makes a second registration of the same component harmless.
        AttackComponents.AddUnique(TWeakObjectPtr<UAttackTraceComponent>(Trace));
    }
}

TArray<UAttackTraceComponent*> UAttackManagerComponent::GetAllRegisteredAttackComponents() const
{
    TArray<UAttackTraceComponent*> Result;
    for (const TWeakObjectPtr<UAttackTraceComponent>& Entry : AttackComponents)
    {
        if (UAttackTraceComponent* Trace = Entry.Get())
        {
            Result.Add(Trace);
        }
    }
    return Result;
}

UAttackTraceComponent* UAttackManagerComponent::GetAttackComponent(FName WeaponName) const
{
    // With a single live entry WeaponName is not compared, so callers get that component whatever
    // name they pass. With more entries, the first one registered under the name wins.
    if (AttackComponents.Num() == 1 && AttackComponents[0].IsValid())
    {
        return AttackComponents[0].Get();
    }
    for (const TWeakObjectPtr<UAttackTraceComponent>& Entry : AttackComponents)
    {
        UAttackTraceComponent* Trace = Entry.Get();
        if (Trace && Trace->WeaponName == WeaponName)
        {
            return Trace;
        }
    }
    return nullptr;
}
