// UEnhancedInputLocalPlayerSubsystem: a local player's entry to enhanced input: the mapping
// contexts it applies (with priorities), its user settings, value injection and key queries.
// Changes to the contexts rebuild the player's mappings at the start of the next input
// processing, or at once with bForceImmediately.
//
// Rules a caller must know:
// - Adding a context that is already applied changes its priority. Removing one that is not
//   applied does nothing. Contexts are held weakly: a freed context drops out at the next rebuild.
// - bIgnoreAllPressedKeysUntilRelease (the default) keeps keys that are down when a mapping
//   appears from acting on it until they are released; bNotifyUserSettings registers the
//   context with the user settings, so that its keys can be remapped.
#pragma once

#include "EnhancedPlayerInput.h"
#include "Input/ModifyContextOptions.h"
#include "Subsystems/LocalPlayerSubsystem.h"

class UEnhancedInputUserSettings;

class ENHANCEDINPUT_API UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_CLASS(UEnhancedInputLocalPlayerSubsystem, ULocalPlayerSubsystem)
public:
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
    void PlayerControllerChanged(APlayerController* NewPlayerController) override;

    void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                           const FModifyContextOptions& Options = FModifyContextOptions());
    void RemoveMappingContext(const UInputMappingContext* MappingContext,
                              const FModifyContextOptions& Options = FModifyContextOptions());
    void ClearAllMappings();
    bool HasMappingContext(const UInputMappingContext* MappingContext) const;
    bool HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const;
    void RequestRebuildControlMappings(const FModifyContextOptions& Options = FModifyContextOptions());
    // Runs a requested rebuild now (the player input calls it before evaluating a frame).
    void RebuildPendingControlMappings();

    // The keys the player's built mappings give the action, in mapping order.
    TArray<FKey> QueryKeysMappedToAction(const UInputAction* Action) const;
    void InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue,
                              const TArray<UInputModifier*>& Modifiers = TArray<UInputModifier*>(),
                              const TArray<UInputTrigger*>& Triggers = TArray<UInputTrigger*>());
    void InjectInputVectorForAction(const UInputAction* Action, FVector Value,
                                    const TArray<UInputModifier*>& Modifiers = TArray<UInputModifier*>(),
                                    const TArray<UInputTrigger*>& Triggers = TArray<UInputTrigger*>());

    UEnhancedInputUserSettings* GetUserSettings() const { return UserSettings; }
    UEnhancedPlayerInput* GetPlayerInput() const;
    // Contexts in application order (priority, highest first; then order of adding).
    const TArray<UEnhancedPlayerInput::FAppliedContext>& GetAppliedContexts() const
    {
        return AppliedContexts;
    }

private:
    int32 FindContext(const UInputMappingContext* MappingContext) const;

    NOT_OWNED UEnhancedInputUserSettings* UserSettings = nullptr;
    TArray<UEnhancedPlayerInput::FAppliedContext> AppliedContexts;
    bool bRebuildPending = false;
    // Keys down when a rebuild that ignores pressed keys was asked for.
    TSet<FKey> KeysDownAtRequest;
};
