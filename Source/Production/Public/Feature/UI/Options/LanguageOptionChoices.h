// The language choice lists of the text-keyed option pages: a combo box position maps to the
// selectable language at that position (English outside the list), and a language to its position
// (0 for one the list lacks). The pages write only the languages of the localisation object.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"

class UComboBoxString;
class UInstanceLocalize;
class UObject;

struct PRODUCTION_API FLanguageOptionChoices
{
    static ESubtitleLanguageSelector SubtitleAt(int32 Position);
    static EVoiceLanguageSelector VoiceAt(int32 Position);
    static int32 PositionOf(ESubtitleLanguageSelector Language);
    static int32 PositionOf(EVoiceLanguageSelector Language);
    // The localisation object of the game instance of the object's world, or null.
    static UInstanceLocalize* FindLocalize(const UObject* WorldContextObject);
    // Both combo boxes show the positions of the current languages (a missing box is skipped).
    static void ShowCurrentLanguages(const UInstanceLocalize& Localize, UComboBoxString* Subtitle,
                                     UComboBoxString* Voice);
};
