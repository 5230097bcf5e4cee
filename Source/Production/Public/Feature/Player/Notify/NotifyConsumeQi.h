// The notifies that make the player pay qi from an animation:
// UNotifyConsumeQi: pays QiAmount when bOverrideQiAmount is set (overheating first when the player
// holds less), unless the player's qi costs are waived.
// UNotifyConsumeQiActiveSkill: pays the qi cost of the active skill, overheat damage included.
// UNotifyConsumeQiActiveSkillAndHeal: the same, then heals HealAmount hit points.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyConsumeQi : public UAnimNotify
{
    DECLARE_CLASS(UNotifyConsumeQi, UAnimNotify)
public:
    bool bOverrideQiAmount = false;
    int32 QiAmount = 0;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifyConsumeQiActiveSkill : public UAnimNotify
{
    DECLARE_CLASS(UNotifyConsumeQiActiveSkill, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    FString GetNotifyName() const override { return TEXT("Consume Qi Active Skill"); }
};

class PRODUCTION_API UNotifyConsumeQiActiveSkillAndHeal : public UNotifyConsumeQiActiveSkill
{
    DECLARE_CLASS(UNotifyConsumeQiActiveSkillAndHeal, UNotifyConsumeQiActiveSkill)
public:
    float HealAmount = 0.0f;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    FString GetNotifyName() const override { return TEXT("Consume Qi Active Skill And Heal"); }
};
