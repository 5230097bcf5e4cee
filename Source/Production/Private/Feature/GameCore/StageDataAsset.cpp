/*
 * Describes stages to the reflection system: the fields of one StageDefinition, and the asset
 * whose Stages property holds the definitions. A field left out of these lists would still work in
 * C++ but would be missing from the editor and from reflected loading and saving.
 */
#include "Feature/GameCore/StageDataAsset.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(StageDefinition, "/Script/Production")
{
    // Registered names are the keys under which assets store their values, so renaming a member
    // here detaches existing data from it.
    REFLECT_PROPERTY(Struct, StageId, Edit);
    REFLECT_PROPERTY(Struct, DisplayName, Edit);
    REFLECT_PROPERTY(Struct, Description, Edit);
    REFLECT_PROPERTY(Struct, Image, Edit);
    REFLECT_PROPERTY(Struct, Level, Edit);
    REFLECT_PROPERTY(Struct, PrereqStages, Edit);
    REFLECT_PROPERTY(Struct, bStartRunWhenLevelOpens, Edit);
    REFLECT_PROPERTY(Struct, Difficulty, Edit);
    REFLECT_PROPERTY(Struct, ProgressionIgnites, Edit);
    REFLECT_PROPERTY(Struct, ProgressionInstants, Edit);
    REFLECT_PROPERTY(Struct, ProgressionCodex, Edit);
    REFLECT_PROPERTY(Struct, ShopSkillUnlocks, Edit);
    REFLECT_PROPERTY(Struct, PermanentCharmPool, Edit);
    REFLECT_PROPERTY(Struct, PermanentCharmLimit, Edit);
    REFLECT_PROPERTY(Struct, BossBonusXP, Edit);
    REFLECT_PROPERTY(Struct, ExtraIgniteSlotsOnFirstClear, Edit);
    REFLECT_PROPERTY(Struct, ExtraInstantSlotsOnFirstClear, Edit);
}

IMPLEMENT_CLASS(UStageDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Stages, Edit);
}
