// UShowConfirmationDialogAsync: shows the game's confirmation dialog (UConfigGame's
// ConfirmationDialogClass) with a title and a message, and reports the player's answer once:
// OnConfirmed or OnCancelled. When no dialog can be opened it reports OnCancelled at once.
//
// Rules a caller must know:
// - ShowConfirmationDialog registers the action with the game instance; the caller binds the
//   events and calls Activate. After the answer the dialog leaves the screen and the action is
//   ready to be destroyed.
// - OpenDialogOfFirstPlayer is the one way the game's dialogs open: through the navigation of
//   the first player controller, a front-end or an in-game one.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UConfirmationDialog;
class UUINavWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConfirmationDialogAnswered);

class UShowConfirmationDialogAsync : public UBlueprintAsyncActionBase
{
    DECLARE_CLASS(UShowConfirmationDialogAsync, UBlueprintAsyncActionBase)
public:
    static UShowConfirmationDialogAsync* ShowConfirmationDialog(UObject* WorldContextObject,
                                                                const FText& Title, const FText& Message,
                                                                int32 ZOrder);

    // Opens a dialog of the class through the navigation of the first player controller of the
    // object's world (without removing or destroying the menu under it). Null when there is no
    // such controller or the widget cannot be made; a widget of the class that is no
    // confirmation dialog is taken off the screen again.
    static UConfirmationDialog* OpenDialogOfFirstPlayer(const UObject* WorldContextObject,
                                                        TSubclassOf<UUINavWidget> WidgetClass, int32 ZOrder);

    void Activate() override;
    void HandleDialogCompleted(bool bConfirmed);

    FOnConfirmationDialogAnswered OnConfirmed;
    FOnConfirmationDialogAnswered OnCancelled;

    UObject* WorldContextObject = nullptr;
    FText Title;
    FText Message;
    int32 ZOrder = 0;
    UConfirmationDialog* Dialog = nullptr;

private:
    void Answer(bool bConfirmed);
    bool bAnswered = false;
};
