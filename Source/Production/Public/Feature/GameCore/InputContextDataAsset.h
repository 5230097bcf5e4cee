// UInputContextDataAsset: one input context of the player as content: the keyboard-and-mouse
// mapping context and the gamepad mapping context that are applied and removed together,
// keyboard first. One loaded from content that names neither context is warned about: applying
// it would give the player no keys.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UInputMappingContext;

class PRODUCTION_API UInputContextDataAsset : public UDataAsset
{
    DECLARE_CLASS(UInputContextDataAsset, UDataAsset)
public:
    UInputMappingContext* GetKeyBoardMappingContext() const { return KeyBoardMappingContext; }
    void SetKeyBoardMappingContext(UInputMappingContext* Context) { KeyBoardMappingContext = Context; }
    UInputMappingContext* GetJoyControllerMappingContext() const { return JoyControllerMappingContext; }
    void SetJoyControllerMappingContext(UInputMappingContext* Context)
    {
        JoyControllerMappingContext = Context;
    }

    void PostLoad() override;

    UInputMappingContext* KeyBoardMappingContext = nullptr;
    UInputMappingContext* JoyControllerMappingContext = nullptr;
};
