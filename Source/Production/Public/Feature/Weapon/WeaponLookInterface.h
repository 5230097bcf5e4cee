// WeaponLookInterface: something that can be dressed as a weapon that left a hand (the bullet of a
// thrown weapon). The throw notifies dress the bullets they spawn through it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

class AActor;
class APickableWeapon;

class PRODUCTION_API UWeaponLookInterface : public UInterface
{
    DECLARE_CLASS(UWeaponLookInterface, UInterface)
};

class PRODUCTION_API IWeaponLookInterface
{
    DECLARE_INTERFACE(IWeaponLookInterface, UWeaponLookInterface)

    // Takes the look (mesh and materials) of Weapon.
    virtual void TakeWeaponLook(const APickableWeapon& Weapon) { (void)Weapon; }

    // Dresses Actor as Weapon when the actor takes weapon looks and the weapon is given.
    static void DressAsWeapon(AActor* Actor, const APickableWeapon* Weapon);
};
