/*
 * Gives a thrown bullet the look of the weapon it came from: DressAsWeapon accepts a plain actor,
 * does nothing unless it is this bullet type and a weapon was given, and otherwise copies mesh and
 * materials.
 */
#include "Feature/Projectile/ThrowWeaponBulletActor.h"

#include "Components/StaticMeshComponent.h"
#include "Feature/Projectile/PickableWeapon.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AThrowWeaponBulletActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StaticMeshComponent, CPF_BlueprintVisible | CPF_InstancedReference);
}

AThrowWeaponBulletActor::AThrowWeaponBulletActor()
{
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("StaticMeshComponent")));
    SetRootComponent(StaticMeshComponent);
}

void AThrowWeaponBulletActor::TakeWeaponLook(const APickableWeapon& Weapon)
{
    const UStaticMeshComponent* WeaponMesh = Weapon.StaticMeshComponent;
    if (!StaticMeshComponent || !WeaponMesh)
    {
        return;
    }
    StaticMeshComponent->SetStaticMesh(WeaponMesh->GetStaticMesh());
    // The materials are copied on top of the mesh because a weapon may override its mesh's own;
    // with two slots, 0 and 1 are set in turn.
    for (int32 Slot = 0; Slot < WeaponMesh->GetNumMaterials(); ++Slot)
    {
        StaticMeshComponent->SetMaterial(Slot, WeaponMesh->GetMaterial(Slot));
    }
}

void AThrowWeaponBulletActor::DressAsWeapon(AActor* Bullet, const APickableWeapon* Weapon)
{
    if (AThrowWeaponBulletActor* Thrown = Cast<AThrowWeaponBulletActor>(Bullet); Thrown && Weapon)
    {
        Thrown->TakeWeaponLook(*Weapon);
    }
}
