#include "Feature/GameCore/Types/TutorialTypes.h"

#include "Engine/World.h"
#include "Media/MediaSource.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TutorialDescription, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Topic, Edit);
    REFLECT_PROPERTY(Struct, GoalText, Edit);
    REFLECT_PROPERTY(Struct, Description, Edit);
    REFLECT_PROPERTY(Struct, SubLevelRef, Edit);
    REFLECT_PROPERTY(Struct, MediaSource, Edit);
    REFLECT_PROPERTY(Struct, bCanSeeDetailTutorialDuringFight, Edit);
    REFLECT_PROPERTY(Struct, AnalyticsID, Edit);
}

IMPLEMENT_STRUCT(TutorialGuideData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, TutorialID, Edit);
    REFLECT_PROPERTY(Struct, bOverrideData, Edit);
    REFLECT_PROPERTY(Struct, Topic, Edit);
    REFLECT_PROPERTY(Struct, Detail, Edit);
    REFLECT_PROPERTY(Struct, MediaSource, Edit);
    REFLECT_PROPERTY(Struct, bIgnoreTutorialSetting, Edit);
}
