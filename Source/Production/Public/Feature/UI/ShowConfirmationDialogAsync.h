// UShowConfirmationDialogAsync: shows the game's confirmation dialog (UConfigGame's
// ConfirmationDialogClass) with a title and a message, and reports the player's answer once:
// OnConfirmed or OnCancelled. Every failure to open the dialog (no world, no or no dialog class,
// no game controller as the first player) is reported as OnCancelled at once.
//
// Rules a caller must know:
// - ShowConfirmationDialog registers the action with the game instance; the caller binds the
//   events and calls Activate. After the answer the dialog has returned to its parent and the
//   action is ready to be destroyed.
// - OpenDialogOfFirstPlayer is the one way the game's dialogs open: through the navigation of
//   the first player controller of the world, an in-game or a front-end one.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UConfirmationDialog;
class UUINavWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConfirmationDialogAnswered);

class PRODUCTION_API UShowConfirmationDialogAsync : public UBlueprintAsyncActionBase
{
    DECLARE_CLASS(UShowConfirmationDialogAsync, UBlueprintAsyncActionBase)
public:
    static UShowConfirmationDialogAsync* ShowConfirmationDialog(UObject* WorldContextObject,
                                                                const FText& Title, const FText& Message,
                                                                int32 ZOrder);

    // Opens a dialog of the class through the GoToWidget of the first player controller of the
    // object's world (an AControllerPlayerBase or an AControllerMainMenuBase; the menu under it
    // stays). Null when there is no such controller or no widget opens; a widget that opens but is
    // no confirmation dialog returns to its parent first.
    static UConfirmationDialog* OpenDialogOfFirstPlayer(const UObject* WorldContextObject,
                                                        TSubclassOf<UUINavWidget> WidgetClass, int32 ZOrder);

    void Activate() override;
    // The dialog's answer: the dialog returns to its parent, then the answer is reported.
    void OnCompleted(bool bConfirmed);

    FOnConfirmationDialogAnswered OnConfirmed;
    FOnConfirmationDialogAnswered OnCancelled;

    UObject* WorldContextObject = nullptr;
    UConfirmationDialog* ConfirmationDialog = nullptr;
    FText Title;
    FText Message;
    int32 ZOrder = 0;

private:
    void Answer(bool bConfirmed);
    bool bAnswered = false;
};
