// UNotifyAIThrowAttack: a montage moment at which an enemy throws the weapon in its left hand: the
// hand is emptied, the bullets spawn dressed as the weapon, and the picked weapon actor is
// destroyed. An enemy without a throwable weapon in the left hand throws nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/Projectile/NotifyBullet.h"

class PRODUCTION_API UNotifyAIThrowAttack : public UNotifyBullet
{
    DECLARE_CLASS(UNotifyAIThrowAttack, UNotifyBullet)
public:
    // Edited, not read: the left hand is always the one thrown from.
    EAIWeaponHanded Hand = EAIWeaponHanded::None;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    void SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context) override;
};
