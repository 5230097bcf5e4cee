/*
 * Throws the weapon an enemy has picked up: the left hand goes back to type Hand, the bullets are
 * spawned with the look of the weapon, and then the weapon is destroyed. Nothing happens if the
 * enemy has no weapon to throw.
 */
#include "Feature/Enemy/Notify/NotifyAIThrowAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "Feature/Weapon/WeaponLookInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAIThrowAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Hand, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyAIThrowAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                  const FAnimNotifyEventReference& EventReference)
{
    UAnimNotify::Notify(MeshComp, Animation, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    if (!Enemy || !Enemy->HasThrowWeapon())
    {
        return;
    }
    Enemy->SetWeaponLeftHandAndRightHand(EAIWeaponType::Hand, Enemy->WeaponTypeRightHanded);
    // The weapon of this throw only: the notify is shared by every enemy playing the montage.
    const TWeakObjectPtr<APickableWeapon> Weapon = Enemy->PickedWeapon;
    // The lambda holds a reference to a local, so it is valid only during this call. The weapon
    // must also still exist here, which is why it is destroyed afterwards.
    SpawnBullets(MeshComp,
                 [&Weapon](AActor* Bullet) { IWeaponLookInterface::DressAsWeapon(Bullet, Weapon.Get()); });
    Enemy->DestroyPickedWeapon();
}
