// AThrowWeaponBulletActor: the bullet of a thrown weapon. Its static mesh is dressed as the weapon
// that left the hand by the throw notifies.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APickableWeapon;
class UStaticMeshComponent;

class PRODUCTION_API AThrowWeaponBulletActor : public AActor
{
    DECLARE_CLASS(AThrowWeaponBulletActor, AActor)
public:
    AThrowWeaponBulletActor();

    // The root.
    UStaticMeshComponent* StaticMeshComponent = nullptr;

    // Takes the weapon's static mesh and, slot by slot, its materials: the bullet looks like the
    // weapon that left the hand.
    void TakeWeaponLook(const APickableWeapon& Weapon);
    // Dresses Bullet as Weapon when the bullet is a thrown-weapon bullet and the weapon is given.
    static void DressAsWeapon(AActor* Bullet, const APickableWeapon* Weapon);
};
