/*
 * States of a dialogue graph that do something instead of showing a line: play a cutscene, present
 * an item, grant experience, save, change progress or close the conversation. Each does its work
 * when it begins and, apart from the closing state, sets bCanAdvance once the graph may move on.
 * The instant states set it straight away, while the cutscene and item states wait for an outside
 * event. When something they need is missing they advance anyway, so the conversation does not get
 * stuck. Changes to saved data mark the dialogue component dirty, and the save state or the end of
 * the session writes them.
 */
#include "Feature/NarrativeBehavior/Dialogue/FSMDialogueActionStates.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/DialogueWidget.h"
#include "Feature/Player/Controller/Widget/WidgetInspect.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogDialogueAction, Log, All);

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
} // namespace

// ---- Sequence --------------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueStateSequence, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Sequence, Edit);
    REFLECT_PROPERTY(Class, LSSettings, Edit);
    REFLECT_PROPERTY(Class, bKeepInputContext, Edit);
    // Has to stay registered: dynamic delegates find their target by function name, and the
    // binding below depends on it.
    REFLECT_FUNCTION(Class, OnCutsceneFinished, {});
}

void UFSMDialogueStateSequence::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(GetContext());
    if (!Cutscenes)
    {
        // Nothing would ever announce the end: the conversation goes on without the cutscene.
        UE_LOG(LogDialogueAction, Warning, TEXT("%s: no cutscene manager in this world; %s is not played"),
               *GetNodeName(), *GetNameSafe(Sequence));
        bCanAdvance = true;
    }
    else
    {
        // Bound before playback starts, so an end announced from within the play call is not lost.
        // Adding it uniquely keeps a re-entered state from being bound twice.
        Cutscenes->OnCutsceneFinished.AddUniqueDynamic(this, &UFSMDialogueStateSequence::OnCutsceneFinished);
        InstanceCutsceneContext Context;
        Context.LSSettings = LSSettings;
        Context.SetKeepInputContext(bKeepInputContext);
        Context.bIsSkipOtherCutSceneInBuffer = true;
        Context.bIsUseLastActor = false;
        // bCanAdvance is tested too because the handler may already have run during the call; then
        // there is nothing to warn about.
        if (!Cutscenes->PlayInstantLevelSequence(Sequence, Context) && !bCanAdvance)
        {
            // Refused (no sequence, or one already played): no end will be announced either.
            UE_LOG(LogDialogueAction, Warning, TEXT("%s: the cutscene manager did not play %s"),
                   *GetNodeName(), *GetNameSafe(Sequence));
            bCanAdvance = true;
        }
    }
    ClearWidget();
}

// The event does not say which cutscene ended, so the first end announced while this state is
// bound releases the conversation.
void UFSMDialogueStateSequence::OnCutsceneFinished()
{
    bCanAdvance = true;
}

void UFSMDialogueStateSequence::OnStateEnd_Implementation()
{
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(GetContext()))
    {
        // Without this, cutscenes ending later would still reach a state that has been left.
        Cutscenes->OnCutsceneFinished.RemoveDynamic(this, &UFSMDialogueStateSequence::OnCutsceneFinished);
    }
}

// ---- Receive item ----------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueStateReceiveItem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ItemTag, Edit);
}

void UFSMDialogueStateReceiveItem::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Phase and timers start over here, because the same state object may be entered more than
    // once.
    Phase = EPhase::Idle;
    LoadedClassTimer = 0.0f;
    UnloadedClassTimer = 0.0f;
    ClearWidget();
    UDialogueComponent* Component = GetDialogueComponent();
    if (!Component)
    {
        bCanAdvance = true;
        return;
    }
    AControllerPlayerBase* Controller = Component->GetControllerPlayer();
    const UConfigGame* Config = UConfigGame::Get();
    // The gift screen needs a controller, a valid tag, an item the configuration knows under that
    // tag and an inspect widget class. If one is missing, the conversation continues without the
    // screen.
    if (!Controller || !ItemTag.IsValid() || !Config ||
        !Config->GetItemDataByTag(ItemTag).ItemTag.IsValid() || Controller->WidgetInspectClass.IsNull())
    {
        UE_LOG(LogDialogueAction, Display, TEXT("%s: no inspect screen for %s; the gift is skipped"),
               *GetNodeName(), *ItemTag.ToString());
        Finish();
        return;
    }
    // Paired with DisableHideAllWidget, which both Finish and OnStateEnd call with the same
    // component.
    Controller->EnableHideAllWidget(Component);
    const UDialogueWidget* Shown = Controller->GetDialogueWidget();
    if (Shown && Shown->IsInViewport())
    {
        // Remembers that the dialogue was on screen, so Finish reopens it only if it was closed
        // here.
        Component->SetRestoreWidget(true);
        Controller->CloseDialogueWidget(true);
    }
    Controller->OpenWidgetInspectByTag(ItemTag);
    Phase = EPhase::WaitingForInspect;
}

// Polls the inspect screen, as no event reports it: WaitingForInspect turns into InspectShown once
// a menu appears, and the state finishes when that menu is gone. If no menu appears, a timer ends
// the wait.
void UFSMDialogueStateReceiveItem::OnStateUpdate_Implementation(float DeltaSeconds)
{
    if (Phase == EPhase::Idle)
    {
        return;
    }
    const UDialogueComponent* Component = GetDialogueComponent();
    if (!Component)
    {
        Phase = EPhase::Idle;
        bCanAdvance = true;
        return;
    }
    const AControllerPlayerBase* Controller = Component->GetControllerPlayer();
    // Whichever navigation widget is shown counts; it is not compared with the inspect screen.
    const bool bMenuShown = Controller && Controller->GetShownNavWidget();
    if (Phase == EPhase::InspectShown)
    {
        if (!bMenuShown)
        {
            Finish();
        }
        return;
    }
    if (bMenuShown)
    {
        Phase = EPhase::InspectShown;
        return;
    }
    // The screen never came: give up after a while, longer while its class is still to load.
    const bool bClassLoaded = Controller && Controller->WidgetInspectClass.Get();
    // The two timers run separately, so time spent loading the class does not eat into the wait
    // afterwards. If loading takes 3 s, LoadedClassTimer still starts from 0 once the class is
    // there.
    float& Timer = bClassLoaded ? LoadedClassTimer : UnloadedClassTimer;
    Timer += DeltaSeconds;
    if (Timer >= (bClassLoaded ? LoadedClassWait : UnloadedClassWait))
    {
        Finish();
    }
}

// The common way out for a closed, missing or skipped inspect screen. Phase goes back to Idle
// first, so later updates do nothing.
void UFSMDialogueStateReceiveItem::Finish()
{
    Phase = EPhase::Idle;
    UDialogueComponent* Component = GetDialogueComponent();
    AControllerPlayerBase* Controller = Component ? Component->GetControllerPlayer() : nullptr;
    if (Component && Controller)
    {
        // The dialogue is reopened while the other widgets are still hidden, and only then is the
        // hiding lifted.
        if (Component->ShouldRestoreWidget())
        {
            Controller->OpenDialogueWidget(Component);
        }
        Controller->DisableHideAllWidget(Component);
    }
    if (Component)
    {
        Component->SetRestoreWidget(false);
    }
    bCanAdvance = true;
}

// Also covers a state that is left while the inspect screen is still awaited or open. It lifts the
// hiding and forgets the restore request, but unlike Finish it does not reopen the dialogue.
void UFSMDialogueStateReceiveItem::OnStateEnd_Implementation()
{
    Phase = EPhase::Idle;
    UDialogueComponent* Component = GetDialogueComponent();
    if (!Component)
    {
        return;
    }
    Component->SetRestoreWidget(false);
    if (AControllerPlayerBase* Controller = Component->GetControllerPlayer())
    {
        Controller->DisableHideAllWidget(Component);
    }
}

// ---- Experience, save, progression -----------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueStateRewardExp, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ExpAmount, Edit);
}

void UFSMDialogueStateRewardExp::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    const ACharacterPlayerBase* Player = GetCharacterPlayer();
    UPlayerCurrencyComponent* Currency = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    // Amounts of zero or less grant nothing and leave the save flag alone. The cast drops the
    // fraction, so 12.9 grants 12.
    if (ExpAmount > 0.0f && Currency)
    {
        Currency->EarnCurrency(EPlayerCurrencyType::Exp, static_cast<int32>(ExpAmount));
        if (UDialogueComponent* Component = GetDialogueComponent())
        {
            Component->MarkSaveGameDirty();
        }
    }
    bCanAdvance = true;
}

IMPLEMENT_CLASS(UFSMDialogueStateSaveGame, "/Script/Production") {}

void UFSMDialogueStateSaveGame::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    UDialogueComponent* Component = GetDialogueComponent();
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    if (Component && Game)
    {
        // Saves at once and does not wait for the end of the session. Clearing the flag afterwards
        // keeps EndDialogueSession from writing the same data again, while later changes set it
        // anew.
        Game->SaveAllGameData(false, true);
        Component->ClearSaveGameDirty();
    }
    bCanAdvance = true;
}

IMPLEMENT_CLASS(UFSMDialogueStateObjectProgress, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bRemove, Edit);
    REFLECT_PROPERTY(Class, ObjectProgressTags, Edit);
}

void UFSMDialogueStateObjectProgress::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (IProductionGameInstance* Game = IProductionGameInstance::Get())
    {
        // A reference to the live progress data, so the edits below take effect immediately and
        // need no writing back.
        TArray<FGameplayTag>& Tags = Game->GetProgressionDataRef().ObjectProgressTags;
        bool bChanged = false;
        // Only real changes set bChanged. With A stored, adding A and B stores just B and marks
        // the save dirty; running the state again changes nothing and requests no save.
        for (const FGameplayTag& Tag : ObjectProgressTags)
        {
            if (!bRemove && !Tags.Contains(Tag))
            {
                Tags.Add(Tag);
                bChanged = true;
            }
            else if (bRemove && Tags.Remove(Tag) > 0)
            {
                bChanged = true;
            }
        }
        UDialogueComponent* Component = GetDialogueComponent();
        if (bChanged && Component)
        {
            Component->MarkSaveGameDirty();
        }
    }
    bCanAdvance = true;
}

IMPLEMENT_CLASS(UFSMDialogueStateCurrentLevelObjectID, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bRemove, Edit);
    REFLECT_PROPERTY(Class, ObjectIDs, Edit);
}

void UFSMDialogueStateCurrentLevelObjectID::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (IProductionGameInstance* Game = IProductionGameInstance::Get())
    {
        bool bChanged = false;
        for (const FName& ObjectID : ObjectIDs)
        {
            // Presence is asked first, so an ID that is already stored, or already gone, causes
            // neither a call nor a save.
            const bool bPresent = Game->HasObjectInCurrentLevelProgressionSaveData(ObjectID);
            if (!bRemove && !bPresent)
            {
                Game->AddObjectToCurrentLevelProgressionSaveData(ObjectID);
                bChanged = true;
            }
            else if (bRemove && bPresent)
            {
                Game->RemoveObjectFromCurrentLevelProgressionSaveData(ObjectID);
                bChanged = true;
            }
        }
        UDialogueComponent* Component = GetDialogueComponent();
        if (bChanged && Component)
        {
            Component->MarkSaveGameDirty();
        }
    }
    bCanAdvance = true;
}

// ---- End -------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueStateEnd, "/Script/Production") {}

// Only begins the closing of the widget. It does not set bCanAdvance itself, and the input context
// and the save are left to EndDialogueSession.
void UFSMDialogueStateEnd::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (UDialogueComponent* Component = GetDialogueComponent())
    {
        Component->CloseDialogueSession();
    }
}
