// The gameplay tags module's shared vocabulary: its log category and the configuration names
// the tag manager reads its tag list from.
#pragma once

#include "Logging/LogMacros.h"

GAMEPLAYTAGS_API DECLARE_LOG_CATEGORY_EXTERN(LogGameplayTags, Log, All);

namespace GameplayTagsConfig
{
// Section holding the tag list, in both configuration files below.
inline constexpr const char* SettingsSection = "/Script/GameplayTags.GameplayTagsSettings";
// Array key of the list: +GameplayTagList=(Tag="A.B",DevComment="...").
inline constexpr const char* TagListKey = "GameplayTagList";
// Array key of the tag tables: +GameplayTagTableList=/Game/Tags/DT_Tags.DT_Tags.
inline constexpr const char* TagTableListKey = "GameplayTagTableList";
// Configurations read, in order: Config/DefaultGameplayTags.ini, then the older home of the
// list, Config/DefaultGame.ini.
inline constexpr const char* GameplayTagsConfigName = "GameplayTags";
inline constexpr const char* GameConfigName = "Game";
} // namespace GameplayTagsConfig
