// UWidgetInteractableNPC: the prompt widget over an NPC the player can talk to; it shows the
// speaker's name.
//
// Rules a caller must know:
// - SetCharacterName keeps the name and writes it into NameText, the design's text block of that
//   name, when the design has one.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

class UTextBlock;

class PRODUCTION_API UWidgetInteractableNPC : public UUserWidget
{
    DECLARE_CLASS(UWidgetInteractableNPC, UUserWidget)
public:
    // Bound by name to the design's text block.
    UTextBlock* NameText = nullptr;

    void SetCharacterName(const FText& InCharacterName);
    const FText& GetCharacterName() const { return CharacterName; }

private:
    FText CharacterName;
};
