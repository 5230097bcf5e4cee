// UInstanceLocalize: the game instance's one object for the player's subtitle and voice language
// and for the localised text tables of the interface, the boss names and the map names. The game
// instance creates and holds it (UProductionGameInstance::GetInstanceLocalize).
//
// Rules a caller must know:
// - The game instance reads the boss-name table from the game configuration when it starts
//   (section "/Script/Production.InstanceLocalize").
// - The setters store what they are given: the selectable lists are the menus' and the game
//   settings' business. SetCurrentSubtitleLanguage always broadcasts OnUpdateSubtitleLocalize
//   (also for the same language); SetCurrentVoiceLanguage never broadcasts.
// - GetUIInterfaceText answers the text "NotFound" (and logs the identifier) for an identifier
//   the interface text table lacks, and without a table.
// - The static helpers need no instance. Unknown indices give English, languages outside the
//   selectable lists give choice index 0, names are matched without regard to case over every
//   language of the enumeration.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class UDataTable;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnUpdateSubtitleLocalize);

class PRODUCTION_API UInstanceLocalize : public UObject
{
    DECLARE_CLASS(UInstanceLocalize, UObject)
public:
    UDataTable* UIInterfaceTextDataTable = nullptr;
    UDataTable* BossNameDataTable = nullptr;
    UDataTable* MapNameDataTable = nullptr;
    FOnUpdateSubtitleLocalize OnUpdateSubtitleLocalize;
    // Read them through the getters; change them through the setters.
    ESubtitleLanguageSelector CurrentSubtitleLanguage = ESubtitleLanguageSelector::English;
    EVoiceLanguageSelector CurrentVoiceLanguage = EVoiceLanguageSelector::English;

    ESubtitleLanguageSelector GetCurrentSubtitleLanguage() const { return CurrentSubtitleLanguage; }
    EVoiceLanguageSelector GetCurrentVoiceLanguage() const { return CurrentVoiceLanguage; }
    void SetCurrentSubtitleLanguage(ESubtitleLanguageSelector NewLanguage);
    void SetCurrentVoiceLanguage(EVoiceLanguageSelector NewLanguage);
    void SetBossNameDataTable(UDataTable* DataTable) { BossNameDataTable = DataTable; }
    void SetUIInterfaceTextDataTable(UDataTable* DataTable) { UIInterfaceTextDataTable = DataTable; }
    // The interface text of the identifier in the language's column (English for a language
    // without a column of its own).
    FText GetUIInterfaceText(FName TextID, ESubtitleLanguageSelector Language) const;

    // ---- Language lists and names (no instance needed) ----------------------------------------
    static TArray<ESubtitleLanguageSelector> GetSelectableSubtitleLanguages();
    static TArray<EVoiceLanguageSelector> GetSelectableVoiceLanguages();
    static ESubtitleLanguageSelector GetSubtitleLanguageAtChoice(int32 InChoiceIndex);
    static EVoiceLanguageSelector GetVoiceLanguageAtChoice(int32 InChoiceIndex);
    static int32 GetSubtitleLanguageChoiceIndex(ESubtitleLanguageSelector InLanguage);
    static int32 GetVoiceLanguageChoiceIndex(EVoiceLanguageSelector InLanguage);
    static bool IsSelectableSubtitleLanguage(ESubtitleLanguageSelector InLanguage);
    static bool IsSelectableVoiceLanguage(EVoiceLanguageSelector InLanguage);
    static FName GetSubtitleLanguageName(ESubtitleLanguageSelector InLanguage);
    static FName GetVoiceLanguageName(EVoiceLanguageSelector InLanguage);
    static bool TryGetSubtitleLanguageByName(FName InLanguageName, ESubtitleLanguageSelector& OutLanguage);
    static bool TryGetVoiceLanguageByName(FName InLanguageName, EVoiceLanguageSelector& OutLanguage);
};
