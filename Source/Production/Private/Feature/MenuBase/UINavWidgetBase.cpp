/*
 * Adds sounds to menu navigation: the navigation hooks run the base behaviour and request a
 * fitting kind of sound. Requests pass through PlayUISound, where the widget's own switch or the
 * kind None can silence them before UUISoundSubsystem decides whether anything plays. Menu input
 * can also be turned on or off here as a whole.
 */
#include "Feature/MenuBase/UINavWidgetBase.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/MenuBase/NavButtonBase.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavWidgetBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bPlayUISounds, CPF_Edit);
    REFLECT_FUNCTION(Class, PlayUISound, {"Sound"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetAllowMenuInput, {"bAllow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetNavigatedTo, {"NavigatedToComponent", "bNotifyUINavPC"},
                     FUNC_BlueprintCallable);
}

void UUINavWidgetBase::PlayUISound(EUISound Sound) const
{
    if (bPlayUISounds && Sound != EUISound::None)
    {
        UUISoundSubsystem::PlayUISound(this, Sound);
    }
}

// Hands back the component so that the caller can control the running sound. The result is null
// when sounds are off, when the kind is None, without a subsystem, or when the subsystem refuses
// the sound, so callers must check it.
UAudioComponent* UUINavWidgetBase::SpawnUISound(EUISound Sound)
{
    if (!bPlayUISounds || Sound == EUISound::None)
    {
        return nullptr;
    }
    UUISoundSubsystem* Sounds = UUISoundSubsystem::Get(this);
    return Sounds ? Sounds->SpawnUISound(Sound) : nullptr;
}

void UUINavWidgetBase::SetAllowMenuInput(bool bAllow)
{
    if (UUINavPCComponent* Navigation = GetUINavPC())
    {
        // The navigation component has separate switches for these inputs; they are set together
        // so that none stays open while the others are blocked.
        Navigation->SetAllowAllMenuInput(bAllow);
        Navigation->SetAllowSelectInput(bAllow);
        Navigation->SetAllowSectionInput(bAllow);
    }
}

void UUINavWidgetBase::SetNavigatedTo(UUINavComponent* NavigatedToComponent, bool bNotifyUINavPC)
{
    NavigateTo(NavigatedToComponent, bNotifyUINavPC);
}

void UUINavWidgetBase::PlayNavigateSound(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    // A move needs two different, valid components, so giving focus to a first component from
    // nothing is silent.
    if (!IsValid(FromComponent) || !IsValid(ToComponent) || FromComponent == ToComponent || !HasNavigation())
    {
        return;
    }
    // Only a UNavButtonBase can opt out; for other components the cast is null and the sound
    // plays.
    const UNavButtonBase* Button = Cast<UNavButtonBase>(ToComponent);
    if (Button && !Button->bPlayNavigateSound)
    {
        return;
    }
    PlayUISound(EUISound::Navigate);
}

EUISound UUINavWidgetBase::GetSelectSound(UUINavComponent* Component)
{
    const UNavButtonBase* Button = Cast<UNavButtonBase>(Component);
    // A component that is no UNavButtonBase gets the Confirm sound. A button whose ClickSound is
    // None stays silent, because PlayUISound drops that kind.
    return Button ? Button->ClickSound : EUISound::Confirm;
}

void UUINavWidgetBase::OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    Super::OnNavigate_Implementation(FromComponent, ToComponent);
    PlayNavigateSound(FromComponent, ToComponent);
}

void UUINavWidgetBase::OnSelect_Implementation(UUINavComponent* Component)
{
    Super::OnSelect_Implementation(Component);
    PlayUISound(GetSelectSound(Component));
}

void UUINavWidgetBase::OnReturn_Implementation()
{
    // Unlike in the other hooks the sound goes first: the base call may close the menu, and the
    // sound is looked up through this widget.
    PlayUISound(EUISound::Back);
    Super::OnReturn_Implementation();
}

void UUINavWidgetBase::OnChangedSection_Implementation(int32 FromIndex, int32 ToIndex)
{
    Super::OnChangedSection_Implementation(FromIndex, ToIndex);
    // Choosing the section that is already open makes no sound.
    if (FromIndex != ToIndex)
    {
        PlayUISound(EUISound::Tab);
    }
}

void UUINavWidgetBase::OnHorizCompNavigateLeft_Implementation(UUINavComponent* Component)
{
    Super::OnHorizCompNavigateLeft_Implementation(Component);
    PlayValueChangeSound();
}

void UUINavWidgetBase::OnHorizCompNavigateRight_Implementation(UUINavComponent* Component)
{
    Super::OnHorizCompNavigateRight_Implementation(Component);
    PlayValueChangeSound();
}

// Shared by left and right, so both directions sound the same.
void UUINavWidgetBase::PlayValueChangeSound()
{
    PlayUISound(EUISound::ValueChange);
}
