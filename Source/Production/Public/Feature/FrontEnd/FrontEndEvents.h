// FFrontEndEvents: what the front end's menus tell listeners outside them (the event log): a menu
// shown and gone, a main-menu action taken, and the save slots a load-game menu shows.
//
// Rules a caller must know:
// - NoteMenuShown says a change only: a menu noted shown twice is opened once, and a menu never
//   noted shown is not closed.
// - A menu's name is its entry in the front-end controller's widget table ("MainMenu",
//   "LoadGame"), "Logo" for the controller's logo, else its class's name.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class USaveSlotButtonWidget;
class UUserWidget;

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnFrontEndMenuOpened, const UUserWidget& /*Menu*/, FName /*MenuName*/,
                                       int32 /*ZOrder*/);
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnFrontEndMenuClosed, const UUserWidget& /*Menu*/, FName /*MenuName*/);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnMainMenuAction, const UUserWidget& /*Menu*/, FName /*Action*/,
                                       FName /*SlotName*/);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnSaveSlotShown, const USaveSlotButtonWidget& /*Button*/);

struct PRODUCTION_API FFrontEndEvents
{
    static FOnFrontEndMenuOpened& OnMenuOpened();
    static FOnFrontEndMenuClosed& OnMenuClosed();
    static FOnMainMenuAction& OnMainMenuAction();
    static FOnSaveSlotShown& OnSaveSlotShown();

    static void NoteMenuShown(const UUserWidget& Menu, bool bShown);
    static FName MenuName(const UUserWidget& Menu);
};
