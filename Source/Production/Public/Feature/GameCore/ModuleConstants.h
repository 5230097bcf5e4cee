// The game module's fixed names, strings and lists, in one place. Each belongs to the feature
// named beside it and is read only by that feature's code; where two features need the same
// literal, each has its own constant.
//
// Rules a caller must know:
// - All of them are built by the module's static initialisers, before any game instance or world
//   exists, and never change. Do not read them from another static initialiser.
// - Read them on the game thread.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "UObject/NameTypes.h"

namespace ProductionConstants
{
// Game settings: the asset group whose culture follows the voice language, and the settings slot.
extern PRODUCTION_API const FName AudioAssetGroupName;
extern PRODUCTION_API const FString GameSettingsSlotName;

// Get-up hold reasons of the player's revive component.
extern PRODUCTION_API const FName FirstDeathLineHoldReason;
extern PRODUCTION_API const FName CutsceneHoldReason;
extern PRODUCTION_API const FName FallHoldReason;

// Analytics: the first progression level of the tutorial and of the stage-run progression events.
extern PRODUCTION_API const FString TutorialProgressionLevel;
extern PRODUCTION_API const FString StageRunProgressionLevel;

// Combat: instance name of the root-motion source of the jump-to-target notify state.
extern PRODUCTION_API const FName JumpToTargetRootMotionName;

// Enemies: reason handed to the AI brain when a dormant enemy's logic pauses and resumes.
extern PRODUCTION_API const FString DormantLogicReason;

// Costumes: the costume save slot.
extern PRODUCTION_API const FName CostumeSaveSlotName;

// Enemy AI: the name that marks a command as a combo command.
extern PRODUCTION_API const FName ComboCommandName;

// Input prompts: key names never shown as the key of an action.
extern PRODUCTION_API const TArray<FName> PromptExcludedKeyNames;

// Options menu: rich-text style tag of option descriptions.
extern PRODUCTION_API const FString OptionDescriptionStyleTag;
// Pause menu: widget name of the give-up button.
extern PRODUCTION_API const FName PauseMenuGiveUpButtonName;
// Options menu: string table of its confirmation texts, and their keys: the confirmation before a
// language change is applied, and the one shown when a voice-language change needs the level
// reloaded.
extern PRODUCTION_API const FName OptionMenuStringTableId;
extern PRODUCTION_API const FString ApplyLanguageConfirmKey;
extern PRODUCTION_API const FString ApplyLanguageConfirmTitleKey;
extern PRODUCTION_API const FString ReloadLevelConfirmKey;
extern PRODUCTION_API const FString ReloadLevelConfirmTitleKey;
// Option tab buttons: rich-text style tag of a selected tab's label.
extern PRODUCTION_API const FString OptionTabSelectedStyleTag;

// Rich text: the closing tag of a style run.
extern PRODUCTION_API const FString RichTextStyleCloseTag;
// Text in the rich-text style StyleTag, line by line (a style run does not span a line break): the
// text is split at line feeds, empty pieces are dropped, trailing white space is cut from each
// piece, each piece becomes "<StyleTag>piece</>", and the pieces are joined with line feeds.
PRODUCTION_API FString WrapLinesInRichTextStyle(const FString& Text, const FString& StyleTag);

// Languages the player may choose, in menu order.
extern PRODUCTION_API const TArray<ESubtitleLanguageSelector> SelectableSubtitleLanguages;
extern PRODUCTION_API const TArray<EVoiceLanguageSelector> SelectableVoiceLanguages;

// Debug charm and skill widget: the first option of every slot's list.
extern PRODUCTION_API const FString UnEquippedOption;
} // namespace ProductionConstants
