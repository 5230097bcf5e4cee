// SkillIconData: one row of the skill icon table: how the icons of one kind of skill look.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/GameCore/Types/SkillTypes.h"

class UMaterialInterface;

struct PRODUCTION_API SkillIconData : public FTableRowBase
{
    DECLARE_STRUCT(SkillIconData, FTableRowBase)
    ESkillType IconType = ESkillType::None;
    // The background of a skill owned for the current run only.
    UMaterialInterface* TemporaryBackground = nullptr;
    UMaterialInterface* Background = nullptr;
    UMaterialInterface* Border = nullptr;
    UMaterialInterface* Ornate = nullptr;
    UMaterialInterface* Hover = nullptr;
};
