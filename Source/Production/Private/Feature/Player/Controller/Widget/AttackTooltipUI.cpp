/*
 * Turns the player's state into tooltip events for script, checked on each widget tick. Entering a
 * parry fires OnShowTooltip; from there an attack fires OnActivate and any other exit fires
 * OnHideTooltip. bShown remembers the phase, so each change is reported once.
 */
#include "Feature/Player/Controller/Widget/AttackTooltipUI.h"

#include "Components/RichTextBlock.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UAttackTooltipUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ParryActionText, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ActionInput, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnShowTooltip, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnHideTooltip, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnActivate, {}, FUNC_BlueprintEvent);
}

void UAttackTooltipUI::NativeConstruct()
{
    Super::NativeConstruct();
    const APlayerController* Controller = GetOwningPlayerController();
    // The pawn is looked up only on construction; without one, NativeTick does nothing.
    ACharacterPlayerBase* Owner = Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
    Player = Owner;
    if (Owner)
    {
        LastStateType = Owner->GetCurrentStateType();
    }
}

void UAttackTooltipUI::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    const ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner)
    {
        return;
    }
    const EFSMPlayerStateType StateType = Owner->GetCurrentStateType();
    // Death counts as leaving the parry, even if the state type still says Parrying.
    const bool bShowParry = StateType == EFSMPlayerStateType::Parrying && !Owner->IsDead();
    if (bShowParry && ActionInput)
    {
        ActionInput->SetText(ParryActionText);
    }
    if (!bShown)
    {
        if (bShowParry)
        {
            bShown = true;
            OnShowTooltip();
        }
    }
    else if (StateType == EFSMPlayerStateType::Attacking)
    {
        // Attacking is tested before the general exit, because it also makes bShowParry false and
        // would otherwise be reported as a plain hide.
        bShown = false;
        OnActivate();
    }
    else if (!bShowParry)
    {
        bShown = false;
        OnHideTooltip();
    }
    LastStateType = StateType;
}

void UAttackTooltipUI::OnShowTooltip()
{
    DispatchScriptEvent(this, TEXT("OnShowTooltip"));
}

void UAttackTooltipUI::OnHideTooltip()
{
    DispatchScriptEvent(this, TEXT("OnHideTooltip"));
}

void UAttackTooltipUI::OnActivate()
{
    DispatchScriptEvent(this, TEXT("OnActivate"));
}
