/*
 * Throws an enemy's picked weapon at a point in its animation by switching the hand setup, running
 * the shared bullet notify with that weapon and then destroying it.
 */
#include "Feature/Bullet/Notify/NotifyAIThrowAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Bullet/Notify/NotifyPlayerThrowWeapon.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAIThrowAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Hand, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyAIThrowAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                  const FAnimNotifyEventReference& EventReference)
{
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    // An enemy whose weapon is already gone spawns no bullet and keeps its hand setup.
    if (!Enemy || !Enemy->HasThrowWeapon())
    {
        return;
    }
    Enemy->SetWeaponLeftHandAndRightHand(EAIWeaponType::Hand, Enemy->WeaponTypeRightHanded);
    // The weapon of this throw only: the notify is shared by every enemy playing the montage.
    RunBulletNotify(MeshComp, Animation, EventReference, Enemy->PickedWeapon.Get());
    // Has to come last, because the bullets are set up from a context that refers to this weapon.
    Enemy->DestroyPickedWeapon();
}

void UNotifyAIThrowAttack::SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context)
{
    UNotifyBullet::SetupBullet(Bullet, Context);
    UNotifyPlayerThrowWeapon::DressThrownBullet(Bullet, Context);
}
