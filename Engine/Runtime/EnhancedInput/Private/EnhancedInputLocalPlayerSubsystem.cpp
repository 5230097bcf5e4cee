/*
 * Keeps the list of mapping contexts applied for a local player and hands it to that player's
 * UEnhancedPlayerInput, which turns it into key mappings. Changing the list only marks a rebuild
 * as pending; it runs at the start of the next ProcessInputStack, or at once when the options ask
 * for that. AppliedContexts stays sorted from the highest to the lowest priority, because the
 * rebuild lets earlier contexts consume keys before later ones. The player input is reached
 * through the controller and may be absent, in which case the pending rebuild waits.
 */
#include "EnhancedInputLocalPlayerSubsystem.h"

#include "Engine/LocalPlayer.h"
#include "EnhancedInputUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnhancedInputLocalPlayerSubsystem, "/Script/EnhancedInput") {}

void UEnhancedInputLocalPlayerSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    UserSettings = NewObject<UEnhancedInputUserSettings>(this, FName(TEXT("EnhancedInputUserSettings")));
}

void UEnhancedInputLocalPlayerSubsystem::Deinitialize()
{
    AppliedContexts.Reset();
    UserSettings = nullptr;
    Super::Deinitialize();
}

void UEnhancedInputLocalPlayerSubsystem::PlayerControllerChanged(APlayerController* NewPlayerController)
{
    Super::PlayerControllerChanged(NewPlayerController);
    // The new controller may bring another player input that has not yet been given the applied
    // contexts.
    bRebuildPending = true;
}

// Answers null without a local player or controller, and also when the controller's input object
// is of another class.
UEnhancedPlayerInput* UEnhancedInputLocalPlayerSubsystem::GetPlayerInput() const
{
    const ULocalPlayer* LocalPlayer = GetLocalPlayer();
    const APlayerController* Controller = LocalPlayer ? LocalPlayer->PlayerController : nullptr;
    return Controller ? Cast<UEnhancedPlayerInput>(Controller->PlayerInput) : nullptr;
}

int32 UEnhancedInputLocalPlayerSubsystem::FindContext(const UInputMappingContext* MappingContext) const
{
    for (int32 Index = 0; Index < AppliedContexts.Num(); ++Index)
    {
        // An entry whose context is gone also answers null from Get(), so without the null test a
        // null argument would match it.
        if (MappingContext && AppliedContexts[Index].Context.Get() == MappingContext)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext,
                                                           int32 Priority,
                                                           const FModifyContextOptions& Options)
{
    if (!MappingContext)
    {
        return;
    }
    const int32 Existing = FindContext(MappingContext);
    if (Existing != INDEX_NONE)
    {
        // Adding a context that is already applied moves it to its new priority, so it is never
        // listed twice.
        AppliedContexts.RemoveAt(Existing);
    }
    // After every context of the same or a higher priority: equal priorities keep their order.
    int32 InsertAt = 0;
    // With priorities 5, 3, 3, 1 in the list, a new 3 passes three entries and goes in at index 3,
    // before the 1.
    while (InsertAt < AppliedContexts.Num() && AppliedContexts[InsertAt].Priority >= Priority)
    {
        ++InsertAt;
    }
    UEnhancedPlayerInput::FAppliedContext Applied;
    Applied.Context = const_cast<UInputMappingContext*>(MappingContext);
    Applied.Priority = Priority;
    AppliedContexts.Insert(Applied, InsertAt);
    if (Options.bNotifyUserSettings && UserSettings)
    {
        // Registration gives the context's mapping names to the settings; MapPlayerKey refuses
        // names that no registered context has.
        UserSettings->RegisterInputMappingContext(MappingContext);
    }
    RequestRebuildControlMappings(Options);
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext,
                                                              const FModifyContextOptions& Options)
{
    const int32 Index = FindContext(MappingContext);
    // Removing a context that is not applied requests nothing, so even a forced rebuild does not
    // happen then.
    if (Index == INDEX_NONE)
    {
        return;
    }
    AppliedContexts.RemoveAt(Index);
    RequestRebuildControlMappings(Options);
}

void UEnhancedInputLocalPlayerSubsystem::ClearAllMappings()
{
    AppliedContexts.Reset();
    RequestRebuildControlMappings(FModifyContextOptions());
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext) const
{
    return FindContext(MappingContext) != INDEX_NONE;
}

// OutFoundPriority is written only when the context is found.
bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext,
                                                           int32& OutFoundPriority) const
{
    const int32 Index = FindContext(MappingContext);
    if (Index == INDEX_NONE)
    {
        return false;
    }
    OutFoundPriority = AppliedContexts[Index].Priority;
    return true;
}

void UEnhancedInputLocalPlayerSubsystem::RequestRebuildControlMappings(const FModifyContextOptions& Options)
{
    // Must be set before the forced call below, which returns at once when nothing is pending.
    bRebuildPending = true;
    if (Options.bIgnoreAllPressedKeysUntilRelease)
    {
        // Only keys that are down now are held back; a key pressed after the request is a fresh
        // press for the new mappings.
        if (const UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
        {
            for (const FKey& Key : PlayerInput->GetPressedKeys())
            {
                // Keys collect over several requests until one rebuild takes them all.
                KeysDownAtRequest.Add(Key);
            }
        }
    }
    if (Options.bForceImmediately)
    {
        RebuildPendingControlMappings();
    }
}

void UEnhancedInputLocalPlayerSubsystem::RebuildPendingControlMappings()
{
    UEnhancedPlayerInput* PlayerInput = GetPlayerInput();
    // Leaving here keeps both the pending flag and the collected keys, so a later call that finds
    // a player input still does the full work.
    if (!bRebuildPending || !PlayerInput)
    {
        return;
    }
    for (int32 Index = AppliedContexts.Num() - 1; Index >= 0; --Index)
    {
        if (!AppliedContexts[Index].Context.Get())
        {
            AppliedContexts.RemoveAt(Index);
        }
    }
    PlayerInput->RebuildControlMappings(AppliedContexts, UserSettings, KeysDownAtRequest);
    bRebuildPending = false;
    KeysDownAtRequest.Reset();
}

// Reads the mappings of the last rebuild, so a change that is still pending does not show. A key
// that several mappings give to the action is listed once, and a null action gives an empty list.
TArray<FKey> UEnhancedInputLocalPlayerSubsystem::QueryKeysMappedToAction(const UInputAction* Action) const
{
    TArray<FKey> Keys;
    if (const UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
    {
        for (const FEnhancedActionKeyMapping& Mapping : PlayerInput->GetEnhancedActionMappings())
        {
            if (Action && Mapping.Action == Action)
            {
                Keys.AddUnique(Mapping.Key);
            }
        }
    }
    return Keys;
}

void UEnhancedInputLocalPlayerSubsystem::InjectInputForAction(const UInputAction* Action,
                                                              FInputActionValue RawValue,
                                                              const TArray<UInputModifier*>& Modifiers,
                                                              const TArray<UInputTrigger*>& Triggers)
{
    if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
    {
        PlayerInput->InjectInputForAction(Action, RawValue, Modifiers, Triggers);
    }
}

void UEnhancedInputLocalPlayerSubsystem::InjectInputVectorForAction(const UInputAction* Action, FVector Value,
                                                                    const TArray<UInputModifier*>& Modifiers,
                                                                    const TArray<UInputTrigger*>& Triggers)
{
    if (!Action)
    {
        return;
    }
    // The vector is converted to the action's value type, which is why a null action has to be
    // turned away first.
    InjectInputForAction(Action, FInputActionValue(Action->ValueType, Value), Modifiers, Triggers);
}
