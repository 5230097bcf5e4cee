/*
 * Defines the module's shared names, keys and language lists in one place, plus one helper that
 * puts rich-text style tags around text. Most of these objects are built by constructors at
 * program start, so static initialisers in other translation units must not rely on them being
 * ready.
 */
#include "Feature/GameCore/ModuleConstants.h"

namespace ProductionConstants
{
const FName AudioAssetGroupName(TEXT("Audio"));
const FString GameSettingsSlotName(TEXT("GameSettings"));

const FName FirstDeathLineHoldReason(TEXT("FirstDeathLine"));
const FName CutsceneHoldReason(TEXT("Cutscene"));
const FName FallHoldReason(TEXT("Fall"));

const FString TutorialProgressionLevel(TEXT("Demo_Tutorial"));
const FString StageRunProgressionLevel(TEXT("Run"));

const FName JumpToTargetRootMotionName(TEXT("JumpToTarget"));

const FString DormantLogicReason(TEXT("Dormant"));

const FName CostumeSaveSlotName(TEXT("CostumeSave"));

const FName ComboCommandName(TEXT("ComboCommand"));

const TArray<FName> PromptExcludedKeyNames = {FName(TEXT("None")), FName(TEXT("AnyKey")),
                                              FName(TEXT("AnyMouseButton")),
                                              FName(TEXT("AnyKeyOrMouseButton")), FName(TEXT("ComboKey"))};

const FString OptionDescriptionStyleTag(TEXT("l"));
const FName PauseMenuGiveUpButtonName(TEXT("WB_PauseMenuButton_GiveUp"));
const FName
    OptionMenuStringTableId(TEXT("/Game/Collections/Localization/StringTable/ST_OptionMenu.ST_OptionMenu"));
const FString ApplyLanguageConfirmKey(TEXT("Confirm_Window_ApplyLanguage"));
const FString ApplyLanguageConfirmTitleKey(TEXT("Confirm_Window_ApplyLanguage_Title"));
const FString ReloadLevelConfirmKey(TEXT("Confirm_Window_ReloadLevel"));
const FString ReloadLevelConfirmTitleKey(TEXT("Confirm_Window_ReloadLevel_Title"));
const FString OptionTabSelectedStyleTag(TEXT("l"));

const FString RichTextStyleCloseTag(TEXT("</>"));

// Gives each line its own opening and closing tag, so that a style never runs across a line break.
// Lines A and B with an empty line between them come back as two wrapped lines, because the parse
// drops empty pieces. Empty text gives an empty string.
FString WrapLinesInRichTextStyle(const FString& Text, const FString& StyleTag)
{
    TArray<FString> Pieces;
    Text.ParseIntoArray(Pieces, TEXT("\n"), true);
    TArray<FString> Lines;
    for (const FString& Piece : Pieces)
    {
        // TrimEnd also takes off the carriage return that Windows line ends leave behind after the
        // split. A line of spaces only is not empty at the split, so it survives as a tag pair
        // with nothing inside.
        Lines.Add(FString::Printf(TEXT("<%s>%s%s"), *StyleTag, *Piece.TrimEnd(), *RichTextStyleCloseTag));
    }
    return FString::Join(Lines, TEXT("\n"));
}

const TArray<ESubtitleLanguageSelector> SelectableSubtitleLanguages = {
    ESubtitleLanguageSelector::English, ESubtitleLanguageSelector::Thai, ESubtitleLanguageSelector::Chinese,
    ESubtitleLanguageSelector::Japanese, ESubtitleLanguageSelector::PortugueseBrazil};
const TArray<EVoiceLanguageSelector> SelectableVoiceLanguages = {EVoiceLanguageSelector::English,
                                                                 EVoiceLanguageSelector::Thai};

const FString UnEquippedOption(TEXT("UnEquipped"));
} // namespace ProductionConstants
