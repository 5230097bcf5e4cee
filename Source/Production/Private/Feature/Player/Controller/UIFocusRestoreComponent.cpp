/*
 * Gives user focus back to the active navigation menu whenever focus has fallen to the game
 * viewport. It checks this on each tick and acts only outside GameMode input, while Slate is
 * active and the menu is on screen.
 */
#include "Feature/Player/Controller/UIFocusRestoreComponent.h"

#include "Components/Widget.h"
#include "Engine/LocalPlayer.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Framework/Application/SlateApplication.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUIFocusRestoreComponent, "/Script/Production") {}

namespace
{
// The outermost menu whose tree holds the menu (the menu itself when none does).
UUINavWidget* OutermostMenu(UUINavWidget* Menu)
{
    UUINavWidget* Outermost = Menu;
    // Walks the whole outer chain instead of stopping at the first menu, because a nested menu is
    // not itself added to the viewport; only the outermost one can answer IsInViewport for it.
    for (UObject* Outer = Menu ? Menu->GetOuter() : nullptr; Outer; Outer = Outer->GetOuter())
    {
        if (UUINavWidget* Around = Cast<UUINavWidget>(Outer))
        {
            Outermost = Around;
        }
    }
    return Outermost;
}
} // namespace

UUIFocusRestoreComponent::UUIFocusRestoreComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
    // Menus can be open while the game is paused, and focus must be restored then too.
    PrimaryComponentTick.bTickEvenWhenPaused = true;
}

UUIFocusRestoreComponent::UUIFocusRestoreComponent(const FObjectInitializer& ObjectInitializer)
    : UUIFocusRestoreComponent()
{
    (void)ObjectInitializer;
}

void UUIFocusRestoreComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwner());
    if (!Controller || Controller->GetInputMode() == EGameInputMode::GameMode)
    {
        return;
    }
    if (!FSlateApplication::IsInitialized() || !FSlateApplication::Get().IsActive())
    {
        return;
    }
    UUINavWidget* ActiveMenu =
        Controller->UINavComponent ? Controller->UINavComponent->GetActiveWidget() : nullptr;
    const UUINavWidget* Outermost = OutermostMenu(ActiveMenu);
    if (!IsValid(ActiveMenu) || !IsValid(Outermost) || !Outermost->IsInViewport())
    {
        return;
    }
    const ULocalPlayer* Player = Controller->GetLocalPlayer();
    // Focus is taken only from the viewport itself, so another widget that holds it, such as a
    // text field, keeps it.
    if (Player && UWidget::IsGameViewportFocused(Player->GetControllerId()))
    {
        ActiveMenu->SetUserFocus(Controller);
    }
}
