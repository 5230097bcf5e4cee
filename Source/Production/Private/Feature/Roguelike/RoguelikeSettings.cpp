/*
 * Registers the roguelike settings, whose HubLevel is read from the project's default Game config.
 */
#include "Feature/Roguelike/RoguelikeSettings.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeSettings, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
{
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, HubLevel, CPF_Config | CPF_Edit);
}
