/*
 * Drives the panel of two instant skill icons for the current player. InitializeData binds the
 * player and the skill subsystem, InitializeInstantSkills fills the icons from the equipped skills
 * in the progression data, and NativeTick then derives each icon's state from the player's Qi,
 * guard state and active slot. An icon's index in Icons is also its skill slot number, and a null
 * ShownSkillInfo marks an icon that the tick skips. State changes come back from the icons through
 * OnIconStateChanged, which passes them to script.
 */
#include "Feature/Player/Controller/Widget/InstantSkillUI.h"

#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/RichTextBlock.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UInstantSkillUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FirstIcon);
    REFLECT_PROPERTY(Class, SecondIcon);
    REFLECT_PROPERTY(Class, InputIcon);
    REFLECT_PROPERTY(Class, Icons, CPF_Transient);
    REFLECT_PROPERTY(Class, ActiveSkillSlot, CPF_Transient);
    REFLECT_FUNCTION(Class, InitializeData, {"InPlayerCharacter"});
    REFLECT_FUNCTION(Class, InitializeInstantSkills, {});
    REFLECT_FUNCTION(Class, SetActiveSkillSlot, {"SkillSlot"});
    REFLECT_FUNCTION(Class, OnIconStateChanged, {"SKillIconUI", "NewState"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnInstantSkillStateChange, {"SKillIconUI", "NewState"}, FUNC_BlueprintEvent);
}

void UInstantSkillUI::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // The fallback layout is built only when no root exists, so a layout that is already there
    // wins.
    if (Tree.RootWidget)
    {
        return;
    }
    UHorizontalBox* Root = Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("InstantPanel")));
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UInstantSkillIconUI>(UInstantSkillIconUI::StaticClass(), FName(TEXT("FirstIcon"))));
    Root->AddChild(Tree.ConstructWidget<UInstantSkillIconUI>(UInstantSkillIconUI::StaticClass(), FName(TEXT("SecondIcon"))));
    Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("InputIcon"))));
}

FString UInstantSkillUI::DescribeForDump() const
{
    TArray<FString> Slots;
    for (const UInstantSkillIconUI* Icon : Icons)
    {
        const bool bShown = Icon && Icon->ShownSkillInfo;
        FString State = bShown ? UEnum::GetValueAsString(Icon->IconState) : FString(TEXT("-"));
        // Drops the enum prefix to shorten the dump. With a skill tagged X in slot 0, an empty
        // slot 1 and nothing active, the added text is " slots=[X:Normal, -] active=-1".
        State.RemoveFromStart(TEXT("EInstantSkillIconState::"));
        Slots.Add(bShown ? Icon->ShownSkillInfo->SkillTag.ToString() + TEXT(":") + State : State);
    }
    return Super::DescribeForDump() + FString::Printf(TEXT(" slots=[%s] active=%d"), *FString::Join(Slots, TEXT(", ")),
                                                      ActiveSkillSlot);
}

void UInstantSkillUI::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
        this, &UInstantSkillUI::InitializeData);
}

void UInstantSkillUI::NativeConstruct()
{
    Super::NativeConstruct();
    const APlayerController* Controller = GetOwningPlayerController();
    ACharacterPlayerBase* Pawn = Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
    // Handles a pawn that was ready before the subscription in NativeOnInitialized. If the event
    // has already delivered a player, the bindings are left as they are.
    if (Pawn && !PlayerCharacter.IsValid())
    {
        InitializeData(Pawn);
    }
}

void UInstantSkillUI::InitializeData(ACharacterPlayerBase* InPlayerCharacter)
{
    // The order matters: FirstIcon answers for slot 0 and SecondIcon for slot 1 wherever Icons is
    // indexed.
    Icons = {FirstIcon, SecondIcon};
    // No loop index equals -1, so no icon counts as active until SetActiveSkillSlot is called.
    ActiveSkillSlot = -1;
    if (PlayerCharacter.Get() != InPlayerCharacter)
    {
        // Must run before PlayerCharacter is replaced, since UnbindPlayer finds the old bindings
        // through that field.
        UnbindPlayer();
    }
    PlayerCharacter = InPlayerCharacter;
    // Returning here keeps the initialized subscription alive, so a later valid player can still
    // arrive.
    if (!IsValid(InPlayerCharacter))
    {
        return;
    }
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(InPlayerCharacter))
    {
        // The unique add lets InitializeData run twice for the same player without refreshing the
        // icons twice per change.
        Skills->OnInstantSkillChanged.AddUniqueDynamic(this, &UInstantSkillUI::InitializeInstantSkills);
    }
    // This delegate has no unique add, so the handle does that job for repeated calls.
    if (!SlotActivatedHandle.IsValid())
    {
        SlotActivatedHandle = InPlayerCharacter->OnInstantSkillSlotActivated.AddUObject(this, &UInstantSkillUI::SetActiveSkillSlot);
    }
    // On a first binding this runs before the icons are bound below, so resets to Normal made
    // during the fill do not reach OnIconStateChanged.
    InitializeInstantSkills();
    for (UInstantSkillIconUI* Icon : Icons)
    {
        if (Icon)
        {
            Icon->OnIconStateChangedEvent.AddUniqueDynamic(this, &UInstantSkillUI::OnIconStateChanged);
        }
    }
    // Reached only with a valid player; from here on the panel no longer follows the global event.
    FControllableCharacterServices::OnPlayerCharacterInitialized().Remove(PlayerInitializedHandle);
    PlayerInitializedHandle.Reset();
}

void UInstantSkillUI::InitializeInstantSkills()
{
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    USkillManagerSubsystem* Skills = IsValid(Player) ? USkillManagerSubsystem::Get(Player) : nullptr;
    // Skills is non-null only if Player passed IsValid, so the short circuit also guards the
    // Player call. On this return the icons keep what they showed before.
    if (!Game || !Skills || !Player->GetSkillManagerComponent())
    {
        return;
    }
    const SkillCharacterData& Data = Game->GetProgressionDataRef().SkillCharacterData;
    bool bAnyShown = false;
    for (int32 Slot = 0; Slot < Icons.Num(); ++Slot)
    {
        UInstantSkillIconUI* Icon = Icons[Slot];
        if (!Icon)
        {
            continue;
        }
        // Each icon starts out collapsed and empty, so whichever check fails below, no skill from
        // an earlier fill remains.
        Icon->SetVisibility(ESlateVisibility::Collapsed);
        Icon->ShownSkillInfo = nullptr;
        const FGameplayTag Tag = Data.GetEquippedInstantSkill(Slot);
        OwnedSkillData Owned;
        UInstantSkillInfo* Info = Tag.IsValid() ? Skills->GetInstantSkillInfo(Tag) : nullptr;
        // A slot shows its skill only if the tag resolves to an info, the slot is unlocked and the
        // skill is owned. Owned is just the output argument that the lookup needs; its contents
        // are not read.
        if (!Info || !Skills->IsInstantSlotUnlocked(Slot) || !Skills->GetOwnedSkill(Tag, Owned))
        {
            continue;
        }
        Icon->SetSkillInfo(Info);
        Icon->SetVisibility(ESlateVisibility::Visible);
        bAnyShown = true;
        if (Icon->IconState != EInstantSkillIconState::Normal)
        {
            Icon->ChangeState(EInstantSkillIconState::Normal);
        }
    }
    // One filled slot is enough to show the panel. With none it is Hidden rather than Collapsed,
    // so it keeps its place in the layout.
    SetVisibility(bAnyShown ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
}

void UInstantSkillUI::SetActiveSkillSlot(int32 SkillSlot)
{
    ActiveSkillSlot = SkillSlot;
}

void UInstantSkillUI::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (!IsValid(Player))
    {
        return;
    }
    const EFSMPlayerStateType StateType = Player->GetCurrentStateType();
    const bool bGuarding = StateType == EFSMPlayerStateType::Guarding || StateType == EFSMPlayerStateType::GuardSkill;
    for (int32 Slot = 0; Slot < Icons.Num(); ++Slot)
    {
        UInstantSkillIconUI* Icon = Icons[Slot];
        if (!Icon || !Icon->ShownSkillInfo)
        {
            continue;
        }
        // Strictly less: with a cost of 30, a Qi value of 30 is enough and 29 sets the flag.
        Icon->bOverheat = Player->GetQiValue() < Icon->ShownSkillInfo->QiCost;
        Icon->OnUpdateOverheat(Icon->bOverheat);
        if (ActiveSkillSlot == Slot)
        {
            // Entering Activate happens once per activation, so the overheat event plays at that
            // moment and not on each tick while the slot stays active.
            if (Icon->IconState != EInstantSkillIconState::Activate)
            {
                if (Icon->bOverheat)
                {
                    Icon->OnPlayOverheatSkill();
                }
                Icon->ChangeState(EInstantSkillIconState::Activate);
            }
            continue;
        }
        // Icons outside the active slot follow the guard: PreActive while guarding or in a guard
        // skill, otherwise Normal. This also brings an icon back once its slot is no longer
        // active.
        const EInstantSkillIconState Wanted = bGuarding ? EInstantSkillIconState::PreActive : EInstantSkillIconState::Normal;
        if (Wanted != Icon->IconState)
        {
            Icon->ChangeState(Wanted);
        }
    }
    if (InputIcon)
    {
        // The input prompt is shown only outside the guard, when the icons are not offered for
        // use.
        InputIcon->SetVisibility(bGuarding ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible);
    }
}

void UInstantSkillUI::UnbindPlayer()
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (!IsValid(Player))
    {
        return;
    }
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player))
    {
        Skills->OnInstantSkillChanged.RemoveDynamic(this, &UInstantSkillUI::InitializeInstantSkills);
    }
    Player->OnInstantSkillSlotActivated.Remove(SlotActivatedHandle);
    SlotActivatedHandle.Reset();
    for (UInstantSkillIconUI* Icon : Icons)
    {
        if (Icon)
        {
            Icon->OnIconStateChangedEvent.RemoveDynamic(this, &UInstantSkillUI::OnIconStateChanged);
        }
    }
}

void UInstantSkillUI::NativeDestruct()
{
    Super::NativeDestruct();
    UnbindPlayer();
    // Matters when the widget goes away before any valid player arrived, because InitializeData
    // has not dropped the subscription then.
    FControllableCharacterServices::OnPlayerCharacterInitialized().Remove(PlayerInitializedHandle);
    PlayerInitializedHandle.Reset();
}

void UInstantSkillUI::OnIconStateChanged(UInstantSkillIconUI* SKillIconUI, EInstantSkillIconState NewState)
{
    if (!DispatchScriptEvent(this, TEXT("OnIconStateChanged"), SKillIconUI, NewState))
    {
        OnIconStateChanged_Implementation(SKillIconUI, NewState);
    }
}

void UInstantSkillUI::OnInstantSkillStateChange(UInstantSkillIconUI* SKillIconUI, EInstantSkillIconState NewState)
{
    // The result is ignored: unlike OnIconStateChanged, this event has no native fallback.
    DispatchScriptEvent(this, TEXT("OnInstantSkillStateChange"), SKillIconUI, NewState);
}
