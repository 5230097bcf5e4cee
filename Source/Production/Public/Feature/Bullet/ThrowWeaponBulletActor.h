// AThrowWeaponBulletActor: the bullet of a thrown weapon. It flies and hits as any bullet; its
// weapon mesh ("WeaponMeshComp", under the root sphere) is dressed as the weapon that left the hand
// by the throw notifies.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Weapon/WeaponLookInterface.h"

class APickableWeapon;
class UStaticMeshComponent;

class PRODUCTION_API AThrowWeaponBulletActor : public ABulletActorBase, public IWeaponLookInterface
{
    DECLARE_CLASS(AThrowWeaponBulletActor, ABulletActorBase)
public:
    AThrowWeaponBulletActor();

    UStaticMeshComponent* StaticMeshComponent = nullptr;

    // Takes the weapon's static mesh and, slot by slot, its materials: the bullet looks like the
    // weapon that left the hand.
    void TakeWeaponLook(const APickableWeapon& Weapon) override;
};
