// UInputContextDataAsset: one input context of the player as content: the keyboard-and-mouse
// mapping context and the gamepad mapping context that are applied and removed together,
// keyboard first.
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

    UInputMappingContext* KeyBoardMappingContext = nullptr;
    UInputMappingContext* JoyControllerMappingContext = nullptr;
};
