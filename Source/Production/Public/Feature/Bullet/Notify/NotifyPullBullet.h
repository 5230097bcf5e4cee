// UNotifyPullBullet: the player's pulling shot. It spawns one bullet; when that bullet hits a
// character (Hit only), a large enemy sends the player rushing to it, any other character is
// pulled to the player, who plays the pull montage; the pull ends when the pulled character
// touches the player's capsule, or when the bullet goes back to its pool.
//
// Rules a caller must know:
// - Fired by anything but the player the bullet still spawns, and nothing follows its hits.
// - Out of qi and nearly dead, the player's pulling bullet carries NearlyDeadDamage instead.
// - The notify reports to the player who fired it last (notify state is shared).
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/PlayerRushAttackParams.h"
#include "Feature/Projectile/SpawnBulletInterface.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;

struct PRODUCTION_API PullBulletProperty
{
    DECLARE_STRUCT(PullBulletProperty)

    ::BulletClass BulletActorClass;
    float PullDistanceMultiply = 0.0f;
    ::DamageCalculation NearlyDeadDamage;
};

class PRODUCTION_API UNotifyPullBullet : public UAnimNotify, public ISpawnBulletInterface
{
    DECLARE_CLASS(UNotifyPullBullet, UAnimNotify)
public:
    PullBulletProperty BulletProperty;
    UAnimMontage* PullSuccessMontage = nullptr;
    PlayerRushAttackParams PullRushParams;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;

    void OnBulletTargetHit(ABulletActorBase* Bullet, AActor* TargetActor, const DamageResult& InDamageResult);
    void OnBulletPoolEndPlay(ABulletActorBase* Bullet);

    ACharacterPlayerBase* GetNotifyPlayer() const { return NotifyPlayer.Get(); }

private:
    TWeakObjectPtr<ACharacterPlayerBase> NotifyPlayer;
};
