#include "Feature/Narrative/Cutscene/CutsceneContext.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(CutsceneContext, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bIgnoreStopBehaviorTree, Edit);
    REFLECT_PROPERTY(Struct, bIsSaveUniqueID, Edit);
    REFLECT_PROPERTY(Struct, bIsUseLastActorAsRequestActor, Edit);
}

IMPLEMENT_STRUCT(InstanceCutsceneContext, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bIsSkipOtherCutSceneInBuffer, Edit);
    REFLECT_PROPERTY(Struct, bIsUseLastActor, Edit);
}
