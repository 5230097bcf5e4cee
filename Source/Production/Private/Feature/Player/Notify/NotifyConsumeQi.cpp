/*
 * Three animation notifies that change the owning player's Qi or health at one moment of a
 * montage. The first spends an amount set on the notify, the second spends the active skill's
 * cost, and the third adds hit points. They share one helper that finds the player, and without a
 * player they do nothing past the base call.
 */
#include "Feature/Player/Notify/NotifyConsumeQi.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/SkillManagerComponent.h"
#include "UObject/Reflection.h"

namespace
{
// Returns null both for a null mesh and for an owner that is not a player character, so callers
// need a single check.
ACharacterPlayerBase* PlayerOf(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
}
} // namespace

IMPLEMENT_CLASS(UNotifyConsumeQi, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bOverrideQiAmount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiAmount, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UNotifyConsumeQiActiveSkill, "/Script/Production") {}

IMPLEMENT_CLASS(UNotifyConsumeQiActiveSkillAndHeal, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HealAmount, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyConsumeQi::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    // The amount set on the notify counts only while bOverrideQiAmount is on; otherwise this
    // notify spends nothing.
    if (!Player || !bOverrideQiAmount || Player->ShouldIgnoreQiCost())
    {
        return;
    }
    // Has to be tested before ConsumeQi changes the value. With QiAmount 30, a player holding 20
    // is overheated and one holding exactly 30 is not; in both cases ConsumeQi is still asked for
    // the full 30.
    if (Player->GetQiValue() < QiAmount)
    {
        Player->SetOverheat(true);
    }
    Player->ConsumeQi(QiAmount);
}

void UNotifyConsumeQiActiveSkill::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    // The cost is read when the notify fires, so it is that of the skill active at this moment.
    // The overheat decision is left to the player's method.
    if (const USkillManagerComponent* Skills = Player ? Player->GetSkillManagerComponent() : nullptr)
    {
        Player->ConsumeQiAndCalculateOverheatDamage(Skills->ActiveSkillQiCost);
    }
}

void UNotifyConsumeQiActiveSkillAndHeal::Notify(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    // The base notify has already run; this step itself only heals and touches no Qi.
    if (ACharacterPlayerBase* Player = PlayerOf(MeshComp))
    {
        Player->AddHitPoint(HealAmount, EHealType::Default);
    }
}
