// FInterfaceTextLabel: the text-keyed labels of the menus. A label's design-time text is the
// identifier of its interface text; the widget takes it once and then shows the identifier's text
// from the interface text table in the player's current (subtitle) language.
//
// Rules a caller must know:
// - TakeTextID takes the label's text only while the identifier is still none, so a label shown
//   again keeps its identifier instead of taking its own translated text.
// - Missing labels are skipped. Game thread only.
#pragma once

#include "CoreMinimal.h"

class UInstanceLocalize;
class UObject;
class UTextBlock;

struct PRODUCTION_API FInterfaceTextLabel
{
    static void TakeTextID(const UTextBlock* Label, FName& TextID);
    // The localisation object of the context's game instance, or null.
    static const UInstanceLocalize* FindLocalize(const UObject* WorldContextObject);
    // Sets the label to the identifier's text in the current language.
    static void ShowText(UTextBlock* Label, FName TextID, const UInstanceLocalize& Localize);
};
