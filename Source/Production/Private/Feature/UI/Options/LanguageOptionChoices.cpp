/*
 * Translates between rows of the language lists and language values, and finds the localization
 * object that stores the current ones. The option pages share it, so a given position means the
 * same language on each page; the rows of their lists must therefore follow the order of the
 * selectable languages.
 */
#include "Feature/UI/Options/LanguageOptionChoices.h"

#include "Components/ComboBoxString.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Settings/InstanceLocalize.h"

ESubtitleLanguageSelector FLanguageOptionChoices::SubtitleAt(int32 Position)
{
    const TArray<ESubtitleLanguageSelector> Choices = UInstanceLocalize::GetSelectableSubtitleLanguages();
    // With three choices, positions 0 to 2 are valid, while 3 or INDEX_NONE (-1) gives English.
    return Choices.IsValidIndex(Position) ? Choices[Position] : ESubtitleLanguageSelector::English;
}

EVoiceLanguageSelector FLanguageOptionChoices::VoiceAt(int32 Position)
{
    const TArray<EVoiceLanguageSelector> Choices = UInstanceLocalize::GetSelectableVoiceLanguages();
    return Choices.IsValidIndex(Position) ? Choices[Position] : EVoiceLanguageSelector::English;
}

int32 FLanguageOptionChoices::PositionOf(ESubtitleLanguageSelector Language)
{
    const int32 Position = UInstanceLocalize::GetSelectableSubtitleLanguages().Find(Language);
    // A language that is not selectable maps to the first row, whichever language that is, so
    // converting back with SubtitleAt does not return the original value.
    return Position == INDEX_NONE ? 0 : Position;
}

int32 FLanguageOptionChoices::PositionOf(EVoiceLanguageSelector Language)
{
    const int32 Position = UInstanceLocalize::GetSelectableVoiceLanguages().Find(Language);
    return Position == INDEX_NONE ? 0 : Position;
}

// Goes from object to world to game instance, and gives null if a link is missing.
UInstanceLocalize* FLanguageOptionChoices::FindLocalize(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    const IProductionGameInstance* GameInstance =
        IProductionGameInstance::Of(World ? World->GetGameInstance() : nullptr);
    return GameInstance ? GameInstance->GetInstanceLocalize() : nullptr;
}

void FLanguageOptionChoices::ShowCurrentLanguages(const UInstanceLocalize& Localize,
                                                  UComboBoxString* Subtitle, UComboBoxString* Voice)
{
    if (Subtitle)
    {
        Subtitle->SetSelectedIndex(PositionOf(Localize.GetCurrentSubtitleLanguage()));
    }
    if (Voice)
    {
        Voice->SetSelectedIndex(PositionOf(Localize.GetCurrentVoiceLanguage()));
    }
}
