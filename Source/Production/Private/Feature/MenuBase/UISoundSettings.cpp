/*
 * Registers the kinds of UI sound and the settings that assign sounds to them and limit how soon
 * one may repeat.
 */
#include "Feature/MenuBase/UISoundSettings.h"

#include "Audio/SoundBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EUISound, "/Script/Production")
{
    // Saved settings refer to the kinds by these names, so renaming one cuts it off from its
    // entry.
    Enum.Value(EUISound::None, "None");
    Enum.Value(EUISound::Navigate, "Navigate");
    Enum.Value(EUISound::Confirm, "Confirm");
    Enum.Value(EUISound::Back, "Back");
    Enum.Value(EUISound::Tab, "Tab");
    Enum.Value(EUISound::ValueChange, "ValueChange");
    Enum.Value(EUISound::StartGame, "StartGame");
    Enum.Value(EUISound::PressAnyKey, "PressAnyKey");
    Enum.Value(EUISound::Denied, "Denied");
    Enum.Value(EUISound::HoldStart, "HoldStart");
    Enum.Value(EUISound::HoldComplete, "HoldComplete");
    Enum.Value(EUISound::Purchase, "Purchase");
    Enum.Value(EUISound::Reward, "Reward");
}

IMPLEMENT_CLASS(UUISoundSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    // Together with the default-config flag, this stores edits in the project's DefaultGame.ini.
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, Sounds, CPF_Config | CPF_Edit);
    REFLECT_PROPERTY(Class, RepeatCooldown, CPF_Config | CPF_Edit);
}
