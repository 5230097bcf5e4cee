// UDeveloperSettings: the base of every settings class shown in the project settings. Its values
// live in the class default object: defaults come from the constructor, overrides from the
// configuration the class names (section = the class path, "/Script/Production.ConfigGame").
//
//   class UConfigGame : public UDeveloperSettings { DECLARE_CLASS(UConfigGame, UDeveloperSettings) ... };
//   IMPLEMENT_CLASS(UConfigGame, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
//   {
//       Class.ConfigName("Game");
//       REFLECT_PROPERTY(Class, LoadingGateFailsafeTime, CPF_Config);
//   }
//   const UConfigGame* Config = GetDefault<UConfigGame>();
//
// Rules a caller must know:
// - Read settings through GetDefault<T>() (GetMutableDefault<T>() to change them at run time).
//   The default object loads its CPF_Config properties when it is made; a settings class
//   registered without CLASS_Config still gets that load here.
// - Only CPF_Config properties are read from and written to the configuration.
// - TryUpdateDefaultConfigFile writes the config properties into the saved override of the
//   class's configuration (<Saved>/Config/<Name>.ini) and flushes it; the project's Default*.ini
//   files are never written.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UDeveloperSettings : public UObject
{
    DECLARE_CLASS(UDeveloperSettings, UObject)
public:
    UDeveloperSettings();

    // Where the settings are listed: container ("Project" or "Editor"), category ("Game",
    // "Engine", "Plugins") and section (the class's short name unless set).
    virtual FName GetContainerName() const;
    virtual FName GetCategoryName() const;
    virtual FName GetSectionName() const;

    // The configuration the settings live in ("Game", "Engine"); None when the class names none.
    FName GetConfigName() const;
    // The configuration section of the settings: the class path.
    FString GetConfigSectionName() const;

    // Writes the config properties of this object into the saved override of its configuration
    // and flushes it. False when the class names no configuration or the write failed.
    bool TryUpdateDefaultConfigFile();

    void PostInitProperties() override;

protected:
    // Subclass constructors set these to place the settings in the project settings.
    FName ContainerName;
    FName CategoryName;
    FName SectionName;
};
