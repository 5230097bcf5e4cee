#include "GameplayTagsSettings.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameplayTagsSettings, "/Script/GameplayTags", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("GameplayTags"));
    Class.Property("GameplayTagList", &UGameplayTagsSettings::GameplayTagList, CPF_Config);
    Class.Property("GameplayTagTableList", &UGameplayTagsSettings::GameplayTagTableList, CPF_Config);
}

UGameplayTagsSettings::UGameplayTagsSettings()
{
    CategoryName = TEXT("Project");
    SectionName = TEXT("GameplayTags");
}
