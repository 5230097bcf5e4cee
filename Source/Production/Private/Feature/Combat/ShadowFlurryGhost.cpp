#include "Feature/Combat/ShadowFlurryGhost.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(ShadowFlurrySkillData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ShadowSpawnDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ShadowOffset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, AttackMontage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(AShadowFlurryGhost, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetAttackMontage, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void AShadowFlurryGhost::InitGhost(ACharacterBase* InPlayer, const ShadowFlurrySkillData& InSkillData)
{
    GhostOwner = InPlayer;
    SkillData = InSkillData;
}
