#include "Feature/GameCore/StageRunSettings.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, MainMenuLevel, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, bAllowHubExpSpending, CPF_Config | CPF_Edit);
}

namespace
{
constexpr const TCHAR* DefaultMainMenuLevel = TEXT("/Game/Collections/Level/LV_MainMenu.LV_MainMenu");
} // namespace

UStageRunSettings::UStageRunSettings() : MainMenuLevel(FSoftObjectPath(DefaultMainMenuLevel)) {}
