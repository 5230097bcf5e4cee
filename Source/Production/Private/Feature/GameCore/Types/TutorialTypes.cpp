/*
 * Registers four tutorial structs with the reflection system under /Script/Production, which is
 * how the editor and Blueprints come to see their fields. Each block stands alone and only lists
 * fields with their access flags; no state is kept and no tutorial logic runs here.
 */
#include "Feature/GameCore/Types/TutorialTypes.h"

#include "Engine/World.h"
#include "Feature/GameCore/TutorialCheckActionBase.h"
#include "Media/MediaSource.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TutorialDescription, "/Script/Production")
{
    // Edit together with BlueprintVisible, and no read-only flag, lets designers set the field in
    // a details panel and lets Blueprints both read and write it.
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

IMPLEMENT_STRUCT(TutorialActionData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Text, Edit);
    // The instanced flag marks ActionType as an object owned by the data that holds it and edited
    // in place, not a reference to a shared asset.
    REFLECT_PROPERTY(Struct, ActionType, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, CooldownCheckTime, Edit);
}

IMPLEMENT_STRUCT(TutorialTextData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, TutorialTitle, Edit);
    REFLECT_PROPERTY(Struct, TutorialText, Edit);
    REFLECT_PROPERTY(Struct, bIsActionListTutorial, Edit);
    REFLECT_PROPERTY(Struct, TutorialActionData, Edit);
}
