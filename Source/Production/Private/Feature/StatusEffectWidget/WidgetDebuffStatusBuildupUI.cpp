/*
 * Connects a player's build-up events to a script-drawn display. The widget first waits for the
 * events subsystem to announce the player, then binds to that player's status effect component,
 * and from then on each build-up broadcast goes straight to the script event. PlayerCharacter
 * remembers whose component was bound, so that NativeDestruct can undo it.
 */
#include "Feature/StatusEffectWidget/WidgetDebuffStatusBuildupUI.h"

#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

namespace
{
// The player's announcement and its build-up reach the display by these names.
const FName OnPlayerInitializedName(TEXT("OnPlayerInitialized"));
// Delegates look the function up by this name at run time, so it has to match the function
// reflected below; a mismatch is not caught when compiling.
const FName UpdateBuildupName(TEXT("UpdateDebuffStatusBuildupUI"));
} // namespace

IMPLEMENT_CLASS(UWidgetDebuffStatusBuildupUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateDebuffStatusBuildupUI, {"DebuffTag", "Progress"}, FUNC_BlueprintEvent);
}

void UWidgetDebuffStatusBuildupUI::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        FScriptDelegate Initialized;
        Initialized.BindUFunction(this, OnPlayerInitializedName);
        // AddUnique keeps one announcement from being handled twice by the same widget.
        Events->OnPlayerCharacterInitialized.AddUnique(Initialized);
    }
}

void UWidgetDebuffStatusBuildupUI::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    // A null character or one without a component binds nothing, but is still stored below.
    if (UStatusEffectComponent* Component =
            InPlayerCharacter ? InPlayerCharacter->GetStatusEffectComponent() : nullptr)
    {
        FScriptDelegate BuildUp;
        BuildUp.BindUFunction(this, UpdateBuildupName);
        Component->OnStatusEffectBuildUp.AddUnique(BuildUp);
    }
    PlayerCharacter = InPlayerCharacter;
}

void UWidgetDebuffStatusBuildupUI::UpdateDebuffStatusBuildupUI(FGameplayTag DebuffTag, float Progress)
{
    DispatchScriptEvent(this, TEXT("UpdateDebuffStatusBuildupUI"), FGameplayTag(DebuffTag), float(Progress));
}

void UWidgetDebuffStatusBuildupUI::NativeDestruct()
{
    // The player may be gone before the widget, in which case there is nothing left to unbind
    // from.
    if (const ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        if (UStatusEffectComponent* Component = Player->GetStatusEffectComponent())
        {
            Component->OnStatusEffectBuildUp.Remove(this, UpdateBuildupName);
        }
    }
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        Events->OnPlayerCharacterInitialized.Remove(this, OnPlayerInitializedName);
    }
    Super::NativeDestruct();
}
