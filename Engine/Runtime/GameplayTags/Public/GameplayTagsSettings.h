// UGameplayTagsSettings: the project settings of gameplay tags, section
// /Script/GameplayTags.GameplayTagsSettings of the configuration "GameplayTags"
// (Config/DefaultGameplayTags.ini):
//
//   +GameplayTagList=(Tag="Player.Move.LATK",DevComment="Light attack")
//   +GameplayTagTableList=/Game/Tags/DT_CombatTags.DT_CombatTags
//
// Rules a caller must know:
// - The tag manager reads these keys itself each time it starts (from this configuration and,
//   for older projects, from the same section of DefaultGame.ini), so a restarted manager sees
//   the configuration of that moment; this class is the reflected view of the section for
//   GetDefault<UGameplayTagsSettings>() and for writing it back (TryUpdateDefaultConfigFile).
// - GameplayTagTableList names data tables of FGameplayTagTableRow rows.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagsManager.h"
#include "Settings/DeveloperSettings.h"
#include "UObject/SoftObjectPath.h"

class GAMEPLAYTAGS_API UGameplayTagsSettings : public UDeveloperSettings
{
    DECLARE_CLASS(UGameplayTagsSettings, UDeveloperSettings)
public:
    UGameplayTagsSettings();

    TArray<FGameplayTagTableRow> GameplayTagList;
    TArray<FSoftObjectPath> GameplayTagTableList;
};
