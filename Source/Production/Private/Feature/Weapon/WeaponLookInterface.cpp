/*
 * Passes a weapon's look to actors implementing IWeaponLookInterface; other actors and a null
 * weapon are skipped without a report.
 */
#include "Feature/Weapon/WeaponLookInterface.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWeaponLookInterface, "/Script/Production") {}

void IWeaponLookInterface::DressAsWeapon(AActor* Actor, const APickableWeapon* Weapon)
{
    if (IWeaponLookInterface* Dressable = Cast<IWeaponLookInterface>(Actor); Dressable && Weapon)
    {
        Dressable->TakeWeaponLook(*Weapon);
    }
}
