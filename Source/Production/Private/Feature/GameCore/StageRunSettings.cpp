/*
 * Registers the stage run settings as a config class and resolves the run config asset on demand.
 * Values are bound to the Game config by name, while the constructor supplies the main menu level
 * used when config gives none. Callers get the run config through one loader, which may return
 * null.
 */
#include "Feature/GameCore/StageRunSettings.h"

#include "Engine/World.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, MainMenuLevel, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, bAllowHubExpSpending, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, InitialInstantSlots, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, MaxExtraInstantSlots, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, InstantSlotUnlockOrder, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, InitialIgniteSlots, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, MaxExtraIgniteSlots, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, IgniteSlotUnlockOrder, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, RunConfig, CPF_Config | CPF_Edit);
    REFLECT_FUNCTION(Class, LoadStageRunConfig, {}, FUNC_BlueprintCallable);
}

namespace
{
constexpr const TCHAR* DefaultMainMenuLevel = TEXT("/Game/Collections/Level/LV_MainMenu.LV_MainMenu");
} // namespace

// Stores only a path, so constructing the settings object does not load the level.
UStageRunSettings::UStageRunSettings() : MainMenuLevel(FSoftObjectPath(DefaultMainMenuLevel)) {}

UStageRunConfig* UStageRunSettings::LoadStageRunConfig() const
{
    if (RunConfig.IsNull())
    {
        return nullptr;
    }
    // An asset already in memory is returned directly; otherwise LoadSynchronous blocks the caller
    // until loading ends, and a failed load yields null.
    UStageRunConfig* Loaded = RunConfig.Get();
    return Loaded ? Loaded : RunConfig.LoadSynchronous();
}
