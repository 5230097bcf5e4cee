/*
 * Drives what the player sees and hears while a dialogue graph sits in a state: a spoken line, a
 * randomly picked line, a list of choices or a choice item. Entering a state closes bCanAdvance,
 * passes its return and mouse flags to the dialogue component and, for lines and choices,
 * broadcasts widget data. Updates then count delays down until bCanAdvance or bCanAutoAdvance
 * opens, and the transitions read those flags to decide whether the graph may move. The component
 * is reached through the state machine's context, so a context of another type leaves the states
 * without an audience.
 */
#include "Feature/NarrativeBehavior/Dialogue/FSMDialogueStates.h"

#include "Animation/AnimMontage.h"
#include "Audio/SoundAttenuation.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/AudioComponent.h"
#include "Feature/GameCore/ConditionQueryBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Narrative/Dialogue/FSMDialogueStateMachine.h"
#include "Feature/NarrativeBehavior/Dialogue/FSMDialogueTransitions.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;

// Fallback delays, compared against DeltaSeconds; they hold only when no game config is available.
struct FDialogueTimings
{
    float AdvanceDelay = 1.0f;
    float AutoAdvanceDelayNoSound = 3.0f;
    float AutoAdvanceDelayAfterSound = 0.5f;
};

// Reads the config afresh on every call, so a changed value applies from the next state entry.
// Without a config the result is 1.0, 3.0 and 0.5.
FDialogueTimings Timings()
{
    FDialogueTimings Result;
    if (const UConfigGame* Config = UConfigGame::Get())
    {
        Result.AdvanceDelay = Config->GetDialogueDefaultAdvanceDelay();
        Result.AutoAdvanceDelayNoSound = Config->GetDialogueDefaultAutoAdvanceDelayNoSound();
        Result.AutoAdvanceDelayAfterSound = Config->GetDialogueDefaultAutoAdvanceDelayAfterSound();
    }
    return Result;
}

// Takes the object if it is already in memory and otherwise loads it synchronously, which blocks
// the caller until the load ends. An unset reference gives null without a load.
template <class T> T* LoadSetting(const TSoftObjectPtr<T>& Setting)
{
    if (Setting.IsNull())
    {
        return nullptr;
    }
    T* Loaded = Setting.Get();
    return Loaded ? Loaded : Cast<T>(Setting.LoadSynchronous());
}
} // namespace

// The machine's accessors are here with the states: they cast to the player.
IMPLEMENT_CLASS(UFSMDialogueStateMachine, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetDialogueComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwnerActor, {}, Pure);
}

UDialogueComponent* UFSMDialogueStateMachine::GetDialogueComponent() const
{
    return Cast<UDialogueComponent>(GetContext());
}

// Looks up player index 0, so with several local players the first one is meant. The result is
// null when that pawn is of another character class.
ACharacterPlayerBase* UFSMDialogueStateMachine::GetCharacterPlayer() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(GetContext(), 0));
}

AActor* UFSMDialogueStateMachine::GetOwnerActor() const
{
    const UDialogueComponent* Component = GetDialogueComponent();
    return Component ? Component->GetOwner() : nullptr;
}

// ---- Base ------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueStateBase, "/Script/Production")
{
    REFLECT_FUNCTION(Class, CanAdvance, {}, Pure);
    REFLECT_FUNCTION(Class, CanAutoAdvance, {}, Pure);
    REFLECT_FUNCTION(Class, IsAllowReturn, {}, Pure);
    REFLECT_FUNCTION(Class, IsMouseVisible, {}, Pure);
    REFLECT_FUNCTION(Class, GetDialogueComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetOwnerActor, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
}

UDialogueComponent* UFSMDialogueStateBase::GetDialogueComponent() const
{
    return Cast<UDialogueComponent>(GetContext());
}

AActor* UFSMDialogueStateBase::GetOwnerActor() const
{
    const UDialogueComponent* Component = GetDialogueComponent();
    return Component ? Component->GetOwner() : nullptr;
}

ACharacterPlayerBase* UFSMDialogueStateBase::GetCharacterPlayer() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(GetContext(), 0));
}

// Overrides call this first, because it closes the gate left open by an earlier visit.
// bCanAutoAdvance is not touched here; BeginLine resets it.
void UFSMDialogueStateBase::OnStateBegin_Implementation()
{
    bCanAdvance = false;
    if (UDialogueComponent* Component = GetDialogueComponent())
    {
        Component->SetAllowReturn(bAllowReturn);
        Component->SetMouseVisible(bMouseVisible);
    }
}

// Sends default-constructed data over the delegate that lines and choices use, so listeners need
// no separate event for clearing.
void UFSMDialogueStateBase::ClearWidget() const
{
    if (UDialogueComponent* Component = GetDialogueComponent())
    {
        Component->OnDialogueWidgetDataChanged.Broadcast(DialogueWidgetData());
    }
}

// ---- Line ------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueStateDialogue, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bPlayer, Edit);
    REFLECT_PROPERTY(Class, Text, Edit);
    REFLECT_PROPERTY(Class, Sound, Edit);
    REFLECT_PROPERTY(Class, VolumeMultiplier, Edit);
    REFLECT_PROPERTY(Class, PitchMultiplier, Edit);
    REFLECT_PROPERTY(Class, OwnerAnimMontage, Edit);
    REFLECT_PROPERTY(Class, PlayerAnimMontage, Edit);
    REFLECT_PROPERTY(Class, bAutoAdvance, Edit);
    REFLECT_PROPERTY(Class, bOverrideAutoAdvanceDuration, Edit);
    REFLECT_PROPERTY(Class, AutoAdvanceDelayNoSound, Edit);
    REFLECT_PROPERTY(Class, AutoAdvanceDelayAfterSound, Edit);
    REFLECT_PROPERTY(Class, AudioComponent, CPF_BlueprintVisible | CPF_Transient);
    // A dynamic delegate finds its handler by name through reflection, so the binding in BeginLine
    // depends on this entry.
    REFLECT_FUNCTION(Class, OnAudioFinished, {});
}

void UFSMDialogueStateDialogue::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    BeginLine();
}

// Starts sound, montages and widget text for the current property values, then arms the two delays
// that OnStateUpdate counts down.
void UFSMDialogueStateDialogue::BeginLine()
{
    bCanAutoAdvance = false;
    UDialogueComponent* Component = GetDialogueComponent();
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    // Both are dereferenced without further checks below, so a line lacking either one plays and
    // shows nothing.
    if (!Component || !Player)
    {
        return;
    }
    const FDialogueTimings Defaults = Timings();
    float AutoAdvanceDelay = 0.0f;
    if (Sound)
    {
        // The sound starts where the speaker stands now and does not follow later movement. A
        // speaker without a root component puts it at the world origin.
        const AActor* Speaker = bPlayer ? static_cast<AActor*>(Player) : Component->GetOwner();
        const USceneComponent* Root = Speaker ? Speaker->GetRootComponent() : nullptr;
        const UConfigGame* Config = UConfigGame::Get();
        AudioComponent = UGameplayStatics::SpawnSoundAtLocation(
            Component, Sound, Root ? Root->GetComponentLocation() : FVector::ZeroVector,
            Root ? Root->GetComponentRotation() : FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier,
            0.0f, Config ? LoadSetting(Config->GetDialogueDefaultAttenuationSettings()) : nullptr,
            Config ? LoadSetting(Config->GetDialogueDefaultConcurrencySettings()) : nullptr, true);
        // Pitch changes playing time: a 3 second sound at pitch 1.5 lasts 2 seconds. A pitch of
        // zero or less gives 0 and avoids the division.
        RemainingSoundTime =
            PitchMultiplier > 0.0f ? FMath::Max(0.0f, Sound->GetDuration() / PitchMultiplier) : 0.0f;
        // Either source can hold the line. If no component was spawned, the computed time alone
        // ends the wait; if the computed time is 0, the component's finished event does.
        bWaitingForSound = RemainingSoundTime > 0.0f || AudioComponent;
        if (AudioComponent)
        {
            AudioComponent->OnAudioFinished.AddUniqueDynamic(this,
                                                             &UFSMDialogueStateDialogue::OnAudioFinished);
        }
        // Counted from the end of the sound. With a 2 second sound and a delay of 0.5,
        // auto-advance opens about 2.5 seconds after the line began.
        AutoAdvanceDelay =
            bOverrideAutoAdvanceDuration ? AutoAdvanceDelayAfterSound : Defaults.AutoAdvanceDelayAfterSound;
    }
    else
    {
        // Clears what an earlier visit with a sound may have left, which matters when a random
        // state picks a silent line after a voiced one.
        bWaitingForSound = false;
        RemainingSoundTime = 0.0f;
        AutoAdvanceDelay =
            bOverrideAutoAdvanceDuration ? AutoAdvanceDelayNoSound : Defaults.AutoAdvanceDelayNoSound;
    }
    if (OwnerAnimMontage)
    {
        // Montages need a character; an owner that is a plain actor still speaks but plays no
        // animation.
        if (ACharacter* Owner = Cast<ACharacter>(Component->GetOwner()))
        {
            Owner->PlayAnimMontage(OwnerAnimMontage, 1.0f);
        }
    }
    if (PlayerAnimMontage)
    {
        Player->PlayAnimMontage(PlayerAnimMontage, 1.0f);
    }
    DialogueWidgetData Data;
    Data.DialogueType = EDialogueType::Dialogue;
    Data.CharacterName = bPlayer ? Player->GetCharacterName() : Component->GetCharacterName();
    Data.Text = Text;
    Component->OnDialogueWidgetDataChanged.Broadcast(Data);
    // This delay runs from the start of the line regardless of the sound, so the player can move
    // on while the voice is still playing.
    RemainingAdvanceDelay = Defaults.AdvanceDelay;
    RemainingAutoAdvanceDelay = AutoAdvanceDelay;
}

// Runs three countdowns: the one for manual advance is independent, while the one for auto-advance
// waits for the sound.
void UFSMDialogueStateDialogue::OnStateUpdate_Implementation(float DeltaSeconds)
{
    if (RemainingAdvanceDelay > 0.0f)
    {
        RemainingAdvanceDelay -= DeltaSeconds;
    }
    if (RemainingAdvanceDelay <= 0.0f)
    {
        bCanAdvance = true;
    }
    if (RemainingSoundTime > 0.0f)
    {
        RemainingSoundTime -= DeltaSeconds;
        // The computed time ends the wait on its own, even if the audio component has not yet
        // reported its end.
        if (RemainingSoundTime <= 0.0f)
        {
            bWaitingForSound = false;
        }
    }
    // The auto-advance delay counts only once the sound is over.
    if (RemainingAutoAdvanceDelay > 0.0f)
    {
        if (!bWaitingForSound)
        {
            RemainingAutoAdvanceDelay -= DeltaSeconds;
        }
        // A delay that runs out in this update falls through, so auto-advance opens now and not
        // one update later.
        if (RemainingAutoAdvanceDelay > 0.0f)
        {
            return;
        }
    }
    // The sound is checked again because a delay that was zero from the start skips the block
    // above.
    if (!bWaitingForSound && bAutoAdvance)
    {
        bCanAutoAdvance = true;
    }
}

// An early end does not shorten the wait: if 2 seconds were computed and the event arrives after
// 1.2, the remaining 0.8 still run in OnStateUpdate. The component has already finished, so it is
// released without a stop.
void UFSMDialogueStateDialogue::OnAudioFinished()
{
    ForgetAudioComponent(false);
    if (RemainingSoundTime <= 0.0f)
    {
        bWaitingForSound = false;
    }
}

// Detaches the state from its audio component and, with bStop, silences it. The member is cleared
// before anything else, so a nested call finds nothing left to do.
void UFSMDialogueStateDialogue::ForgetAudioComponent(bool bStop)
{
    UAudioComponent* Audio = AudioComponent;
    AudioComponent = nullptr;
    if (!Audio)
    {
        return;
    }
    // Unbound first: stopping a playing sound announces its end.
    Audio->OnAudioFinished.RemoveDynamic(this, &UFSMDialogueStateDialogue::OnAudioFinished);
    if (bStop)
    {
        Audio->Stop();
    }
}

// Cuts off the voice and the animations of a line left early, so they do not run into the next
// state. StopAnimMontage without an argument stops whichever montage is active, including one this
// line did not start.
void UFSMDialogueStateDialogue::OnStateEnd_Implementation()
{
    ForgetAudioComponent(true);
    if (ACharacter* Owner = Cast<ACharacter>(GetOwnerActor()))
    {
        Owner->StopAnimMontage();
    }
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->StopAnimMontage();
    }
}

// ---- Random line -----------------------------------------------------------------------------

IMPLEMENT_STRUCT(RandomDialogueLine, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Text, Edit);
    REFLECT_PROPERTY(Struct, Sound, Edit);
    REFLECT_PROPERTY(Struct, bPlayer, Edit);
}

IMPLEMENT_CLASS(UFSMDialogueStateRandomDialogue, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Lines, Edit);
    REFLECT_PROPERTY(Class, LineBag, CPF_Transient);
}

void UFSMDialogueStateRandomDialogue::OnStateBegin_Implementation()
{
    // Must come before the base call, which ends in BeginLine and reads the Text, Sound and
    // bPlayer set here.
    PickLine();
    Super::OnStateBegin_Implementation();
}

// Chooses the next line and avoids playing the same one twice in a row. An empty list leaves the
// inherited line properties as they are.
void UFSMDialogueStateRandomDialogue::PickLine()
{
    if (Lines.IsEmpty())
    {
        return;
    }
    // A changed line count makes remembered indices meaningless, so they are dropped along with
    // the old bag size.
    if (LineBag.GetSize() != Lines.Num())
    {
        LineBag.SetSize(Lines.Num());
        LastIndex = -1;
        DeferredIndex = -1;
    }
    // A line held back earlier goes first. If 2 was just played and the bag yields 2 again, 2 is
    // stored here and the next draw, say 0, is played; the visit after that plays 2.
    int32 Index = DeferredIndex;
    if (Index >= 0)
    {
        DeferredIndex = -1;
    }
    else
    {
        Index = LineBag.GetNextIndex();
        // The line just played waits for the next visit instead.
        if (Lines.Num() > 1 && Index == LastIndex)
        {
            DeferredIndex = Index;
            Index = LineBag.GetNextIndex();
        }
    }
    if (!Lines.IsValidIndex(Index))
    {
        return;
    }
    LastIndex = Index;
    // Copies the pick over the inherited properties, so BeginLine needs no special case. Volume,
    // pitch and montages stay common to all lines.
    const RandomDialogueLine& Line = Lines[Index];
    Text = Line.Text;
    Sound = Line.Sound;
    bPlayer = Line.bPlayer;
}

// ---- Choice ----------------------------------------------------------------------------------

IMPLEMENT_CLASS(UFSMDialogueStateChoice, "/Script/Production") {}

// Collects the outgoing choices whose condition holds, orders them and gives each the index of its
// row in the widget.
void UFSMDialogueStateChoice::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    UDialogueComponent* Component = GetDialogueComponent();
    if (!Component)
    {
        return;
    }
    struct FListed
    {
        UFSMDialogueTransitionChoice* Transition;
        const UFSMDialogueStateChoiceItem* Item;
    };
    TArray<USMTransitionInstance*> Outgoing;
    GetOutgoingTransitions(Outgoing);
    TArray<FListed> Listed;
    for (USMTransitionInstance* Each : Outgoing)
    {
        UFSMDialogueTransitionChoice* Choice = Cast<UFSMDialogueTransitionChoice>(Each);
        if (!Choice)
        {
            continue;
        }
        // A choice left out of the list answers no index.
        Choice->SetChoiceIndex(INDEX_NONE);
        // The label and priority belong to the state behind the transition, while the condition
        // belongs to the transition itself.
        const UFSMDialogueStateChoiceItem* Item =
            Cast<UFSMDialogueStateChoiceItem>(Choice->GetNextStateInstance());
        if (Item && Choice->PassesCondition())
        {
            Listed.Add({Choice, Item});
        }
    }
    // Lower priority values come first, and equal ones keep their graph order. Priorities 2, 0, 0
    // put the second choice at index 0, the third at 1 and the first at 2.
    Listed.StableSort([](const FListed& A, const FListed& B) { return A.Item->Priority < B.Item->Priority; });
    DialogueWidgetData Data;
    Data.DialogueType = EDialogueType::Select;
    Data.CharacterName = Component->GetCharacterName();
    for (int32 Index = 0; Index < Listed.Num(); ++Index)
    {
        // The number must match the row added next, because the transition's OnSelected compares
        // it with the index the player picked.
        Listed[Index].Transition->SetChoiceIndex(Index);
        Data.ChoiceItems.Add(Listed[Index].Item->Text);
    }
    Component->OnDialogueWidgetDataChanged.Broadcast(Data);
    RemainingAdvanceDelay = Timings().AdvanceDelay;
}

// Until the delay has passed, a pick is discarded, since the choice transition asks CanAdvance
// when the selection arrives.
void UFSMDialogueStateChoice::OnStateUpdate_Implementation(float DeltaSeconds)
{
    RemainingAdvanceDelay -= DeltaSeconds;
    if (RemainingAdvanceDelay <= 0.0f)
    {
        bCanAdvance = true;
    }
}

IMPLEMENT_CLASS(UFSMDialogueStateChoiceItem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Priority, Edit);
    REFLECT_PROPERTY(Class, Text, Edit);
}

void UFSMDialogueStateChoiceItem::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Set after the base call, which would close it again. The item's text was already shown in
    // the choice list, so there is nothing to wait for.
    bCanAdvance = true;
}
