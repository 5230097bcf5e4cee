// The player's bullet notifies. UNotifyBulletPlayerAim aims its bullets along the camera while
// the player aims (at the character the aim ray hits, else at the ray's far point) and speeds
// them up by the aim factor; its subclasses are the quick shot (pays qi, may heal), the palm strike
// (pays qi, kept at full speed in aim bullet time) and the rush shot (sends the player rushing to
// the character its bullet hits).
//
// Rules a caller must know:
// - The quick-shot, palm and rush notifies act for the player character only; fired by anything
//   else they do nothing (the rush shot still spawns, as a plain bullet notify).
// - Each firing forgets the bullets of the firing before (SpawnedBullets holds only the latest).
// - The rush notify reports to the player who fired it last (notify state is shared).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/PlayerRushAttackParams.h"
#include "Feature/Projectile/NotifyBullet.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UNotifyBulletPlayerAim : public UNotifyBullet
{
    DECLARE_CLASS(UNotifyBulletPlayerAim, UNotifyBullet)
public:
    float AimBulletSpeedMultiplier = 2.5f;
    bool OverrideAimBulletSpeedMultiplier = false;
    // Edited, not read by the notify.
    float MinAimDistance = 300.0f;

    FString GetNotifyName() const override { return TEXT("Player Aim Bullet"); }
    SpawnBulletContext MakeSpawnBulletContext(const BulletClass& Record, USkeletalMeshComponent* MeshComp) override;
    FRotator GetSpawnRotation(const SpawnBulletContext& Context) override;

    // How far along the aim ray a shot that hits no character aims.
    static constexpr double FarAimDistance = 1.0e8;

protected:
    // The player that fired the mesh's notify, when the owner is one.
    static ACharacterPlayerBase* PlayerOf(const USkeletalMeshComponent* MeshComp);
};

class PRODUCTION_API UNotifyQuickshot : public UNotifyBulletPlayerAim
{
    DECLARE_CLASS(UNotifyQuickshot, UNotifyBulletPlayerAim)
public:
    FString GetNotifyName() const override { return TEXT("Quickshot"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifyYulaiPalm : public UNotifyBulletPlayerAim
{
    DECLARE_CLASS(UNotifyYulaiPalm, UNotifyBulletPlayerAim)
public:
    int32 YulaiPlamQiConsumeAmount = 1;

    FString GetNotifyName() const override { return TEXT("YulaiPalm"); }
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    void SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context) override;
};

class PRODUCTION_API UNotifyBulletPlayerRushAttack : public UNotifyBulletPlayerAim
{
    DECLARE_CLASS(UNotifyBulletPlayerRushAttack, UNotifyBulletPlayerAim)
public:
    PlayerRushAttackParams Params;
    int32 ConsumeQiAmount = 0;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    void SetupBullet(ABulletActorBase* Bullet, const SpawnBulletContext& Context) override;

    void OnBulletTargetHit(ABulletActorBase* Bullet, AActor* TargetActor, const DamageResult& InDamageResult);
    void OnBulletPoolEndPlay(ABulletActorBase* Bullet);

    ACharacterPlayerBase* GetNotifyPlayer() const { return NotifyPlayer.Get(); }

private:
    TWeakObjectPtr<ACharacterPlayerBase> NotifyPlayer;
};
