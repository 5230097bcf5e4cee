/*
 * Registers the tutorial input structs, TutorialData and the UNotifyTutorialTip class with the
 * reflection system under /Script/Production. Each listed property is both editable and readable
 * from Blueprint, and the code holds no runtime logic. A member must be listed here as well as
 * declared, or name-based access through reflection will not find it.
 */
#include "Feature/Tutorial/NotifyTutorialTip.h"

#include "Blueprint/UserWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TutorialInputData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, InputName, Edit);
    REFLECT_PROPERTY(Struct, bIsAction, Edit);
    REFLECT_PROPERTY(Struct, PlayerAction, Edit);
}

IMPLEMENT_STRUCT(TutorialMultipleInputsData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Inputs, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(TutorialData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, UniqueID, Edit);
    REFLECT_PROPERTY(Struct, TutorialTextID, Edit);
    REFLECT_PROPERTY(Struct, Inputs, Edit);
}

IMPLEMENT_CLASS(UNotifyTutorialTip, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Tutorial, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
    REFLECT_PROPERTY(Class, CompletedWidgetClass, Edit);
    REFLECT_PROPERTY(Class, CompleteDuration, Edit);
}
