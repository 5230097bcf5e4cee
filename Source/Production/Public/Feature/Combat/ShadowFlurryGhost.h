// AShadowFlurryGhost: the pooled ghost of the player that the shadow flurry skill sends to repeat
// an attack. The player draws it from the level's shared pool, hands it the skill data and itself
// before the spawn is finished, and places it in front of itself. The ghost plays the skill's
// montage (content) with its own attack traces ("AttackManagerComp"): what they hit counts as the
// player's hit, and a window that closes without a hit tells the player of a Miss. It follows the
// montage's root motion at half the distance and is on its player's team.
//
// Rules a caller must know:
// - Its mesh comes from GetSkeletonMesh, which content overrides; without one the ghost stays put.
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "GenericTeamAgentInterface.h"
#include "PooledActor.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;
class UAttackManagerComponent;
class USkeletalMeshComponent;

// The shadow flurry attack notify's settings.
struct PRODUCTION_API ShadowFlurrySkillData
{
    DECLARE_STRUCT(ShadowFlurrySkillData)

    // Seconds before the ghost appears (0 or less: at once).
    float ShadowSpawnDelay = 0.15f;
    // Distance in front of the player at which the ghost appears.
    float ShadowOffset = 0.0f;
    UAnimMontage* AttackMontage = nullptr;
};

class PRODUCTION_API AShadowFlurryGhost : public APooledActor,
                                          public IAttackableInterface,
                                          public IGenericTeamAgentInterface
{
    DECLARE_CLASS(AShadowFlurryGhost, APooledActor)
public:
    AShadowFlurryGhost();

    UAttackManagerComponent* AttackManagerComp = nullptr;

    // Keeps the spawning player (weakly) and a copy of the data.
    void InitGhost(ACharacterBase* InPlayer, const ShadowFlurrySkillData& InSkillData);
    ACharacterBase* GetGhostOwner() const { return GhostOwner.Get(); }
    const ShadowFlurrySkillData& GetSkillData() const { return SkillData; }
    UAnimMontage* GetAttackMontage() const { return SkillData.AttackMontage; }

    // The ghost's skeletal mesh; none natively (content supplies it).
    USkeletalMeshComponent* GetSkeletonMesh() const;
    virtual USkeletalMeshComponent* GetSkeletonMesh_Implementation() const { return nullptr; }

    // ---- Attacks ---------------------------------------------------------------------------------
    void EnableAttackCollision(FName SlotName, int32 WindowId, const DamageCalculation& Calculation,
                               const FGameplayTagContainer& ShapeTags) override;
    void DisableAttackCollision(FName SlotName, int32 WindowId) override;
    void OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation) override;

    FGenericTeamId GetGenericTeamId() const override;

    void Tick(float DeltaSeconds) override;

private:
    TWeakObjectPtr<ACharacterBase> GhostOwner;
    ShadowFlurrySkillData SkillData;
};
