#include "Feature/StatusEffectWidget/WidgetDebuffStatusBuildupUI.h"

#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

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
        Events->OnPlayerCharacterInitialized.AddUniqueDynamic(
            this, &UWidgetDebuffStatusBuildupUI::OnPlayerInitialized);
    }
}

void UWidgetDebuffStatusBuildupUI::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    if (UStatusEffectComponent* Component =
            InPlayerCharacter ? InPlayerCharacter->GetStatusEffectComponent() : nullptr)
    {
        Component->OnStatusEffectBuildUp.AddUniqueDynamic(
            this, &UWidgetDebuffStatusBuildupUI::UpdateDebuffStatusBuildupUI);
    }
    PlayerCharacter = InPlayerCharacter;
}

void UWidgetDebuffStatusBuildupUI::UpdateDebuffStatusBuildupUI(FGameplayTag DebuffTag, float Progress)
{
    DispatchScriptEvent(this, TEXT("UpdateDebuffStatusBuildupUI"), FGameplayTag(DebuffTag), float(Progress));
}

void UWidgetDebuffStatusBuildupUI::NativeDestruct()
{
    if (const ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        if (UStatusEffectComponent* Component = Player->GetStatusEffectComponent())
        {
            Component->OnStatusEffectBuildUp.RemoveDynamic(
                this, &UWidgetDebuffStatusBuildupUI::UpdateDebuffStatusBuildupUI);
        }
    }
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        Events->OnPlayerCharacterInitialized.RemoveDynamic(
            this, &UWidgetDebuffStatusBuildupUI::OnPlayerInitialized);
    }
    Super::NativeDestruct();
}
