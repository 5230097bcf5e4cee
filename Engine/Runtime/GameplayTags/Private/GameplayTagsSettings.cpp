/*
 * Registers the settings class with reflection under the GameplayTags config name, with both tag
 * lists as config properties; the constructor sets its category and section.
 */
#include "GameplayTagsSettings.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameplayTagsSettings, "/Script/GameplayTags", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("GameplayTags"));
    REFLECT_PROPERTY(Class, GameplayTagList, CPF_Config);
    REFLECT_PROPERTY(Class, GameplayTagTableList, CPF_Config);
}

UGameplayTagsSettings::UGameplayTagsSettings()
{
    CategoryName = TEXT("Project");
    SectionName = TEXT("GameplayTags");
}
