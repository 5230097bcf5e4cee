// UAttackManagerComponent: the attack traces of a character, registered by slot name; the attack
// windows open and close them. At begin play it registers every attack trace of its owner once.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UAttackTraceComponent;

class UAttackManagerComponent : public UActorComponent
{
    DECLARE_CLASS(UAttackManagerComponent, UActorComponent)
public:
    TArray<TWeakObjectPtr<UAttackTraceComponent>> AttackComponents;

    void BeginPlay() override;
    void RegisterAttackComponent(UAttackTraceComponent* Trace);
    void UnregisterAllAttackComponent() { AttackComponents.Reset(); }
    TArray<UAttackTraceComponent*> GetAllRegisteredAttackComponents() const;
    // The only registered trace whatever its name, else the first valid one named WeaponName.
    UAttackTraceComponent* GetAttackComponent(FName WeaponName) const;
};
