/*
 * Exposes per-world manager switches and decides from them whether a manager may be created. The
 * engine's refusal is final, and a world can only opt out: wherever no switch can be read, the
 * answer is yes.
 */
#include "Feature/GameCore/GameWorldSettings.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AGameWorldSettings, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsCutSceneManager, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEnableTokenManager, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEnableCommandManager, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEnableSkillManager, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEnableCodexManager, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bEnableWitchTimeManager, CPF_Edit | CPF_BlueprintVisible);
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
    // The second false asks for no assertion when the world has no settings actor; the cast then
    // yields null for that case and for settings of another class.
    const AGameWorldSettings* Settings = Cast<AGameWorldSettings>(World->GetWorldSettings(false, false));
    // Testing Switch matters because reading through a null member pointer is undefined.
    if (!Settings || !Switch)
    {
        return true;
    }
    return Settings->*Switch;
}
