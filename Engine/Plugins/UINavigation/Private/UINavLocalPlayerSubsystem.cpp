/*
 * Records a context's key mappings with the player's own keys filled in, for later lookup by
 * context. Without user settings the context's keys are recorded unchanged.
 */
#include "UINavLocalPlayerSubsystem.h"

#include "Engine/LocalPlayer.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavLocalPlayerSubsystem, "/Script/UINavigation") {}

void UUINavLocalPlayerSubsystem::SaveInputContextState(const UInputMappingContext* Context)
{
    if (!Context)
    {
        return;
    }
    const UEnhancedInputLocalPlayerSubsystem* Input =
        ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(GetLocalPlayer());
    const UEnhancedInputUserSettings* Settings = Input ? Input->GetUserSettings() : nullptr;
    TArray<FEnhancedActionKeyMapping> Record = Context->GetMappings();
    TMap<FName, int32> SlotsSeen;
    for (FEnhancedActionKeyMapping& Mapping : Record)
    {
        if (!Settings || !Mapping.IsPlayerMappable())
        {
            continue;
        }
        int32& Slot = SlotsSeen.FindOrAdd(Mapping.GetMappingName());
        // Mappings that share a name take slots in order of appearance: the first gets 0, the
        // second 1. Non-mappable ones use up no slot.
        const int32 ThisSlot = Slot++;
        if (ThisSlot >= static_cast<int32>(EPlayerMappableKeySlot::Unspecified))
        {
            continue;
        }
        const FKey Chosen =
            Settings->FindMappedKey(Mapping.GetMappingName(), static_cast<EPlayerMappableKeySlot>(ThisSlot));
        // A slot without a chosen key keeps the context's default.
        if (Chosen.IsValid())
        {
            Mapping.Key = Chosen;
        }
    }
    // Saving again replaces the earlier record. The weak key does not keep the context alive.
    SavedContexts.Add(TWeakObjectPtr<const UInputMappingContext>(Context), MoveTemp(Record));
}

const TArray<FEnhancedActionKeyMapping>*
UUINavLocalPlayerSubsystem::FindSavedInputContextState(const UInputMappingContext* Context) const
{
    // Null when nothing was saved; a later save may invalidate the pointer.
    return SavedContexts.Find(TWeakObjectPtr<const UInputMappingContext>(Context));
}
