/*
 * Shows a row of icons for the debuffs active on the owning player's pawn, with the one that
 * started last in front. Construction binds to the pawn's component and creates one collapsed icon
 * per usable entry. Begin, end and cooldown events then make the row compare its icons with the
 * component, while tick events only pass on progress. DebuffIconUIs keeps the icons in entry order
 * for lookups, and ActiveDebuffOrder holds the same icons in display order.
 */
#include "Feature/StatusEffectWidget/WidgetDebuffStatusUI.h"

#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffectWidget/StatusDebuffIconUI.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

namespace
{
// The component's events reach the row by these names.
const FName UpdateDebuffStatusName(TEXT("UpdateDebuffStatus"));
// Like the name above, this has to match a function reflected below, since the binding is resolved
// by name.
const FName UpdateTickName(TEXT("UpdateTick"));
} // namespace

IMPLEMENT_STRUCT(DebuffIconUIEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DebuffTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, IconClass, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UWidgetDebuffStatusUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ItemPadding, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DebuffIconEntries, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Container, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DebuffIconUIs, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, ActiveDebuffOrder, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, UpdateDebuffStatus, {"TypeTag"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateTick, {"DebuffType", "Progress"}, FUNC_BlueprintCallable);
}

void UWidgetDebuffStatusUI::NativeConstruct()
{
    Super::NativeConstruct();
    const APlayerController* Controller = GetOwningPlayerController();
    const ACharacterPlayerBase* Player =
        Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
    UStatusEffectComponent* Component = Player ? Player->GetStatusEffectComponent() : nullptr;
    // Stored because the controller may have another pawn by the time of NativeDestruct, and the
    // bindings have to come off the component they were made on.
    StatusComponent = Component;
    if (Component)
    {
        BindComponent(*Component, true);
    }
    CreateIcons();
}

void UWidgetDebuffStatusUI::NativeDestruct()
{
    Super::NativeDestruct();
    if (UStatusEffectComponent* Component = StatusComponent.Get())
    {
        BindComponent(*Component, false);
    }
}

void UWidgetDebuffStatusUI::BindComponent(UStatusEffectComponent& Component, bool bBind)
{
    // Three events share one handler, because each of them may change which effects are active.
    // Whatever is added here needs its counterpart in the removals below.
    if (bBind)
    {
        FScriptDelegate Status;
        Status.BindUFunction(this, UpdateDebuffStatusName);
        FScriptDelegate Tick;
        Tick.BindUFunction(this, UpdateTickName);
        Component.OnStatusEffectBegin.AddUnique(Status);
        Component.OnStatusEffectEnd.AddUnique(Status);
        Component.OnStatusEffectCooldownEnd.AddUnique(Status);
        Component.OnStatusEffectTick.AddUnique(Tick);
        return;
    }
    Component.OnStatusEffectBegin.Remove(this, UpdateDebuffStatusName);
    Component.OnStatusEffectEnd.Remove(this, UpdateDebuffStatusName);
    Component.OnStatusEffectCooldownEnd.Remove(this, UpdateDebuffStatusName);
    Component.OnStatusEffectTick.Remove(this, UpdateTickName);
}

void UWidgetDebuffStatusUI::CreateIcons()
{
    for (const DebuffIconUIEntry& Entry : DebuffIconEntries)
    {
        // An entry without a class, or with one that is not a debuff icon, is skipped, and the
        // rest of the row is still built.
        if (!Entry.IconClass || !Entry.IconClass->IsChildOf(UStatusDebuffIconUI::StaticClass()))
        {
            continue;
        }
        auto* Icon = CreateWidget<UStatusDebuffIconUI>(this, Entry.IconClass);
        if (!Icon)
        {
            continue;
        }
        Icon->DebuffType = Entry.DebuffTag;
        // Without a container the icons are still created and updated, but not laid out.
        if (Container)
        {
            if (UHorizontalBoxSlot* Slot = Container->AddChildToHorizontalBox(Icon))
            {
                Slot->SetPadding(ItemPadding);
            }
        }
        Icon->SetVisibility(ESlateVisibility::Collapsed);
        DebuffIconUIs.Add(Icon);
    }
    // Both lists start out equal; from here on only this one is reordered.
    ActiveDebuffOrder = DebuffIconUIs;
}

void UWidgetDebuffStatusUI::UpdateDebuffStatus(FGameplayTag TypeTag)
{
    (void)TypeTag; // every icon is evaluated again
    const UStatusEffectComponent* Component = StatusComponent.Get();
    if (!Component)
    {
        return;
    }
    bool bOrderChanged = false;
    for (UStatusDebuffIconUI* Icon : DebuffIconUIs)
    {
        // State is read from the component instead of from the event, so a missed or repeated
        // event does no lasting harm: the next one brings all icons up to date.
        if (Component->IsStatusEffectActive(Icon->DebuffType))
        {
            Icon->CancelFadeOut();
            // Only an icon that was collapsed moves to the front. From A, B, C, activating C gives
            // C, A, B, and activating A after that gives A, C, B. An icon still fading out counts
            // as visible and keeps its place when its effect returns.
            if (!Icon->IsVisible())
            {
                Icon->Show();
                // Removed before it is inserted, so that an icon stands in the order once.
                ActiveDebuffOrder.Remove(Icon);
                ActiveDebuffOrder.Insert(Icon, 0);
                bOrderChanged = true;
            }
            // Visible, but takes no mouse or touch input from what lies beneath.
            Icon->SetVisibility(ESlateVisibility::HitTestInvisible);
        }
        else if (Icon->IsVisible() && !Icon->IsFadeOutRunning())
        {
            Icon->Hide();
            Icon->StartFadeOut();
        }
    }
    // Rebuilt once after the loop, however many icons became active in this pass.
    if (bOrderChanged)
    {
        RebuildContainer();
    }
}

void UWidgetDebuffStatusUI::RebuildContainer()
{
    if (!Container)
    {
        return;
    }
    // Children are added at the end of the box, so a new order means emptying and refilling it.
    // Each icon gets a new slot, and the padding belongs to the slot, so it has to be set again.
    Container->ClearChildren();
    for (UStatusDebuffIconUI* Icon : ActiveDebuffOrder)
    {
        if (UHorizontalBoxSlot* Slot = Container->AddChildToHorizontalBox(Icon))
        {
            Slot->SetPadding(ItemPadding);
        }
    }
}

void UWidgetDebuffStatusUI::UpdateTick(FGameplayTag DebuffType, float Progress)
{
    for (UStatusDebuffIconUI* Icon : DebuffIconUIs)
    {
        if (Icon->DebuffType == DebuffType)
        {
            Icon->UpdateProgress(Progress);
            // The first icon with the tag takes the progress; a second entry with the same tag
            // would not be updated.
            return;
        }
    }
}
