/*
 * Runs the screen where a slot is picked and then a skill for it, tying together the slot panel,
 * the skill list and the description. Choosing a slot records its index and kind and hands focus
 * to the list; a list button then equips the skill, clears the slot or, when held long enough,
 * starts learning the next level. Equipping goes through the skill manager, after which the
 * touched icons and the list are refreshed. Going back returns from the list to the slots on a
 * later frame, or starts the closing animations, and NativeTick completes either.
 */
#include "Feature/Player/Controller/Widget/Skill/EquipSkillWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "EngineGlobals.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/MenuBase/WidgetAnimationByName.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillSetupWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

// The seven functions without Callable are script events, raised by name through the dispatchers
// at the end. SwappingIconWidget is Transient, as it matters just between an equip and the refresh
// that follows.
IMPLEMENT_CLASS(UEquipSkillWidget, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, EquipSkillSetup, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EquipSkillList, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillDescriptionUI, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillListUpgradeSkillBufferDuration, CPF_Edit);
    REFLECT_PROPERTY(Class, SelectSkillEnabled, CPF_Edit);
    REFLECT_PROPERTY(Class, BackButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnSkillSlotSelected, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnSkillSlotSelectionCleared, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnClosingFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OpeningAnimationName, CPF_Edit);
    REFLECT_PROPERTY(Class, ClosingAnimationName, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillDescriptionFadeInAnimationName, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillDescriptionFadeOutAnimationName, CPF_Edit);
    REFLECT_PROPERTY(Class, SwappingIconWidget, CPF_Transient);
    REFLECT_FUNCTION(Class, EnableSelectSkill, {"SkillType", "bEnable"}, Callable);
    REFLECT_FUNCTION(Class, SelectSkillSlot, {"Index", "Type", "SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, HoverSkillSlot, {"Index", "Type", "SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, UnhoveredSkillSlot, {"Index", "Type", "SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, ClickSkillListButton, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, PressedSkillListButton, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, ReleasedSkillListButton, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, HoverSkillListButton, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, UnhoveredSkillListButton, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, CommitEquipSkillList, {"SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, EquipSkill, {"SkillIndex", "Type", "SkillTag"}, Callable);
    REFLECT_FUNCTION(Class, LearnSkill, {}, Callable);
    REFLECT_FUNCTION(Class, Back, {}, Callable);
    REFLECT_FUNCTION(Class, HandleBack, {}, Callable);
    REFLECT_FUNCTION(Class, HandleBackButtonClicked, {}, Callable);
    REFLECT_FUNCTION(Class, OnFocus, {}, Callable);
    REFLECT_FUNCTION(Class, OnShowSkillDescription, {}, Callable);
    REFLECT_FUNCTION(Class, OnHideSkillDescription, {}, Callable);
    REFLECT_FUNCTION(Class, SetShowUpgradeWidget, {"bShowUpgrade"}, Callable);
    REFLECT_FUNCTION(Class, IsSelectingSkillList, {}, Callable);
    REFLECT_FUNCTION(Class, SetIsSelectingSkillList, {"bIsSelecting"}, Callable);
    REFLECT_FUNCTION(Class, OnBack, {});
    REFLECT_FUNCTION(Class, OnFocusEvent, {});
    REFLECT_FUNCTION(Class, OnShowSkillDescriptionEvent, {});
    REFLECT_FUNCTION(Class, OnHideSkillDescriptionEvent, {});
    REFLECT_FUNCTION(Class, OnInstantSkillEquipped, {});
    REFLECT_FUNCTION(Class, OnIgniteSkillEquipped, {});
    REFLECT_FUNCTION(Class, OnCharmSkillEquipped, {});
}

namespace
{
// Gives -1 for a skill that isn't owned, so adding 1 yields the next level to learn in either
// case: 0 for a new skill, 3 for one owned at level 2. A missing game instance gives -1 as well.
int32 OwnedLevel(const FGameplayTag& Tag)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const OwnedSkillData* Owned =
        GameInstance ? GameInstance->GetProgressionDataRef().SkillCharacterData.FindOwnedSkill(Tag) : nullptr;
    return Owned ? Owned->SkillLevel : -1;
}
} // namespace

// Builds a plain row when no layout exists. It creates no BackButton, so that pointer can be null
// and is checked before use.
void UEquipSkillWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout: the setup panel, the list and the description side by side.
    auto* Row = Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("EquipSkillRoot")));
    Tree.RootWidget = Row;
    Row->AddChild(Tree.ConstructWidget<UEquipSkillSetupWidget>(UEquipSkillSetupWidget::StaticClass(),
                                                                FName(TEXT("EquipSkillSetup"))));
    auto* List = Tree.ConstructWidget<UEquipSkillListWidget>(UEquipSkillListWidget::StaticClass(),
                                                             FName(TEXT("EquipSkillList")));
    // With no content to choose them, the same icon class is entered for the three slot kinds
    // before the list joins the row.
    for (const ESkillType Kind : {ESkillType::Instant, ESkillType::IgniteSkill, ESkillType::Passive})
    {
        List->SkillClasses.Add(Kind, UUpgradeSkillIconWidget::StaticClass());
    }
    Row->AddChild(List);
    Row->AddChild(Tree.ConstructWidget<USkillDescriptionWidget>(USkillDescriptionWidget::StaticClass(),
                                                                 FName(TEXT("SkillDescriptionUI"))));
}

// ---- Life ---------------------------------------------------------------------------------------------

void UEquipSkillWidget::NativeConstruct()
{
    Super::NativeConstruct();
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    PlayerCharacter = Player;
    // Without a player character the method ends early: no delegate is bound and no opening
    // animation plays, so the screen doesn't react to its children.
    if (!Player)
    {
        return;
    }
    SkillManager = USkillManagerSubsystem::Get(this);
    if (EquipSkillSetup)
    {
        // Unique adds keep one binding per handler if the widget is constructed again without a
        // destruct in between.
        EquipSkillSetup->OnSelectSkill.AddUniqueDynamic(this, &UEquipSkillWidget::SelectSkillSlot);
        EquipSkillSetup->OnHoverSkill.AddUniqueDynamic(this, &UEquipSkillWidget::HoverSkillSlot);
        EquipSkillSetup->OnUnhoveredSkill.AddUniqueDynamic(this, &UEquipSkillWidget::UnhoveredSkillSlot);
    }
    if (EquipSkillList)
    {
        EquipSkillList->OnSkillClicked.AddUniqueDynamic(this, &UEquipSkillWidget::ClickSkillListButton);
        EquipSkillList->OnSkillPressed.AddUniqueDynamic(this, &UEquipSkillWidget::PressedSkillListButton);
        EquipSkillList->OnSkillReleased.AddUniqueDynamic(this, &UEquipSkillWidget::ReleasedSkillListButton);
        EquipSkillList->OnSkillHovered.AddUniqueDynamic(this, &UEquipSkillWidget::HoverSkillListButton);
        EquipSkillList->OnSkillUnhovered.AddUniqueDynamic(this, &UEquipSkillWidget::UnhoveredSkillListButton);
        // The list's own back event goes straight to HandleBack, while the back button passes
        // through Back, which also forgets the list's current icon.
        EquipSkillList->OnListBack.AddUniqueDynamic(this, &UEquipSkillWidget::HandleBack);
    }
    if (SkillDescriptionUI)
    {
        SkillDescriptionUI->OnPressLearn.AddUniqueDynamic(this, &UEquipSkillWidget::LearnSkill);
    }
    if (BackButton)
    {
        BackButton->OnClicked.AddUniqueDynamic(this, &UEquipSkillWidget::HandleBackButtonClicked);
    }
    // Clears what an earlier showing may have left: 0 means no refocus is pending, and a negative
    // time means the screen isn't closing.
    RefocusFrame = 0;
    ClosingTimeLeft = -1.0f;
    if (EquipSkillSetup)
    {
        EquipSkillSetup->SetKeyboardFocus();
        PlayNamedAnimation(EquipSkillSetup, OpeningAnimationName);
    }
    PlayNamedAnimation(this, OpeningAnimationName);
}

// Undoes the bindings of NativeConstruct child by child. If that method ended early, RemoveAll
// simply finds nothing to remove.
void UEquipSkillWidget::NativeDestruct()
{
    if (EquipSkillSetup)
    {
        EquipSkillSetup->OnSelectSkill.RemoveAll(this);
        EquipSkillSetup->OnHoverSkill.RemoveAll(this);
        EquipSkillSetup->OnUnhoveredSkill.RemoveAll(this);
    }
    if (EquipSkillList)
    {
        EquipSkillList->OnSkillClicked.RemoveAll(this);
        EquipSkillList->OnSkillPressed.RemoveAll(this);
        EquipSkillList->OnSkillReleased.RemoveAll(this);
        EquipSkillList->OnSkillHovered.RemoveAll(this);
        EquipSkillList->OnSkillUnhovered.RemoveAll(this);
        EquipSkillList->OnListBack.RemoveAll(this);
    }
    if (SkillDescriptionUI)
    {
        SkillDescriptionUI->OnPressLearn.RemoveAll(this);
    }
    if (BackButton)
    {
        BackButton->OnClicked.RemoveAll(this);
    }
    Super::NativeDestruct();
}

// A name without an animation is skipped, so content may leave out any of them. Owner is used just
// after a hit.
void UEquipSkillWidget::PlayNamedAnimation(UUserWidget* Owner, FName Name)
{
    if (UWidgetAnimation* Animation = FindWidgetAnimationByName(Owner, Name))
    {
        Owner->PlayAnimation(Animation);
    }
}

void UEquipSkillWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // Completes the step back from list to slots that HandleBack asked for. The frame test makes
    // it run in a later frame than that request, and zeroing the field first makes it run once.
    if (RefocusFrame != 0 && GFrameCounter >= RefocusFrame)
    {
        RefocusFrame = 0;
        if (EquipSkillSetup)
        {
            EquipSkillSetup->OnFocus();
            if (UUpgradeSkillIconWidget* Selected = EquipSkillSetup->GetSelectingSkillIconWidget())
            {
                // OnFocus keeps the selected icon, so its Ornate is taken off here. The icon
                // itself stays remembered by the setup panel.
                if (Selected->Ornate)
                {
                    Selected->Ornate->SetVisibility(ESlateVisibility::Collapsed);
                }
            }
        }
        OnSkillSlotSelectionCleared.Broadcast();
    }
    // Counts while zero or above and reports once, on passing below zero. From 0.25 with ticks of
    // 0.1 it goes 0.15, 0.05, -0.05 and broadcasts on the third tick. A start of 0 broadcasts on
    // the first tick with a positive delta.
    if (ClosingTimeLeft >= 0.0f)
    {
        ClosingTimeLeft -= InDeltaTime;
        if (ClosingTimeLeft < 0.0f)
        {
            OnClosingFinished.Broadcast();
        }
    }
    // Separates a tap from a hold. With a buffer of 0.25 and ticks of 0.1 the time reaches 0.3 on
    // the third tick, and the fourth starts the learn press if the button is still down.
    // IsPressingLearn keeps later ticks from starting it again.
    if (PressElapsed < SkillListUpgradeSkillBufferDuration)
    {
        PressElapsed += InDeltaTime;
    }
    else if (bPressingSkill && SkillDescriptionUI && !SkillDescriptionUI->IsPressingLearn())
    {
        SkillDescriptionUI->SetPressLearn(true);
    }
}

// ---- Slots --------------------------------------------------------------------------------------------

void UEquipSkillWidget::OnFocus()
{
    if (EquipSkillSetup)
    {
        EquipSkillSetup->OnFocus();
    }
    OnFocusEvent();
}

// An empty tag stands for a slot or button without a skill, and leads to the no-info state instead
// of a description.
void UEquipSkillWidget::ShowOrClearDescription(const FGameplayTag& SkillTag)
{
    if (SkillTag.IsValid())
    {
        if (SkillDescriptionUI)
        {
            SkillDescriptionUI->Show(SkillTag);
        }
        OnShowSkillDescription();
        return;
    }
    HideDescriptionWithNoInfo();
}

// Acts just on the change from showing to hidden, so hovering several empty slots in a row raises
// the hide event once.
void UEquipSkillWidget::HideDescriptionWithNoInfo()
{
    if (SkillDescriptionUI && SkillDescriptionUI->IsShowing())
    {
        SkillDescriptionUI->SetIsShowing(false);
        if (SkillDescriptionUI->NoSkillInfo)
        {
            SkillDescriptionUI->NoSkillInfo->SetVisibility(ESlateVisibility::HitTestInvisible);
        }
        OnHideSkillDescriptionEvent();
    }
}

void UEquipSkillWidget::HoverSkillSlot(int32 Index, ESkillType Type, FGameplayTag SkillTag)
{
    ShowOrClearDescription(SkillTag);
    if (EquipSkillList)
    {
        // The list learns of the slot on hover already, ahead of any click that selects it.
        EquipSkillList->CheckSelectSkill(Index, Type);
    }
}

// Does nothing, so the description of the slot last hovered stays up after the pointer leaves.
void UEquipSkillWidget::UnhoveredSkillSlot(int32 Index, ESkillType Type, FGameplayTag SkillTag)
{
    (void)Index;
    (void)Type;
    (void)SkillTag;
}

void UEquipSkillWidget::SelectSkillSlot(int32 Index, ESkillType Type, FGameplayTag SkillTag)
{
    (void)SkillTag;
    // A kind missing from the map counts as enabled; it takes an entry set to false to block it.
    // The setup panel has already marked its icon by the time this runs.
    if (const bool* bEnabled = SelectSkillEnabled.Find(Type); bEnabled && !*bEnabled)
    {
        return;
    }
    if (EquipSkillSetup)
    {
        EquipSkillSetup->OnLoseFocus();
    }
    if (EquipSkillList)
    {
        EquipSkillList->OnFocus();
    }
    SetShowUpgradeWidget(false);
    // These two decide where the next pick from the list goes, as CommitEquipSkillList reads them.
    // They are set before the broadcast so that listeners see the new slot.
    SelectedSlotIndex = Index;
    SelectedSlotType = Type;
    bIsSelectingSkillList = true;
    OnSkillSlotSelected.Broadcast(Index, Type);
}

void UEquipSkillWidget::SwitchSelectedSlot(bool bNext)
{
    // A successful switch comes back through OnSelectSkill into SelectSkillSlot, so the stored
    // index and type follow without being set here.
    if (EquipSkillSetup)
    {
        EquipSkillSetup->SwitchSkillSlot(bNext);
    }
}

// ---- The list -----------------------------------------------------------------------------------------

void UEquipSkillWidget::HoverSkillListButton(FGameplayTag SkillTag)
{
    ShowOrClearDescription(SkillTag);
}

// When the pointer leaves a list button, the description falls back to what the selected slot
// holds. For an instant or ignite slot holding skill A, leaving B shows A again and leaving A
// changes nothing; if the slot is empty, the description is hidden.
void UEquipSkillWidget::UnhoveredSkillListButton(FGameplayTag SkillTag)
{
    const USkillManagerSubsystem* Skills = SkillManager.Get();
    if (SkillTag.IsValid() &&
        (SelectedSlotType == ESkillType::Instant || SelectedSlotType == ESkillType::IgniteSkill))
    {
        const FGameplayTag Equipped =
            !Skills ? FGameplayTag()
            : SelectedSlotType == ESkillType::Instant ? Skills->GetEquippedInstantSkillTagFromSlot(SelectedSlotIndex)
                                                      : Skills->GetEquippedIgniteSkillTagFromSlot(SelectedSlotIndex);
        if (Equipped == SkillTag)
        {
            return;
        }
        if (Equipped.IsValid())
        {
            if (SkillDescriptionUI)
            {
                SkillDescriptionUI->Show(Equipped);
            }
            OnShowSkillDescription();
            return;
        }
    }
    else if (SkillTag.IsValid())
    {
        // For slots of other kinds, such as charms, there is no fallback to the equipped skill:
        // the description just goes away.
        if (SkillDescriptionUI && SkillDescriptionUI->IsShowing())
        {
            SkillDescriptionUI->SetIsShowing(false);
            OnHideSkillDescription();
        }
        return;
    }
    HideDescriptionWithNoInfo();
}

// A skill that can be upgraded isn't equipped on the press, since the press may become a hold that
// learns the next level; the release or the timer in NativeTick decides. Owned at level 1, the
// skill is tested for level 2. Otherwise the press commits at once.
void UEquipSkillWidget::PressedSkillListButton(FGameplayTag SkillTag)
{
    const USkillManagerSubsystem* Skills = SkillManager.Get();
    if (Skills && Skills->CanUpgradeSkill(SkillTag, OwnedLevel(SkillTag) + 1))
    {
        PressElapsed = 0.0f;
        bPressingSkill = true;
        return;
    }
    CommitEquipSkillList(SkillTag);
}

void UEquipSkillWidget::ReleasedSkillListButton(FGameplayTag SkillTag)
{
    // False means the press was already committed or LearnSkill has used it up, so the release
    // must not equip a second time.
    if (!bPressingSkill)
    {
        return;
    }
    // Letting go within the buffer counts as a tap and equips the skill. Beyond it the press was a
    // hold, which equips nothing.
    if (PressElapsed < SkillListUpgradeSkillBufferDuration)
    {
        CommitEquipSkillList(SkillTag);
    }
    if (SkillDescriptionUI)
    {
        SkillDescriptionUI->SetPressLearn(false);
    }
    bPressingSkill = false;
}

void UEquipSkillWidget::ClickSkillListButton(FGameplayTag SkillTag)
{
    // A click takes no part in the hold timing and commits directly.
    CommitEquipSkillList(SkillTag);
}

// Applies a pick from the list to the selected slot: an owned skill is equipped, an empty tag
// clears the slot. A valid tag that isn't owned changes no equipment, yet the icons and the list
// are still refreshed.
void UEquipSkillWidget::CommitEquipSkillList(FGameplayTag SkillTag)
{
    // Cleared first because EquipSkill sets it just when the skill sits in another slot; a
    // leftover from an earlier swap would be refreshed again.
    SwappingIconWidget = nullptr;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    const SkillCharacterData Record = GameInstance->GetProgressionDataRef().SkillCharacterData;
    USkillManagerSubsystem* Skills = SkillManager.Get();
    if (SkillTag.IsValid())
    {
        if (Record.IsOwnedSkill(SkillTag))
        {
            EquipSkill(SelectedSlotIndex, SelectedSlotType, SkillTag);
        }
    }
    else if (Skills)
    {
        switch (SelectedSlotType)
        {
        case ESkillType::Instant:
            Skills->UnequipInstantSkill(SelectedSlotIndex);
            break;
        case ESkillType::IgniteSkill:
            Skills->UnequipIgniteSkill(SelectedSlotIndex);
            break;
        case ESkillType::Passive:
            Skills->UnequipCharmPassiveSkill(false, SelectedSlotIndex);
            break;
        default:
            break;
        }
    }
    // Comes after the equip calls so that the icons pick up the new state, and while
    // SwappingIconWidget still holds the other slot's icon.
    RefreshSelectedSlots();
    if (EquipSkillList)
    {
        EquipSkillList->RefreshSkillList();
    }
}

// Updates up to two icons: the selected one and, after a move, that of the slot the skill came
// from. With no selected icon neither is updated.
void UEquipSkillWidget::RefreshSelectedSlots()
{
    UUpgradeSkillIconWidget* Selected = EquipSkillSetup ? EquipSkillSetup->GetSelectingSkillIconWidget() : nullptr;
    if (!Selected)
    {
        return;
    }
    Selected->UpdateWidgetInfo();
    Selected->OnUpdateEquipSlotWidgetInfoEvent();
    if (SwappingIconWidget)
    {
        SwappingIconWidget->UpdateWidgetInfo();
        SwappingIconWidget->OnUpdateEquipSlotWidgetInfoEvent();
    }
}

// A locked target slot is refused for each kind, without any event. The kinds differ in how they
// treat a skill that already sits in another slot, so a change to one branch doesn't carry over to
// the others.
void UEquipSkillWidget::EquipSkill(int32 SkillIndex, ESkillType Type, FGameplayTag SkillTag)
{
    USkillManagerSubsystem* Skills = SkillManager.Get();
    if (!Skills)
    {
        return;
    }
    // When true, this also proves that EquipSkillSetup isn't null, which the ignite and charm
    // branches lean on when they use it unchecked.
    const bool bSelectedIcon = EquipSkillSetup && EquipSkillSetup->GetSelectingSkillIconWidget();
    switch (Type)
    {
    case ESkillType::Instant:
    {
        if (!Skills->IsInstantSlotUnlocked(SkillIndex))
        {
            return;
        }
        if (Skills->HasEquippedInstantSkillWithSkillTag(SkillTag))
        {
            const int32 Other = Skills->GetEquippedInstantSkillSlotIndex(SkillTag);
            // With the skill in slot 1 and slot 0 picked, SwapInstantSkillSlot(0, 1) runs first.
            // Unlike the other kinds, the equip call below still follows for slot 0.
            if (Other != SkillIndex && Skills->IsInstantSlotUnlocked(Other))
            {
                Skills->SwapInstantSkillSlot(SkillIndex, Other);
                SwappingIconWidget =
                    EquipSkillSetup ? EquipSkillSetup->GetInstanceSkillIconWidgetBySkillSlotIndex(Other) : nullptr;
            }
        }
        Skills->EquipInstantSkill(SkillIndex, SkillTag);
        OnInstantSkillEquipped();
        return;
    }
    case ESkillType::IgniteSkill:
    {
        // Unlike an instant slot, an ignite slot needs an icon selected in the setup panel.
        if (!bSelectedIcon || !Skills->IsIgniteSlotUnlocked(SkillIndex))
        {
            return;
        }
        const int32 Other = Skills->HasEquippedIgniteSkillWithSkillTag(SkillTag)
                                ? Skills->GetEquippedIgniteSkillSlotIndex(SkillTag)
                                : INDEX_NONE;
        // INDEX_NONE means the skill isn't in an ignite slot yet. That case, and picking the slot
        // it already sits in, go straight to the equip call.
        if (Other != INDEX_NONE && Other != SkillIndex)
        {
            // Recorded before the lock test, so the other slot's icon is refreshed whether the
            // skill is swapped or just removed there.
            SwappingIconWidget = EquipSkillSetup->GetIgniteSkillIconWidgetBySkillSlotIndex(Other);
            if (Skills->IsIgniteSlotUnlocked(Other))
            {
                // The swap is the whole move, so no equip call follows. For a skill in slot 2 and
                // a pick of slot 0 this is SwapIgniteSkillSlot(0, 2).
                Skills->SwapIgniteSkillSlot(SkillIndex, Other);
                OnIgniteSkillEquipped();
                return;
            }
            // A locked slot takes no part in a swap. The skill is removed from it before the
            // equip, so that it isn't held by both slots.
            Skills->UnequipIgniteSkill(Other);
        }
        Skills->EquipIgniteSkill(SkillIndex, SkillTag);
        OnIgniteSkillEquipped();
        return;
    }
    case ESkillType::Passive:
    {
        if (!bSelectedIcon || !Skills->IsCharmSlotUnlocked(SkillIndex))
        {
            return;
        }
        // Charm slots follow the ignite rules: swap with an unlocked slot, or empty a locked one
        // and then equip.
        const int32 Other = Skills->GetAllEquippedCharmSkill().Contains(SkillTag)
                                ? Skills->GetEquippedCharmSkillSlotIndex(SkillTag)
                                : INDEX_NONE;
        if (Other != INDEX_NONE && Other != SkillIndex)
        {
            SwappingIconWidget = EquipSkillSetup->GetCharmSkillIconWidgetBySkillSlotIndex(Other);
            if (Skills->IsCharmSlotUnlocked(Other))
            {
                Skills->SwapCharmSkillSlot(SkillIndex, Other);
                OnCharmSkillEquipped();
                return;
            }
            Skills->UnequipCharmPassiveSkill(false, Other);
        }
        Skills->EquipCharmPassiveSkill(SkillTag, false, SkillIndex);
        OnCharmSkillEquipped();
        return;
    }
    default:
        return;
    }
}

// Learns the next level of the skill the description shows, whichever list button was pressed. The
// test made on the press is repeated, as time has passed since then.
void UEquipSkillWidget::LearnSkill()
{
    USkillManagerSubsystem* Skills = SkillManager.Get();
    // The game instance isn't used directly below, but without it OwnedLevel returns -1 and an
    // owned skill would be taken for a new one at level 0.
    if (!IProductionGameInstance::Get() || !Skills || !SkillDescriptionUI)
    {
        return;
    }
    const FGameplayTag Tag = SkillDescriptionUI->GetCurrentSkillTag();
    const int32 Level = OwnedLevel(Tag) + 1;
    if (!Skills->CanUpgradeSkill(Tag, Level))
    {
        return;
    }
    Skills->LearnSkillAtLevel(Tag, Level);
    if (UUpgradeSkillIconWidget* Selected = EquipSkillSetup ? EquipSkillSetup->GetSelectingSkillIconWidget() : nullptr)
    {
        Selected->UpdateWidgetInfo();
    }
    // Ends the hold. If this stayed true, NativeTick could start another learn press while the
    // button is still down, and the release would still be handled.
    bPressingSkill = false;
    if (EquipSkillList)
    {
        EquipSkillList->RefreshCurrentIconLevel();
    }
    // The same tag is shown again so that the panel reflects the level just learned.
    SkillDescriptionUI->Show(Tag);
    OnSkillLearned.Broadcast();
}

// ---- Description --------------------------------------------------------------------------------------

void UEquipSkillWidget::OnShowSkillDescription()
{
    // The fade-out is stopped first, so the two animations don't run against each other when a
    // description returns quickly.
    if (UWidgetAnimation* FadeOut = FindWidgetAnimationByName(this, SkillDescriptionFadeOutAnimationName))
    {
        StopAnimation(FadeOut);
    }
    PlayNamedAnimation(this, SkillDescriptionFadeInAnimationName);
    if (SkillDescriptionUI && SkillDescriptionUI->NoSkillInfo)
    {
        // Hidden keeps the widget's space in the layout, where Collapsed would give it up.
        SkillDescriptionUI->NoSkillInfo->SetVisibility(ESlateVisibility::Hidden);
    }
    OnShowSkillDescriptionEvent();
}

void UEquipSkillWidget::OnHideSkillDescription()
{
    // Leaves the description's showing flag alone; UnhoveredSkillListButton clears it before
    // calling.
    if (SkillDescriptionUI && SkillDescriptionUI->NoSkillInfo)
    {
        SkillDescriptionUI->NoSkillInfo->SetVisibility(ESlateVisibility::HitTestInvisible);
    }
    OnHideSkillDescriptionEvent();
}

void UEquipSkillWidget::SetShowUpgradeWidget(bool bShowUpgrade)
{
    if (SkillDescriptionUI)
    {
        SkillDescriptionUI->SetShowUpgradeWidget(bShowUpgrade);
    }
}

// ---- Back ---------------------------------------------------------------------------------------------

void UEquipSkillWidget::Back()
{
    bIsSelectingSkillList = false;
    if (UBaseSkillIconWidget* Current = EquipSkillList ? EquipSkillList->GetCurrentSkillIcon() : nullptr)
    {
        if (Current->Ornate)
        {
            Current->Ornate->SetVisibility(ESlateVisibility::Collapsed);
        }
        // Forgotten before the refresh, so the list is refreshed with no current icon. HandleBack
        // comes last, as it takes the focus from the list.
        EquipSkillList->ForgetCurrentSkillIcon();
        EquipSkillList->RefreshSkillList();
    }
    SetShowUpgradeWidget(false);
    HandleBack();
}

// Going back has two stages: with the list focused it returns to the slots, otherwise it closes
// the screen. OnBack is raised on each call, including one that then changes nothing.
void UEquipSkillWidget::HandleBack()
{
    OnBack();
    if (EquipSkillList && EquipSkillList->IsFocusing())
    {
        EquipSkillList->OnLoseFocus();
        // Puts the refocus off: in frame 100 this stores 101, so a tick still to come in frame 100
        // leaves it alone.
        RefocusFrame = GFrameCounter + 1;
        return;
    }
    // Drops repeated requests while closing, and requests made during a running animation such as
    // the opening one. They aren't queued, so the player has to go back again afterwards.
    if (ClosingTimeLeft >= 0.0f || IsAnyAnimationPlaying())
    {
        return;
    }
    UWidgetAnimation* SetupClosing =
        FindWidgetAnimationByName(EquipSkillSetup, ClosingAnimationName);
    if (SetupClosing)
    {
        EquipSkillSetup->PlayAnimation(SetupClosing);
    }
    // The setup panel's closing animation alone sets the wait; the length of the screen's own
    // isn't counted. If the panel has none, 0 lets NativeTick finish on its next tick.
    ClosingTimeLeft = SetupClosing ? SetupClosing->GetEndTime() : 0.0f;
    PlayNamedAnimation(this, ClosingAnimationName);
    if (SkillDescriptionUI && SkillDescriptionUI->IsShowing())
    {
        PlayNamedAnimation(this, SkillDescriptionFadeOutAnimationName);
    }
}

void UEquipSkillWidget::HandleBackButtonClicked()
{
    // The button serves the step from the list to the slots. With the slots focused a click does
    // nothing, so it doesn't close the screen.
    if (EquipSkillList && EquipSkillList->IsFocusing())
    {
        Back();
    }
}

// Adds the slot being filled, such as "choosing for ESkillType::Instant slot 0", and "closing"
// while the countdown runs.
FString UEquipSkillWidget::DescribeForDump() const
{
    return Super::DescribeForDump() +
           (bIsSelectingSkillList ? FString::Printf(TEXT(" choosing for %s slot %d"),
                                                    *UEnum::GetValueAsString(SelectedSlotType), SelectedSlotIndex)
                                  : FString()) +
           (ClosingTimeLeft >= 0.0f ? TEXT(" closing") : TEXT(""));
}

// ---- Content's events ---------------------------------------------------------------------------------

void UEquipSkillWidget::OnBack()
{
    // As with the dispatchers below, the text must match the name reflected at the top. The native
    // side does nothing more, so the reaction is left to content.
    DispatchScriptEvent(this, TEXT("OnBack"));
}

void UEquipSkillWidget::OnFocusEvent()
{
    DispatchScriptEvent(this, TEXT("OnFocusEvent"));
}

void UEquipSkillWidget::OnShowSkillDescriptionEvent()
{
    DispatchScriptEvent(this, TEXT("OnShowSkillDescriptionEvent"));
}

void UEquipSkillWidget::OnHideSkillDescriptionEvent()
{
    DispatchScriptEvent(this, TEXT("OnHideSkillDescriptionEvent"));
}

void UEquipSkillWidget::OnInstantSkillEquipped()
{
    DispatchScriptEvent(this, TEXT("OnInstantSkillEquipped"));
}

void UEquipSkillWidget::OnIgniteSkillEquipped()
{
    DispatchScriptEvent(this, TEXT("OnIgniteSkillEquipped"));
}

void UEquipSkillWidget::OnCharmSkillEquipped()
{
    DispatchScriptEvent(this, TEXT("OnCharmSkillEquipped"));
}
