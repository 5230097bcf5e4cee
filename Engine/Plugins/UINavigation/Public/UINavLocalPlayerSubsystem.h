// UUINavLocalPlayerSubsystem: the navigation kit's part of a local player. It keeps a record of
// the mappings of input contexts as they stood when the game last asked, so that menus showing
// key bindings read the layout the player chose.
//
// Rules a caller must know: the record holds each mapping with the key the player chose for it
// in the user settings (the n-th mapping of a name is slot n), else the context's own key. A
// null context is ignored; recording a context again replaces its previous record.
#pragma once

#include "InputMappingContext.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class UUINavLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_CLASS(UUINavLocalPlayerSubsystem, ULocalPlayerSubsystem)
public:
    void SaveInputContextState(const UInputMappingContext* Context);
    // The recorded mappings of the context; null when it was never recorded.
    const TArray<FEnhancedActionKeyMapping>*
    FindSavedInputContextState(const UInputMappingContext* Context) const;

private:
    TMap<TWeakObjectPtr<const UInputMappingContext>, TArray<FEnhancedActionKeyMapping>> SavedContexts;
};
