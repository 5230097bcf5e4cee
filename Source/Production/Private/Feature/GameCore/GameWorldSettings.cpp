#include "Feature/GameCore/GameWorldSettings.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AGameWorldSettings, "/Script/Production")
{
    Class.Property("bIsCutSceneManager", &AGameWorldSettings::bIsCutSceneManager,
                   CPF_Edit | CPF_BlueprintVisible);
    Class.Property("bEnableTokenManager", &AGameWorldSettings::bEnableTokenManager,
                   CPF_Edit | CPF_BlueprintVisible);
    Class.Property("bEnableCommandManager", &AGameWorldSettings::bEnableCommandManager,
                   CPF_Edit | CPF_BlueprintVisible);
    Class.Property("bEnableSkillManager", &AGameWorldSettings::bEnableSkillManager,
                   CPF_Edit | CPF_BlueprintVisible);
    Class.Property("bEnableCodexManager", &AGameWorldSettings::bEnableCodexManager,
                   CPF_Edit | CPF_BlueprintVisible);
    Class.Property("bEnableWitchTimeManager", &AGameWorldSettings::bEnableWitchTimeManager,
                   CPF_Edit | CPF_BlueprintVisible);
}

AGameWorldSettings::AGameWorldSettings() = default;

AGameWorldSettings::AGameWorldSettings(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

bool AGameWorldSettings::ShouldCreateManager(bool bEngineAllows, const UObject* Outer, FManagerSwitch Switch)
{
    if (!bEngineAllows)
    {
        return false;
    }
    const UWorld* World = Cast<UWorld>(Outer);
    if (!World)
    {
        return true;
    }
    const AGameWorldSettings* Settings = Cast<AGameWorldSettings>(World->GetWorldSettings(false, false));
    if (!Settings || !Switch)
    {
        return true;
    }
    return Settings->*Switch;
}
