#include "Settings/DeveloperSettings.h"

#include "Misc/ConfigCacheIni.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogDeveloperSettings, Log, All);

IMPLEMENT_CLASS(UDeveloperSettings, "/Script/DeveloperSettings", CLASS_Abstract | CLASS_Config) {}

UDeveloperSettings::UDeveloperSettings() : ContainerName(TEXT("Project")), CategoryName(TEXT("Game")) {}

FName UDeveloperSettings::GetContainerName() const
{
    return ContainerName;
}

FName UDeveloperSettings::GetCategoryName() const
{
    return CategoryName;
}

FName UDeveloperSettings::GetSectionName() const
{
    return SectionName.IsNone() ? GetClass()->GetFName() : SectionName;
}

FName UDeveloperSettings::GetConfigName() const
{
    return GetClass()->GetConfigName();
}

FString UDeveloperSettings::GetConfigSectionName() const
{
    return GetClass()->GetPathName();
}

bool UDeveloperSettings::TryUpdateDefaultConfigFile()
{
    const FName ConfigName = GetConfigName();
    if (ConfigName.IsNone())
    {
        UE_LOG(LogDeveloperSettings, Warning, TEXT("%s names no configuration; its settings were not saved"),
               *GetClass()->GetName());
        return false;
    }
    SaveConfig();
    // SaveConfig flushes; a failed flush leaves the configuration dirty, so a second flush tells.
    if (!GConfig->Flush(ConfigName.ToString()))
    {
        UE_LOG(LogDeveloperSettings, Warning, TEXT("Could not write the settings of %s to configuration %s"),
               *GetClass()->GetName(), *ConfigName.ToString());
        return false;
    }
    return true;
}

void UDeveloperSettings::PostInitProperties()
{
    Super::PostInitProperties();
    // The object model loads config into the default objects of CLASS_Config classes; a settings
    // class registered without the flag still takes its overrides.
    if (HasAnyFlags(RF_ClassDefaultObject) && !GetClass()->HasAnyClassFlags(CLASS_Config))
    {
        LoadConfig();
    }
}
