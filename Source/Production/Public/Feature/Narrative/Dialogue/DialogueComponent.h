// UDialogueComponent: runs the conversations of the actor it sits on (a non-player character, an
// interactable dialogue actor). It owns the conversation's state machine (a dialogue graph of
// content, UFSMDialogueStateMachine, whose context is this component), opens and closes the
// dialogue widget through the player controller, switches the player's input context for the
// conversation and restores it, places and shows the cursor, plays montages on the speaker, keeps
// the conversation's flags that the states and the widget read, and broadcasts what the widget
// must show (OnDialogueWidgetDataChanged) and the player's selections.
//
// Rules a caller must know:
// - A conversation goes InitializeDialogueSession -> StartDialogueSession -> CloseDialogueSession
//   (the widget's animated close) -> EndDialogueSession (the layout calls it when the close has
//   played). The speaking actor starts the conversation from its handler of
//   OnDialogueSessionInitialized; each step broadcasts its event.
// - Initialisation does nothing unless StateMachineClass is a UFSMDialogueStateMachine class. The
//   machine is made on the first conversation and reused by the next (started again, not remade);
//   every initialisation turns auto-advance back on.
// - The end offers the restore of the player's input context to the cutscene manager first (a
//   cutscene of the conversation that loads sub-levels restores it itself); otherwise the context
//   saved at initialisation comes back (the default one when it is gone).
// - A state that changed saved progression marks the save as pending; the end then writes the
//   save once. Only ClearSaveGameDirty and the save-game state clear the mark.
// - Every step skips what is missing (no controller: no widget; no player: no input switch).
// - The sources that reach the controller and the player are in NarrativeBehavior/Dialogue/.
// - It never ticks. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/Narrative/Dialogue/DialogueWidgetData.h"
#include "Internationalization/Text.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class AControllerPlayerBase;
class UAnimMontage;
class UDialogueWidget;
class USMInstance;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(DialogueSessionEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDialogueWidgetDataChanged, const DialogueWidgetData&, Data);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnDialogueSelected, int32, ChoiceIndex);

class PRODUCTION_API UDialogueComponent : public UActorComponent
{
    DECLARE_CLASS(UDialogueComponent, UActorComponent)
public:
    UDialogueComponent();
    explicit UDialogueComponent(const FObjectInitializer& ObjectInitializer);

    // What the dialogue widget must show now.
    FOnDialogueWidgetDataChanged OnDialogueWidgetDataChanged;
    DialogueSessionEvent OnDialogueSessionInitialized;
    DialogueSessionEvent OnDialogueSessionStarted;
    DialogueSessionEvent OnDialogueSessionEnded;
    // The selection of BroadcastSelected; the dialogue transitions bind their OnSelected to it.
    FOnDialogueSelected OnSelected;
    // The speaker's name, shown with the speaker's lines and on its prompt.
    FText CharacterName;
    // The dialogue graph to run (a UFSMDialogueStateMachine class).
    TSubclassOf<USMInstance> StateMachineClass;
    // The running machine: made by the first conversation, reused by the next.
    USMInstance* StateMachine = nullptr;
    // The dialogue widget showing this conversation (content keeps it; the component does not
    // write it).
    UDialogueWidget* Widget = nullptr;

    // ---- Conversation steps ------------------------------------------------------------------
    void InitializeDialogueSession();
    void StartDialogueSession();
    // Places the cursor and asks the widget for its animated close.
    void CloseDialogueSession();
    // Closes the widget at once, restores the input context, stops the machine and writes a
    // pending save.
    void EndDialogueSession();
    // Between InitializeDialogueSession and EndDialogueSession.
    bool IsInDialogueSession() const { return bInSession; }

    // -1 advances; a choice button sends its index (0 and up).
    void BroadcastSelected(int32 ChoiceIndex);

    // ---- Queries -----------------------------------------------------------------------------
    FText GetCharacterName() const { return CharacterName; }
    // The world's player character when it is the game's player, else null.
    ACharacterPlayerBase* GetCharacterPlayer() const;
    // The world's first player controller when it is the game's player controller, else null.
    AControllerPlayerBase* GetControllerPlayer() const;
    // The player's on-top input context when the conversation began (null when it had none).
    UInputContextDataAsset* GetSavedInputContext() const { return SavedInputContext.Get(); }

    // ---- Flags -------------------------------------------------------------------------------
    bool IsAutoAdvance() const { return bAutoAdvance; }
    void SetAutoAdvance(bool bInAutoAdvance) { bAutoAdvance = bInAutoAdvance; }
    bool IsAllowReturn() const { return bAllowReturn; }
    void SetAllowReturn(bool bInAllowReturn) { bAllowReturn = bInAllowReturn; }
    bool IsMouseVisible() const { return bMouseVisible; }
    void SetMouseVisible(bool bInMouseVisible) { bMouseVisible = bInMouseVisible; }
    bool IsSaveGameDirty() const { return bSaveGameDirty; }
    void MarkSaveGameDirty() { bSaveGameDirty = true; }
    void ClearSaveGameDirty() { bSaveGameDirty = false; }
    // The receive-item state closed the widget and reopens it when it finishes.
    bool ShouldRestoreWidget() const { return bRestoreWidget; }
    void SetRestoreWidget(bool bInRestoreWidget) { bRestoreWidget = bInRestoreWidget; }

    // ---- Widget, speaker and cursor ----------------------------------------------------------
    void ShowDialogueWidget();
    void HideDialogueWidget();
    // On the owner when it is a character: from the montage's first section at rate 1.0.
    void PlayAnimMontage(UAnimMontage* InAnimMontage);
    void StopAnimMontage();
    // The cursor at DialogueDefaultMouseRelativeLocation of the viewport (its centre without
    // the configuration).
    void SetMousePositionToDefault();
    // Shows the cursor while the mouse-visible flag is set and the player is not on a gamepad
    // (UI input with the cursor), hides it otherwise (game input).
    void UpdateMouse();

private:
    TWeakObjectPtr<UInputContextDataAsset> SavedInputContext;
    bool bInSession = false;
    bool bAutoAdvance = false;
    bool bSaveGameDirty = false;
    bool bAllowReturn = false;
    bool bMouseVisible = false;
    bool bRestoreWidget = false;
};
