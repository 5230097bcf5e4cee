#include "Feature/Narrative/Cutscene/CutsceneContext.h"

#include "GameFramework/Actor.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(MovieSceneSequencePlaybackSettings, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, PlayRate, Edit);
    REFLECT_PROPERTY(Struct, LoopCount, Edit);
    REFLECT_PROPERTY(Struct, bPauseAtEnd, Edit);
    REFLECT_PROPERTY(Struct, bHidePlayer, Edit);
    REFLECT_PROPERTY(Struct, bHideHud, Edit);
}

IMPLEMENT_STRUCT(CutsceneContext, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, LSSettings, Edit);
    REFLECT_PROPERTY(Struct, bIsForceStopAllPreviousCutscene, Edit);
    REFLECT_PROPERTY(Struct, bIgnoreStopBehaviorTree, Edit);
    REFLECT_PROPERTY(Struct, bIsSaveUniqueID, Edit);
    REFLECT_PROPERTY(Struct, bIsUseLastActorAsRequestActor, Edit);
    REFLECT_PROPERTY(Struct, RequestActor, CPF_BlueprintVisible | CPF_Transient);
}

IMPLEMENT_STRUCT(InstanceCutsceneContext, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bIsSkipOtherCutSceneInBuffer, Edit);
    REFLECT_PROPERTY(Struct, bIsUseLastActor, Edit);
}
