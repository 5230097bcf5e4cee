/*
 * Gives a thrown bullet the appearance of a pickable weapon: the constructor hangs a static mesh
 * on RootBullet, and TakeWeaponLook later copies mesh and materials onto it.
 */
#include "Feature/Bullet/ThrowWeaponBulletActor.h"

#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AThrowWeaponBulletActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StaticMeshComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    Class.Interface<IWeaponLookInterface>();
}

AThrowWeaponBulletActor::AThrowWeaponBulletActor()
{
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("WeaponMeshComp")));
    StaticMeshComponent->SetupAttachment(RootBullet);
}

void AThrowWeaponBulletActor::TakeWeaponLook(const APickableWeapon& Weapon)
{
    const UStaticMeshComponent* WeaponMesh = Weapon.StaticMeshComponent;
    // If either mesh component is missing, the bullet keeps the look it has.
    if (!StaticMeshComponent || !WeaponMesh)
    {
        return;
    }
    StaticMeshComponent->SetStaticMesh(WeaponMesh->GetStaticMesh());
    // GetMaterial includes overrides made on the weapon, which the mesh asset alone would not
    // carry.
    for (int32 Slot = 0; Slot < WeaponMesh->GetNumMaterials(); ++Slot)
    {
        StaticMeshComponent->SetMaterial(Slot, WeaponMesh->GetMaterial(Slot));
    }
}
