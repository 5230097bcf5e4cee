// SkillTagData: one row of the skill tag table (UConfigGame::SkillTagData): a skill's row name
// to its gameplay tag.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "GameplayTagContainer.h"

struct PRODUCTION_API SkillTagData : public FTableRowBase
{
    DECLARE_STRUCT(SkillTagData, FTableRowBase)
    FGameplayTag SkillTag;
};
