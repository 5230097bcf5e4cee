// AShadowFlurryGhost: the pooled ghost of the player that the shadow flurry skill sends to repeat
// an attack. The player draws it from the level's shared pool, hands it the skill data and itself
// before the spawn is finished, and places it in front of itself.
#pragma once

#include "CoreMinimal.h"
#include "PooledActor.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;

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

class PRODUCTION_API AShadowFlurryGhost : public APooledActor
{
    DECLARE_CLASS(AShadowFlurryGhost, APooledActor)
public:
    // Keeps the spawning player (weakly) and a copy of the data.
    void InitGhost(ACharacterBase* InPlayer, const ShadowFlurrySkillData& InSkillData);
    ACharacterBase* GetGhostOwner() const { return GhostOwner.Get(); }
    const ShadowFlurrySkillData& GetSkillData() const { return SkillData; }
    UAnimMontage* GetAttackMontage() const { return SkillData.AttackMontage; }

private:
    TWeakObjectPtr<ACharacterBase> GhostOwner;
    ShadowFlurrySkillData SkillData;
};
