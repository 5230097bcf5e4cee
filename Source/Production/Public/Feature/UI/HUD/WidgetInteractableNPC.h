// UWidgetInteractableNPC: the prompt widget over a character the player can talk to: the speaker's
// name and the interact button's icon for the device the player is using.
//
// Rules a caller must know:
// - SetNPCNameText keeps the name and writes it into NPCNameText, the design's text block of that
//   name, when the design has one; GetNPCNameText reads the block (the kept name without one).
// - At construction it takes the design's name text as NPCNameTextID, binds to the game
//   instance's OnInputTypeUpdated and shows the current device's icon; the icon is the row named by
//   the game instance's InteractButtonID in the character configuration's Button table
//   (XboxIcon for a gamepad, KeyboardIcon otherwise). A missing row or image changes nothing.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"

class UImage;
class UTextBlock;

class PRODUCTION_API UWidgetInteractableNPC : public UUserWidget
{
    DECLARE_CLASS(UWidgetInteractableNPC, UUserWidget)
public:
    // Bound by name to the design's widgets.
    UTextBlock* NPCNameText = nullptr;
    UImage* ButtonImage = nullptr;
    EPlayerInputType CurrentInputType = EPlayerInputType::Keyboard;
    FName NPCNameTextID;

    void SetNPCNameText(const FText& InText);
    FText GetNPCNameText() const;
    // Shows the interact button's icon for the device.
    void UpdateDisplayText(EPlayerInputType InputType);

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    FText NPCName;
};
