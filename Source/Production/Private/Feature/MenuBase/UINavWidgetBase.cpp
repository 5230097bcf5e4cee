#include "Feature/MenuBase/UINavWidgetBase.h"

#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavWidgetBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bPlayUISounds, CPF_Edit);
    REFLECT_FUNCTION(Class, PlayUISound, {"Sound"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetAllowMenuInput, {"bAllow"}, FUNC_BlueprintCallable);
}

void UUINavWidgetBase::PlayUISound(EUISound Sound)
{
    if (!bPlayUISounds || Sound == EUISound::None)
    {
        return;
    }
    if (UUISoundSubsystem* Sounds = UUISoundSubsystem::Get(this))
    {
        Sounds->PlaySound(Sound, this);
    }
}

UAudioComponent* UUINavWidgetBase::SpawnUISound(EUISound Sound)
{
    if (!bPlayUISounds || Sound == EUISound::None)
    {
        return nullptr;
    }
    UUISoundSubsystem* Sounds = UUISoundSubsystem::Get(this);
    return Sounds ? Sounds->SpawnSound(Sound, this) : nullptr;
}

void UUINavWidgetBase::SetNavigatedTo(UUINavComponent* NavigatedToComponent, bool bNotifyUINavPC)
{
    NavigateTo(NavigatedToComponent, bNotifyUINavPC);
}

void UUINavWidgetBase::SetAllowMenuInput(bool bAllow)
{
    if (UUINavPCComponent* Navigation = GetUINavPC())
    {
        Navigation->SetAllowAllMenuInput(bAllow);
        Navigation->SetAllowSelectInput(bAllow);
        Navigation->SetAllowSectionInput(bAllow);
    }
}

void UUINavWidgetBase::OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    Super::OnNavigate_Implementation(FromComponent, ToComponent);
    if (IsValid(FromComponent) && IsValid(ToComponent) && FromComponent != ToComponent)
    {
        PlayUISound(EUISound::Navigate);
    }
}

void UUINavWidgetBase::OnSelect_Implementation(UUINavComponent* Component)
{
    PlayUISound(EUISound::Confirm);
    Super::OnSelect_Implementation(Component);
}

void UUINavWidgetBase::OnReturn_Implementation()
{
    PlayUISound(EUISound::Back);
    ReturnToParent();
}

void UUINavWidgetBase::OnChangedSection_Implementation(int32 FromIndex, int32 ToIndex)
{
    Super::OnChangedSection_Implementation(FromIndex, ToIndex);
    PlayUISound(EUISound::Tab);
}

void UUINavWidgetBase::OnHorizCompNavigateLeft_Implementation(UUINavComponent* Component)
{
    Super::OnHorizCompNavigateLeft_Implementation(Component);
    PlayUISound(EUISound::ValueChange);
}

void UUINavWidgetBase::OnHorizCompNavigateRight_Implementation(UUINavComponent* Component)
{
    Super::OnHorizCompNavigateRight_Implementation(Component);
    PlayUISound(EUISound::ValueChange);
}
