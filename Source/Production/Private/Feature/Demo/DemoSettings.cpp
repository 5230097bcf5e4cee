/*
 * Registers the demo's end point and end screen class as settings kept in the Game config, and
 * answers false whenever asked whether this is a demo build.
 */
#include "Feature/Demo/DemoSettings.h"

#include "Feature/UI/DemoEndScreenWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDemoSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, EndAtChapter, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, EndAtLevelIndex, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, EndScreenWidgetClass, CPF_Config | CPF_Edit);
    REFLECT_STATIC_FUNCTION(Class, IsDemoBuild, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UDemoSettings::IsDemoBuild()
{
    return false;
}
