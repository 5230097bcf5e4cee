/*
 * Holds the shared events through which other code hears about front-end menus, and turns repeated
 * shown or hidden reports into single open and close broadcasts. Menus report to NoteMenuShown,
 * which compares the report with the shared list and broadcasts on a change, with a label from
 * MenuName. The events and the list are function-local statics built on first use, so a listener
 * can bind before a menu exists.
 */
#include "Feature/FrontEnd/FrontEndEvents.h"

#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/UserWidget.h"
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
// The menus noted shown and not yet gone.
TArray<TWeakObjectPtr<const UUserWidget>>& ShownMenus()
{
    static TArray<TWeakObjectPtr<const UUserWidget>> Menus;
    return Menus;
}
} // namespace

FOnFrontEndMenuOpened& FFrontEndEvents::OnMenuOpened()
{
    static FOnFrontEndMenuOpened Event;
    return Event;
}

FOnFrontEndMenuClosed& FFrontEndEvents::OnMenuClosed()
{
    static FOnFrontEndMenuClosed Event;
    return Event;
}

FOnMainMenuAction& FFrontEndEvents::OnMainMenuAction()
{
    static FOnMainMenuAction Event;
    return Event;
}

FOnSaveSlotShown& FFrontEndEvents::OnSaveSlotShown()
{
    static FOnSaveSlotShown Event;
    return Event;
}

void FFrontEndEvents::NoteMenuShown(const UUserWidget& Menu, bool bShown)
{
    TArray<TWeakObjectPtr<const UUserWidget>>& Menus = ShownMenus();
    // Menus destroyed without a closing report leave the list without a close broadcast, as there
    // is no widget left to pass.
    Menus.RemoveAll([](const TWeakObjectPtr<const UUserWidget>& Shown) { return !Shown.IsValid(); });
    const TWeakObjectPtr<const UUserWidget> Key(&Menu);
    // Equal means nothing changed, such as a second true for a listed menu, so callers may report
    // from several hooks.
    if (Menus.Contains(Key) == bShown)
    {
        return;
    }
    if (!bShown)
    {
        Menus.Remove(Key);
        OnMenuClosed().Broadcast(Menu, MenuName(Menu));
        return;
    }
    // Listed before the broadcast, so a listener that reports the same menu again stops at the
    // check above.
    Menus.Add(Key);
    const UGameViewportSubsystem* Viewport = UGameViewportSubsystem::Get();
    OnMenuOpened().Broadcast(Menu, MenuName(Menu), Viewport ? Viewport->GetWidgetZOrder(&Menu) : 0);
}

FName FFrontEndEvents::MenuName(const UUserWidget& Menu)
{
    if (const auto* FrontEnd = Cast<AControllerMainMenuBase>(Menu.GetOwningPlayerController()))
    {
        if (FrontEnd->LogoWidget == &Menu)
        {
            return FName(TEXT("Logo"));
        }
        for (const TPair<FName, MainMenuWidgetClass>& Entry : FrontEnd->WidgetsClass)
        {
            // Exact class match: a subclass of a configured widget falls through to its own class
            // name.
            if (Entry.Value.WidgetClass && Menu.GetClass() == Entry.Value.WidgetClass.Get())
            {
                return Entry.Key;
            }
        }
    }
    return Menu.GetClass()->GetFName();
}
