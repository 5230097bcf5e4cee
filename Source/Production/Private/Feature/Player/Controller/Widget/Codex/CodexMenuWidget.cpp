/*
 * Runs the codex menu as an accordion of four categories: skills open a skill list with a
 * description, the others open entry rows with text and a picture. Construction binds the
 * services, builds the rows and sub-categories, opens the skill category and fills the counts.
 * After that, header clicks, navigation and manager events drive the updates. Saved progress
 * decides how much of an entry is revealed and which new marks are shown. Leaving plays the
 * entrance animation in reverse with menu input off, and returns to the parent when it ends.
 */
#include "Feature/Player/Controller/Widget/Codex/CodexMenuWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/RichTextBlock.h"
#include "Components/ScrollBox.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "EngineGlobals.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/MenuBase/ActionBarWidget.h"
#include "Feature/Player/Controller/Widget/Codex/CodexCategoryWidget.h"
#include "Feature/Player/Controller/Widget/Codex/CodexItemWidget.h"
#include "Feature/Player/Controller/Widget/Codex/CodexSkillCategoryWidget.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCodexMenuWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ItemWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, VeiledName, CPF_Edit);
    REFLECT_PROPERTY(Class, VeiledInfo, CPF_Edit);
    REFLECT_PROPERTY(Class, CategoryInputLockSeconds, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillCategoryWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillCategoryTypes, CPF_Edit);
    REFLECT_PROPERTY(Class, ShowVideoKeys, CPF_Edit);
    REFLECT_PROPERTY(Class, CodexListMain);
    REFLECT_PROPERTY(Class, CodexCategorySkill);
    REFLECT_PROPERTY(Class, CodexCategoryNarrative);
    REFLECT_PROPERTY(Class, CodexCategoryCharacter);
    REFLECT_PROPERTY(Class, CodexCategoryLocation);
    REFLECT_PROPERTY(Class, CodexInfo);
    REFLECT_PROPERTY(Class, SkillLayout);
    REFLECT_PROPERTY(Class, CodexCharacterLayer);
    REFLECT_PROPERTY(Class, WB_EquipSkillList);
    REFLECT_PROPERTY(Class, WB_SkillDescriptionUI);
    REFLECT_PROPERTY(Class, WB_LockSkillDescriptionUI);
    REFLECT_PROPERTY(Class, CodexListScrollBox);
    REFLECT_PROPERTY(Class, CodexName);
    REFLECT_PROPERTY(Class, CodexDescription);
    REFLECT_PROPERTY(Class, LineDeco);
    REFLECT_PROPERTY(Class, CodexImage);
    REFLECT_PROPERTY(Class, WB_ActionBar);
    REFLECT_PROPERTY(Class, Amount);
    REFLECT_PROPERTY(Class, EntranceAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, ShowCodexVeiledAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, ShowCodexTracedAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, ShowCodexUnveiledAnim, CPF_Transient);
    REFLECT_PROPERTY(Class, Categories, CPF_Transient);
    REFLECT_PROPERTY(Class, Items, CPF_Transient);
    REFLECT_PROPERTY(Class, ShownItem, CPF_Transient);
    REFLECT_PROPERTY(Class, SkillCategories, CPF_Transient);
    REFLECT_PROPERTY(Class, SelectedSkillCategory, CPF_Transient);
    REFLECT_FUNCTION(Class, HandleCodexStateChanged, {"CodexTag", "OldCodexState", "NewCodexState"});
    REFLECT_FUNCTION(Class, HandleEntranceAnimFinished, {});
    REFLECT_FUNCTION(Class, HandleSkillHovered, {"SkillTag"});
    REFLECT_FUNCTION(Class, HandleSkillListBack, {});
}

using SkillWidget::SetVisibilityOf;

namespace
{
// Gives the order of the headers in the list and the order in which counts are refreshed. Skill
// comes first, so its stored totals are fresh when the other categories add to the grand total.
constexpr ECodexCategory CategoryOrder[] = {ECodexCategory::Skill, ECodexCategory::Narrative,
                                            ECodexCategory::Character, ECodexCategory::Location};
// Skill is left out because its content is not made of entry rows; its numbers come from the skill
// manager instead.
constexpr ECodexCategory EntryCategoryOrder[] = {ECodexCategory::Narrative, ECodexCategory::Character,
                                                 ECodexCategory::Location};

void SetTextOf(URichTextBlock* Block, const FText& Text)
{
    if (Block)
    {
        Block->SetText(Text);
    }
}

// The defaults stand for an entry with no saved record: veiled and without a new mark.
struct SavedEntry
{
    ECodexState State = ECodexState::Veiled;
    bool bShouldNotify = false;
};
} // namespace

UCodexMenuWidget::UCodexMenuWidget()
{
    // The order matters: the sub-categories are created in this order, and the first one is
    // selected when the skill category opens.
    SkillCategoryTypes = {ESkillType::Instant, ESkillType::IgniteSkill, ESkillType::Passive};
    ShowVideoKeys.Add(EKeys::Tab);
    ShowVideoKeys.Add(EKeys::Gamepad_FaceButton_Top);
}

// ---- Layout and life --------------------------------------------------------------------------------

void UCodexMenuWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout the menu holds every bound child and lists its entries with the
    // native item and sub-category widgets.
    if (!ItemWidgetClass)
    {
        ItemWidgetClass = UCodexItemWidget::StaticClass();
    }
    if (!SkillCategoryWidgetClass)
    {
        SkillCategoryWidgetClass = UCodexSkillCategoryWidget::StaticClass();
    }
    // The first argument is a typed null used only to deduce T; it is never dereferenced. A null
    // Parent leaves the widget unattached, as the root needs.
    const auto Make = [&Tree]<class T>(T*, UPanelWidget* Parent, const TCHAR* Name)
    {
        T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
        if (Parent)
        {
            Parent->AddChild(Widget);
        }
        return Widget;
    };
    auto* Root = Make(static_cast<UCanvasPanel*>(nullptr), nullptr, TEXT("CodexRoot"));
    Tree.RootWidget = Root;
    auto* Main = Make(static_cast<UVerticalBox*>(nullptr), Root, TEXT("CodexListMain"));
    const TPair<const TCHAR*, ECodexCategory> Headers[] = {
        {TEXT("CodexCategorySkill"), ECodexCategory::Skill},
        {TEXT("CodexCategoryNarrative"), ECodexCategory::Narrative},
        {TEXT("CodexCategoryCharacter"), ECodexCategory::Character},
        {TEXT("CodexCategoryLocation"), ECodexCategory::Location}};
    for (const auto& Header : Headers)
    {
        UCodexCategoryWidget* Widget = Make(static_cast<UCodexCategoryWidget*>(nullptr), Main, Header.Key);
        Widget->Category = Header.Value;
        FString Label = UEnum::GetValueAsString(Header.Value);
        // The enum text comes with its type name, so ECodexCategory::Skill is cut down to Skill
        // for the label.
        Label.RemoveFromStart(TEXT("ECodexCategory::"));
        Widget->CategoryTextName = FText::FromString(Label);
    }
    Make(static_cast<UScrollBox*>(nullptr), Root, TEXT("CodexListScrollBox"));
    auto* Info = Make(static_cast<UVerticalBox*>(nullptr), Root, TEXT("CodexInfo"));
    Make(static_cast<URichTextBlock*>(nullptr), Info, TEXT("CodexName"));
    Make(static_cast<UImage*>(nullptr), Info, TEXT("LineDeco"));
    Make(static_cast<URichTextBlock*>(nullptr), Info, TEXT("CodexDescription"));
    Make(static_cast<UImage*>(nullptr), Root, TEXT("CodexImage"));
    Make(static_cast<UOverlay*>(nullptr), Root, TEXT("CodexCharacterLayer"));
    auto* Skills = Make(static_cast<UOverlay*>(nullptr), Root, TEXT("SkillLayout"));
    auto* List = Make(static_cast<UEquipSkillListWidget*>(nullptr), Skills, TEXT("WB_EquipSkillList"));
    // Every skill of the catalogue, owned or not, under its kind's header.
    List->bShowsUnownedSkills = true;
    const TPair<ESkillType, FText> Kinds[] = {
        {ESkillType::Instant, NSLOCTEXT("CodexMenu", "InstantHeader", "Instant skills")},
        {ESkillType::IgniteSkill, NSLOCTEXT("CodexMenu", "IgniteHeader", "Ignite skills")},
        {ESkillType::Passive, NSLOCTEXT("CodexMenu", "CharmHeader", "Charms")}};
    for (const auto& Kind : Kinds)
    {
        // Each kind needs both an icon class and a header text. BuildSkillCategories later reads
        // the same header text to label its sub-category.
        List->SkillClasses.Add(Kind.Key, UUpgradeSkillIconWidget::StaticClass());
        List->SkillHeaders.Add(Kind.Key, Kind.Value);
    }
    Make(static_cast<USkillDescriptionWidget*>(nullptr), Skills, TEXT("WB_SkillDescriptionUI"));
    Make(static_cast<ULockSkillDescriptionWidget*>(nullptr), Skills, TEXT("WB_LockSkillDescriptionUI"));
    Make(static_cast<UActionBarWidget*>(nullptr), Root, TEXT("WB_ActionBar"));
    // This text is a pattern, not a value: NativeOnInitialized reads it back as the format for the
    // grand total.
    Make(static_cast<URichTextBlock*>(nullptr), Root, TEXT("Amount"))
        ->SetText(NSLOCTEXT("CodexMenu", "AmountFormat", "{0}/{1}"));
}

void UCodexMenuWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    // The pattern must be saved before the first count is written. Afterwards the block holds
    // finished text such as 6/20, with no placeholders left to fill.
    AmountFormat = Amount ? Amount->GetText() : FText::GetEmpty();
}

void UCodexMenuWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // A layout may lack some of the headers, so this array can hold nulls and its loops test each
    // element.
    Categories = {CodexCategorySkill, CodexCategoryNarrative, CodexCategoryCharacter, CodexCategoryLocation};
    for (UCodexCategoryWidget* Header : Categories)
    {
        if (Header)
        {
            // Drops this menu's binding from an earlier construction, so that one click is not
            // handled twice.
            Header->OnCategoryClicked.RemoveAll(this);
            Header->OnCategoryClicked.AddUObject(this, &UCodexMenuWidget::HandleCategoryClicked);
        }
    }
    BindServices();
    if (WB_SkillDescriptionUI)
    {
        WB_SkillDescriptionUI->SetShowUpgradeWidget(false);
        WB_SkillDescriptionUI->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    }
    SetVisibilityOf(WB_LockSkillDescriptionUI, ESlateVisibility::Collapsed);

    // The order from here on matters: the old rows are deselected while they still exist, then the
    // rows are built, and then the sub-categories are added to the scroll box that BuildItems
    // empties.
    ResetView();
    BuildItems();
    BuildSkillCategories();
    CloseSkillSide();
    SetVisibilityOf(CodexCharacterLayer, ESlateVisibility::Collapsed);

    // Must be false before the animation is bound and stopped below, so that a finish report from
    // either step is not taken for the end of a closing.
    bClosing = false;
    if (EntranceAnim)
    {
        UnbindAllFromAnimationFinished(EntranceAnim);
        FWidgetAnimationDynamicEvent Finished;
        Finished.BindDynamic(this, &UCodexMenuWidget::HandleEntranceAnimFinished);
        BindToAnimationFinished(EntranceAnim, Finished);
    }
    StopAllAnimations();
    PlayAnimation(EntranceAnim, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);

    // Needs the sub-categories built above, because opening Skill selects the first of them.
    ExpandCategory(ECodexCategory::Skill, true);
    RefreshAllCounts();
    // Lets the next OnSetupCompleted move focus once; that call clears the flag again.
    bFirstSetup = true;
}

void UCodexMenuWidget::BindServices()
{
    // Starting from an unbound state makes this call repeatable without doubling the action bar
    // and skill handlers, which are not added uniquely.
    UnbindServices();
    if (WB_ActionBar)
    {
        ActionBarBackHandle = WB_ActionBar->OnBack.AddUObject(this, &UCodexMenuWidget::HandleActionBarBack);
    }
    if (UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        // The bound manager is remembered, so that UnbindServices releases this same object and
        // need not look it up again.
        BoundCodexManager = Codex;
        Codex->OnCodexStateChanged.AddUniqueDynamic(this, &UCodexMenuWidget::HandleCodexStateChanged);
    }
    if (WB_EquipSkillList)
    {
        WB_EquipSkillList->OnSkillHovered.AddUniqueDynamic(this, &UCodexMenuWidget::HandleSkillHovered);
    }
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        BoundSkillManager = Skills;
        // The weak lambda is not called once the menu is gone. The tag is ignored, because the
        // handler works out the mark for all skill types again.
        SkillDataHandle =
            Skills->OnSkillInfoRead.AddWeakLambda(this, [this](FGameplayTag) { HandleSkillDataChanged(); });
    }
    if (WB_EquipSkillList)
    {
        WB_EquipSkillList->OnListBack.AddUniqueDynamic(this, &UCodexMenuWidget::HandleSkillListBack);
    }
}

void UCodexMenuWidget::UnbindServices()
{
    if (WB_ActionBar)
    {
        WB_ActionBar->OnBack.Remove(ActionBarBackHandle);
    }
    ActionBarBackHandle.Reset();
    // The weak pointer gives null if the manager has already been destroyed, and then there is
    // nothing to unbind.
    if (UCodexManagerSubsystem* Codex = BoundCodexManager.Get())
    {
        Codex->OnCodexStateChanged.RemoveDynamic(this, &UCodexMenuWidget::HandleCodexStateChanged);
    }
    BoundCodexManager = nullptr;
    if (WB_EquipSkillList)
    {
        WB_EquipSkillList->OnSkillHovered.RemoveDynamic(this, &UCodexMenuWidget::HandleSkillHovered);
        WB_EquipSkillList->OnListBack.RemoveDynamic(this, &UCodexMenuWidget::HandleSkillListBack);
    }
    if (USkillManagerSubsystem* Skills = BoundSkillManager.Get())
    {
        Skills->OnSkillInfoRead.Remove(SkillDataHandle);
    }
    SkillDataHandle.Reset();
    BoundSkillManager = nullptr;
}

void UCodexMenuWidget::NativeDestruct()
{
    // Also gives menu input back if a header click had locked it; otherwise a menu closed during
    // the lock would leave that to a ticker that is now gone.
    CancelCategoryInputLock();
    CancelPendingHandle();
    UnbindAllFromAnimationFinished(EntranceAnim);
    // The finish binding was removed just above, so a closing cut short here would never reach the
    // handler that turns input back on.
    if (bClosing)
    {
        bClosing = false;
        SetAllowMenuInput(true);
    }
    UnbindServices();
    for (UCodexCategoryWidget* Header : Categories)
    {
        if (Header)
        {
            Header->OnCategoryClicked.RemoveAll(this);
        }
    }
    for (UCodexItemWidget* Item : Items)
    {
        if (Item)
        {
            Item->OnItemNavigatedTo.RemoveAll(this);
        }
    }
    for (UCodexSkillCategoryWidget* SkillCategory : SkillCategories)
    {
        if (SkillCategory)
        {
            SkillCategory->OnSkillCategoryNavigatedTo.RemoveAll(this);
            SkillCategory->OnSkillCategoryClicked.RemoveAll(this);
        }
    }
    Super::NativeDestruct();
}

UUINavComponent* UCodexMenuWidget::GetInitialFocusComponent()
{
    // Focus starts on the skill header, the category that construction opens.
    return CodexCategorySkill;
}

void UCodexMenuWidget::OnSetupCompleted_Implementation()
{
    Super::OnSetupCompleted_Implementation();
    // Setup can complete again without a new construction. Focus then stays where it is instead of
    // jumping to the skill list.
    if (!bFirstSetup)
    {
        return;
    }
    bFirstSetup = false;
    // The list takes focus only if the selected type has at least one icon, since an empty list
    // would have nothing to land on.
    if (SelectedSkillCategory && WB_EquipSkillList &&
        WB_EquipSkillList->GetSkillIconCount(SelectedSkillCategory->SkillType) > 0)
    {
        // A delayed request to focus the sub-category would otherwise run later and pull focus out
        // of the list.
        CancelPendingHandle();
        WB_EquipSkillList->OnFocus();
    }
}

// ---- Building -----------------------------------------------------------------------------------------

void UCodexMenuWidget::ResetView()
{
    // Clears the detail side and the selection together, so that no row stays marked while the
    // panel is empty.
    SetTextOf(CodexName, FText::GetEmpty());
    SetTextOf(CodexDescription, FText::GetEmpty());
    SetVisibilityOf(LineDeco, ESlateVisibility::Collapsed);
    SetCodexImage(nullptr);
    for (UCodexItemWidget* Item : Items)
    {
        if (Item)
        {
            Item->SetSelected(false);
        }
    }
    ShownItem = nullptr;
}

void UCodexMenuWidget::BuildItems()
{
    for (UCodexItemWidget* Item : Items)
    {
        if (Item)
        {
            Item->OnItemNavigatedTo.RemoveAll(this);
        }
    }
    Items.Reset();
    ShownItem = nullptr;
    if (CodexListScrollBox)
    {
        CodexListScrollBox->ClearChildren();
    }
    if (CodexListMain)
    {
        // The headers are taken out and added again to force the order of CategoryOrder, whatever
        // order the layout had. Categories still refers to them while they are detached.
        CodexListMain->ClearChildren();
        for (ECodexCategory Category : CategoryOrder)
        {
            for (UCodexCategoryWidget* Header : Categories)
            {
                if (Header && Header->Category == Category)
                {
                    CodexListMain->AddChild(Header);
                }
            }
        }
    }
    const UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this);
    if (!GetWorld() || !Codex || !ItemWidgetClass)
    {
        return;
    }
    // Indexing the saved records by tag avoids a search for each row. If a tag occurs twice, the
    // later record replaces the earlier one.
    TMap<FGameplayTag, SavedEntry> Saved;
    for (const CodexSaveDataItem& Entry : UCodexManagerSubsystem::GetAllCodexSaveData())
    {
        Saved.Add(Entry.CodexTag, SavedEntry{Entry.State, Entry.bShouldNotify});
    }
    // The leading colons are needed: inside this class CodexInfo names the panel member, not the
    // row type. The array is copied, so the loops do not depend on the manager's own array while
    // widgets are created.
    const TArray<::CodexInfo> Rows = Codex->CodexInfos;
    // Going by category first groups the rows in the scroll box; within a category they keep the
    // order of the source array.
    for (ECodexCategory Category : EntryCategoryOrder)
    {
        for (const ::CodexInfo& Row : Rows)
        {
            if (Row.CodexCategory != Category)
            {
                continue;
            }
            UCodexItemWidget* Item = CreateWidget<UCodexItemWidget>(this, ItemWidgetClass.Get());
            if (!Item)
            {
                continue;
            }
            const SavedEntry* Entry = Saved.Find(Row.CodexTag);
            // An entry without a saved record is listed too, as veiled, so it still counts towards
            // the total.
            const SavedEntry State = Entry ? *Entry : SavedEntry();
            Item->CodexTag = Row.CodexTag;
            Item->Category = Row.CodexCategory;
            // Must come before SetState, which copies either this name or the veiled text into the
            // label.
            Item->EntryName = Row.CodexName;
            Item->SetNotifyShown(State.bShouldNotify);
            Item->SetState(State.State);
            Item->OnItemNavigatedTo.AddUObject(this, &UCodexMenuWidget::HandleItemNavigatedTo);
            if (CodexListScrollBox)
            {
                CodexListScrollBox->AddChild(Item);
            }
            Items.Add(Item);
        }
    }
}

void UCodexMenuWidget::BuildSkillCategories()
{
    for (UCodexSkillCategoryWidget* SkillCategory : SkillCategories)
    {
        if (SkillCategory)
        {
            SkillCategory->OnSkillCategoryNavigatedTo.RemoveAll(this);
            SkillCategory->OnSkillCategoryClicked.RemoveAll(this);
            // The scroll box may still hold these widgets when this function runs by itself, so
            // each is detached before the array lets go of it.
            SkillCategory->RemoveFromParent();
        }
    }
    SkillCategories.Reset();
    SelectedSkillCategory = nullptr;
    if (!SkillCategoryWidgetClass)
    {
        return;
    }
    for (ESkillType Type : SkillCategoryTypes)
    {
        UCodexSkillCategoryWidget* SkillCategory =
            CreateWidget<UCodexSkillCategoryWidget>(this, SkillCategoryWidgetClass.Get());
        if (!SkillCategory)
        {
            continue;
        }
        SkillCategory->SkillType = Type;
        // The label is borrowed from the skill list, so both sides use the same words. Without a
        // list or a matching header it stays empty.
        const FText* Header = WB_EquipSkillList ? WB_EquipSkillList->SkillHeaders.Find(Type) : nullptr;
        SetTextOf(SkillCategory->CodexCategoryName, Header ? *Header : FText::GetEmpty());
        SkillCategory->UpdateNotify();
        // Starts collapsed; SetSkillPanelShown reveals it when the skill category opens.
        SkillCategory->SetVisibility(ESlateVisibility::Collapsed);
        SkillCategory->OnSkillCategoryNavigatedTo.AddUObject(this, &UCodexMenuWidget::SelectSkillCategory);
        SkillCategory->OnSkillCategoryClicked.AddUObject(this, &UCodexMenuWidget::HandleSkillCategoryClicked);
        if (CodexListScrollBox)
        {
            CodexListScrollBox->AddChild(SkillCategory);
        }
        SkillCategories.Add(SkillCategory);
    }
}

// ---- Accordion ----------------------------------------------------------------------------------------

UCodexCategoryWidget* UCodexMenuWidget::FindCategory(ECodexCategory Category) const
{
    for (UCodexCategoryWidget* Header : Categories)
    {
        if (Header && Header->Category == Category)
        {
            return Header;
        }
    }
    return nullptr;
}

// Switches between two exclusive views: the skill sub-categories with their layout, or the entry
// text with its picture. Changing all of them here keeps the views from overlapping.
void UCodexMenuWidget::SetSkillPanelShown(bool bShown)
{
    for (UCodexSkillCategoryWidget* SkillCategory : SkillCategories)
    {
        SetVisibilityOf(SkillCategory, bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
    }
    SetVisibilityOf(SkillLayout,
                    bShown ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
    SetVisibilityOf(CodexInfo, bShown ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
    SetVisibilityOf(CodexImage,
                    bShown ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible);
}

void UCodexMenuWidget::CloseSkillSide()
{
    // LeaveSkillList uses the list without a null check, so this test has to come first.
    if (WB_EquipSkillList && WB_EquipSkillList->IsFocusing())
    {
        LeaveSkillList();
    }
    // Matches no sub-category, so every one is deselected, and the next opening of Skill selects
    // the first again.
    SelectSkillCategory(nullptr);
    if (WB_SkillDescriptionUI)
    {
        WB_SkillDescriptionUI->SetVideoShown(false);
    }
    SetSkillPanelShown(false);
}

void UCodexMenuWidget::ExpandCategory(ECodexCategory Category, bool bInstant)
{
    for (UCodexCategoryWidget* Header : Categories)
    {
        if (Header && Header->Category == Category)
        {
            Header->Expand(bInstant);
        }
    }
    if (Category == ECodexCategory::Character)
    {
        SetVisibilityOf(CodexCharacterLayer, ESlateVisibility::HitTestInvisible);
    }
    if (Category == ECodexCategory::Skill)
    {
        UpdateSkillCounts();
        SetSkillPanelShown(true);
        // A selection that already exists is kept. Otherwise the first type is taken, which is
        // Instant with the constructor's list.
        if (!SelectedSkillCategory && !SkillCategories.IsEmpty())
        {
            SelectSkillCategory(SkillCategories[0]);
        }
        return;
    }
    for (UCodexItemWidget* Item : Items)
    {
        // Rows that are already shown are skipped, so their unfolding does not restart.
        if (Item && Item->Category == Category && !Item->bShown)
        {
            Item->Show(bInstant);
        }
    }
}

void UCodexMenuWidget::CollapseCategory(ECodexCategory Category)
{
    for (UCodexCategoryWidget* Header : Categories)
    {
        if (Header && Header->Category == Category)
        {
            Header->Collapse();
        }
    }
    if (Category == ECodexCategory::Character)
    {
        SetVisibilityOf(CodexCharacterLayer, ESlateVisibility::Collapsed);
    }
    // The skill category has no entry rows, so closing its panels is all that remains to be done.
    if (Category == ECodexCategory::Skill)
    {
        CloseSkillSide();
        return;
    }
    // The detail side is emptied only if its entry belongs to the closing category. This runs
    // before the rows fold, so the selected row is deselected as well.
    if (ShownItem && ShownItem->Category == Category)
    {
        ResetView();
    }
    for (UCodexItemWidget* Item : Items)
    {
        if (Item && Item->Category == Category && Item->bShown)
        {
            Item->Hide();
        }
    }
}

void UCodexMenuWidget::HandleCategoryClicked(ECodexCategory Category)
{
    const UCodexCategoryWidget* Header = FindCategory(Category);
    // Clicking the open header does not close it, so one category stays open. The input lock below
    // still applies to such a click.
    if (Header && !Header->bExpanded)
    {
        // Everything is closed before the new category opens. In the other order, closing Skill
        // after opening it would hide the panels just shown, and two categories could be open at
        // once.
        for (ECodexCategory Each : CategoryOrder)
        {
            CollapseCategory(Each);
        }
        ExpandCategory(Category, false);
    }
    UUINavPCComponent* Navigation = GetUINavPC();
    if (!Navigation)
    {
        return;
    }
    // Ends the earlier lock so that its ticker cannot release the new one too soon. With a lock of
    // 0.5 seconds and clicks at 0 and 0.3, input returns at 0.8, not at 0.5.
    CancelCategoryInputLock();
    Navigation->SetAllowAllMenuInput(false);
    // The ticker can outlive both objects, so it holds them weakly. Input is released through the
    // navigation component even if the menu has gone.
    TWeakObjectPtr<UUINavPCComponent> WeakNavigation = Navigation;
    TWeakObjectPtr<UCodexMenuWidget> WeakThis = this;
    CategoryInputLockHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis, WeakNavigation](float)
        {
            if (UCodexMenuWidget* Menu = WeakThis.Get())
            {
                // An empty handle tells CancelCategoryInputLock that no lock is pending, so it
                // will not switch input on a second time.
                Menu->CategoryInputLockHandle.Reset();
            }
            if (UUINavPCComponent* Lock = WeakNavigation.Get())
            {
                Lock->SetAllowAllMenuInput(true);
            }
            // Returning false removes the ticker after this one call.
            return false;
        },
        CategoryInputLockSeconds);
}

void UCodexMenuWidget::CancelCategoryInputLock()
{
    // A valid handle means this menu still holds the lock. Without one, input is left alone,
    // because something else may have switched it off.
    if (!CategoryInputLockHandle.IsValid())
    {
        return;
    }
    FTSTicker::RemoveTicker(CategoryInputLockHandle);
    CategoryInputLockHandle.Reset();
    if (UUINavPCComponent* Navigation = GetUINavPC())
    {
        Navigation->SetAllowAllMenuInput(true);
    }
}

// ---- Entries ------------------------------------------------------------------------------------------

void UCodexMenuWidget::HandleItemNavigatedTo(UCodexItemWidget* Item)
{
    if (!Item)
    {
        return;
    }
    ShowCodexEntry(Item->CodexTag);
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (UCodexManagerSubsystem::Get(this) && GameInstance)
    {
        // The row has cleared only its own picture of the mark. The saved record is cleared and
        // written here, so the mark does not return when the menu is built again.
        GameInstance->GetProgressionDataRef().ClearCodexEntryNotify(Item->CodexTag);
        GameInstance->SaveCharacterProgressionData();
    }
    // Must follow the clearing above, because it scans the saved records. The header's mark goes
    // out only when no other entry of the category is still new.
    UpdateCategoryNotify(Item->Category);
}

void UCodexMenuWidget::ShowCodexEntry(FGameplayTag CodexTag)
{
    const UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this);
    if (!Codex || !CodexTag.IsValid())
    {
        ResetView();
        return;
    }
    // All three reveals are stopped, since the last one may still be running for an entry in a
    // different state.
    StopAnimation(ShowCodexVeiledAnim);
    StopAnimation(ShowCodexTracedAnim);
    StopAnimation(ShowCodexUnveiledAnim);
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // The state comes from saved progress, not from the row widget. Without a game instance the
    // entry is treated as veiled, which reveals nothing.
    const ECodexState State = GameInstance
                                  ? GameInstance->GetProgressionDataRef().GetCodexEntryState(CodexTag)
                                  : ECodexState::Veiled;
    ::CodexInfo Row;
    // Row keeps its default values if no entry has this tag.
    for (const ::CodexInfo& Each : Codex->CodexInfos)
    {
        if (Each.CodexTag == CodexTag)
        {
            Row = Each;
            break;
        }
    }
    UWidgetAnimation* Reveal = ShowCodexVeiledAnim;
    switch (State)
    {
    case ECodexState::Traced:
        SetTextOf(CodexName, Row.CodexName);
        SetTextOf(CodexDescription, Row.CodexDescriptionTraced);
        SetCodexImage(Row.CodexImageTraced);
        Reveal = ShowCodexTracedAnim;
        break;
    case ECodexState::Unveiled:
        SetTextOf(CodexName, Row.CodexName);
        SetTextOf(CodexDescription, Row.CodexDescription);
        SetCodexImage(Row.CodexImage);
        Reveal = ShowCodexUnveiledAnim;
        break;
    default:
        // Clears the previous entry's picture and selection before the veiled texts are written.
        // The order matters, because ResetView also empties both text blocks; the loop at the end
        // sets the selection again.
        ResetView();
        SetTextOf(CodexName, VeiledName);
        SetTextOf(CodexDescription, VeiledInfo);
        break;
    }
    SetVisibilityOf(LineDeco, State == ECodexState::Veiled ? ESlateVisibility::Collapsed
                                                           : ESlateVisibility::HitTestInvisible);
    PlayAnimation(Reveal, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
    // ShownItem is found again from the tag. It stays null if the entry is not in the list, and
    // the last match wins if a tag is listed twice.
    ShownItem = nullptr;
    for (UCodexItemWidget* Item : Items)
    {
        if (!Item)
        {
            continue;
        }
        Item->SetSelected(Item->CodexTag == CodexTag);
        if (Item->bSelected)
        {
            ShownItem = Item;
        }
    }
}

void UCodexMenuWidget::SetCodexImage(UTexture2D* Texture)
{
    if (!CodexImage)
    {
        return;
    }
    // The brush keeps its size; only its picture and tint change.
    FSlateBrush Brush = CodexImage->Brush;
    Brush.ResourceObject = Texture;
    // A brush without a texture would be drawn as a plain white box, so alpha 0 hides it when
    // Texture is null.
    Brush.TintColor = FLinearColor(1.0f, 1.0f, 1.0f, Texture ? 1.0f : 0.0f);
    CodexImage->SetBrush(Brush);
}

void UCodexMenuWidget::HandleCodexStateChanged(FGameplayTag CodexTag, ECodexState OldCodexState,
                                               ECodexState NewCodexState)
{
    (void)OldCodexState;
    for (UCodexItemWidget* Item : Items)
    {
        // Tags are compared exactly, so a change to a parent or child tag does not touch this row.
        if (!Item || Item->CodexTag != CodexTag)
        {
            continue;
        }
        Item->SetState(NewCodexState);
        // Follows SetState, because counting reads the state stored in the row.
        UpdateCategoryCounts(Item->Category);
        if (Item == ShownItem)
        {
            // Redraws the open entry at once. ShowCodexEntry reads saved progress rather than
            // NewCodexState, so the saved state must already be updated when this event arrives.
            ShowCodexEntry(CodexTag);
        }
    }
}

// ---- Counting -----------------------------------------------------------------------------------------

void UCodexMenuWidget::CountItems(ECodexCategory Category, int32& OutKnown, int32& OutTotal) const
{
    OutKnown = 0;
    OutTotal = 0;
    for (const UCodexItemWidget* Item : Items)
    {
        if (Item && Item->Category == Category)
        {
            ++OutTotal;
            // Only unveiled rows count as known. Two unveiled, one traced and one veiled row give
            // 2 of 4.
            OutKnown += Item->State == ECodexState::Unveiled ? 1 : 0;
        }
    }
}

void UCodexMenuWidget::UpdateCategoryCounts(ECodexCategory Category)
{
    if (Category == ECodexCategory::Skill)
    {
        UpdateSkillCounts();
    }
    else
    {
        int32 Known = 0;
        int32 Total = 0;
        CountItems(Category, Known, Total);
        for (UCodexCategoryWidget* Header : Categories)
        {
            if (Header && Header->Category == Category)
            {
                Header->SetCount(Known, Total);
            }
        }
    }
    UpdateCategoryNotify(Category);
    // Comes last because it adds up the skill counts stored by the branch above.
    UpdateGrandTotal();
}

void UCodexMenuWidget::UpdateGrandTotal()
{
    // Starts from the stored skill counts and adds the entry rows. Skills at 3 of 10 with entries
    // at 2 of 4, 0 of 5 and 1 of 1 give 6 of 20.
    int32 Known = SkillOwnedCount;
    int32 Total = SkillTotalCount;
    for (ECodexCategory Category : EntryCategoryOrder)
    {
        int32 CategoryKnown = 0;
        int32 CategoryTotal = 0;
        CountItems(Category, CategoryKnown, CategoryTotal);
        Known += CategoryKnown;
        Total += CategoryTotal;
    }
    SetTextOf(Amount, FText::Format(AmountFormat, Known, Total));
}

void UCodexMenuWidget::RefreshAllCounts()
{
    for (ECodexCategory Category : CategoryOrder)
    {
        UpdateCategoryCounts(Category);
    }
}

void UCodexMenuWidget::UpdateSkillCounts()
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // Without the manager the previous counts and texts stay, rather than dropping to zero.
    if (!Skills)
    {
        return;
    }
    SkillOwnedCount = 0;
    SkillTotalCount = 0;
    for (ESkillType Type : SkillCategoryTypes)
    {
        const SkillCountInfo Count = Skills->GetSkillCountInfo(Type);
        // Each type is rounded before it is added, so the numbers shown on the sub-categories
        // always sum to the number on the header.
        const int32 Owned = SkillWidget::RoundHalfUp(Count.SkillCount);
        const int32 Total = SkillWidget::RoundHalfUp(Count.SkillTotal);
        for (UCodexSkillCategoryWidget* SkillCategory : SkillCategories)
        {
            if (SkillCategory && SkillCategory->SkillType == Type)
            {
                SetTextOf(SkillCategory->CountText,
                          FText::Format(FText::FromString(TEXT("{0}/{1}")), Owned, Total));
            }
        }
        SkillOwnedCount += Owned;
        SkillTotalCount += Total;
    }
    if (CodexCategorySkill)
    {
        CodexCategorySkill->SetCount(SkillOwnedCount, SkillTotalCount);
    }
}

void UCodexMenuWidget::UpdateCategoryNotify(ECodexCategory Category)
{
    // Worked out from scratch on each call, so the same path both lights the mark and puts it out.
    // One unread item is enough, hence the early breaks.
    bool bNotify = false;
    if (Category == ECodexCategory::Skill)
    {
        const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
        for (ESkillType Type : SkillCategoryTypes)
        {
            if (Skills && Skills->HasUnreadSkillOfType(Type))
            {
                bNotify = true;
                break;
            }
        }
    }
    else if (const UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(this))
    {
        for (const CodexSaveDataItem& Entry : UCodexManagerSubsystem::GetAllCodexSaveData())
        {
            if (!Entry.bShouldNotify)
            {
                continue;
            }
            const ::CodexInfo* Row = Codex->CodexInfos.FindByPredicate(
                [&Entry](const ::CodexInfo& Each) { return Each.CodexTag == Entry.CodexTag; });
            // A saved record whose tag has no row in the codex is ignored, since no listed entry
            // could clear its mark.
            if (Row && Row->CodexCategory == Category)
            {
                bNotify = true;
                break;
            }
        }
    }
    for (UCodexCategoryWidget* Header : Categories)
    {
        if (Header && Header->Category == Category)
        {
            Header->SetNotifyShown(bNotify);
        }
    }
}

void UCodexMenuWidget::HandleSkillDataChanged()
{
    UpdateCategoryNotify(ECodexCategory::Skill);
}

// ---- Skill side ---------------------------------------------------------------------------------------

void UCodexMenuWidget::SelectSkillCategory(UCodexSkillCategoryWidget* SkillCategory)
{
    // Selecting the same sub-category again changes nothing, so the skill description on show is
    // not wiped.
    if (SkillCategory == SelectedSkillCategory)
    {
        return;
    }
    SelectedSkillCategory = SkillCategory;
    for (UCodexSkillCategoryWidget* Each : SkillCategories)
    {
        if (Each)
        {
            Each->SetSelected(Each == SkillCategory);
        }
    }
    if (WB_SkillDescriptionUI)
    {
        WB_SkillDescriptionUI->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    }
    // The ordinary description returns in place of the locked one, because the skill that was
    // locked belonged to the previous selection.
    SetVisibilityOf(WB_LockSkillDescriptionUI, ESlateVisibility::Collapsed);
    if (WB_SkillDescriptionUI)
    {
        // Empties the panel before the first skill is chosen below, so a type without skills shows
        // the no-skill notice instead of old text.
        WB_SkillDescriptionUI->Clear();
        WB_SkillDescriptionUI->ShowNoSkillInfo(true);
    }
    if (SkillCategory && WB_EquipSkillList)
    {
        // Index 0 asks for the first skill of this type. A null selection stops before this and
        // leaves the panel empty.
        WB_EquipSkillList->CheckSelectSkill(0, SkillCategory->SkillType);
    }
}

void UCodexMenuWidget::HandleSkillCategoryClicked(UCodexSkillCategoryWidget* SkillCategory)
{
    SelectSkillCategory(SkillCategory);
    // Focus stays on the sub-category when its type has no icons.
    if (SkillCategory && WB_EquipSkillList &&
        WB_EquipSkillList->GetSkillIconCount(SkillCategory->SkillType) > 0)
    {
        CancelPendingHandle();
        WB_EquipSkillList->OnFocus();
    }
}

void UCodexMenuWidget::HandleSkillHovered(FGameplayTag SkillTag)
{
    // An invalid tag leaves the current description as it is.
    if (!SkillTag.IsValid())
    {
        return;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // Ownership picks one of two panels: an owned skill fills the full description, any other the
    // locked one. The panels are switched before they are filled.
    if (Skills && Skills->IsSkillOwned(SkillTag, 0))
    {
        SetShowLockedDescription(false);
        if (WB_SkillDescriptionUI)
        {
            WB_SkillDescriptionUI->Show(SkillTag);
            WB_SkillDescriptionUI->ShowNoSkillInfo(false);
        }
        return;
    }
    SetShowLockedDescription(true);
    if (WB_LockSkillDescriptionUI)
    {
        WB_LockSkillDescriptionUI->ShowLockedSkill(SkillTag);
    }
}

void UCodexMenuWidget::SetShowLockedDescription(bool bLocked)
{
    if (WB_SkillDescriptionUI)
    {
        if (bLocked)
        {
            // The video is turned off before the panel collapses, so it does not go on behind the
            // locked description.
            WB_SkillDescriptionUI->SetVideoShown(false);
        }
        WB_SkillDescriptionUI->SetVisibility(bLocked ? ESlateVisibility::Collapsed
                                                     : ESlateVisibility::SelfHitTestInvisible);
    }
    SetVisibilityOf(WB_LockSkillDescriptionUI,
                    bLocked ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

// Callers must have checked that WB_EquipSkillList exists, as both of them do.
void UCodexMenuWidget::LeaveSkillList()
{
    WB_EquipSkillList->OnLoseFocus();
    // Marks the frame so that OnReturn can tell whether the same key press already closed the
    // list.
    SkillListLeftFrame = GFrameCounter;
}

void UCodexMenuWidget::HandleSkillListBack()
{
    // Both the list and the return key can lead here for one press. After the first call the list
    // is no longer focused, so the second does nothing.
    if (!WB_EquipSkillList || !WB_EquipSkillList->IsFocusing())
    {
        return;
    }
    LeaveSkillList();
    if (!SelectedSkillCategory)
    {
        return;
    }
    CancelPendingHandle();
    TWeakObjectPtr<UCodexMenuWidget> WeakThis = this;
    // Focus is set on the next core tick instead of inside the current input event, whose own
    // handling could still move it. A delay of 0 means the next tick, and returning false makes it
    // run once.
    PendingHandle = FTSTicker::GetCoreTicker().AddTicker(
        [WeakThis](float)
        {
            if (UCodexMenuWidget* Menu = WeakThis.Get())
            {
                // Cleared first, so that CancelPendingHandle does not later try to remove a ticker
                // that has already run.
                Menu->PendingHandle.Reset();
                if (Menu->SelectedSkillCategory)
                {
                    Menu->SelectedSkillCategory->SetKeyboardFocus();
                }
            }
            return false;
        },
        0.0f);
}

void UCodexMenuWidget::CancelPendingHandle()
{
    if (PendingHandle.IsValid())
    {
        FTSTicker::RemoveTicker(PendingHandle);
        PendingHandle.Reset();
    }
}

// ---- Input and leaving --------------------------------------------------------------------------------

FReply UCodexMenuWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    // Both panels must be visible, so the video keys keep their usual meaning in the other
    // categories and while the locked description is shown. The test also guarantees a non-null
    // description panel for the toggle below.
    const bool bSkillPanelsShown = SkillLayout && SkillLayout->IsVisible() && WB_SkillDescriptionUI &&
                                   WB_SkillDescriptionUI->IsVisible();
    if (bSkillPanelsShown && ShowVideoKeys.Contains(InKeyEvent.GetKey()))
    {
        WB_SkillDescriptionUI->SetVideoShown(!WB_SkillDescriptionUI->IsVideoShown());
        return FReply::Handled();
    }
    return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
}

void UCodexMenuWidget::OnReturn_Implementation()
{
    if (bClosing)
    {
        return;
    }
    // The first return only steps out of the skill list; another one is needed to leave the menu.
    if (WB_EquipSkillList && WB_EquipSkillList->IsFocusing())
    {
        PlayUISound(EUISound::Back);
        HandleSkillListBack();
        return;
    }
    // If the list was left in frame 500, a return in frame 500 belongs to the same press and is
    // ignored, while one in frame 501 closes the menu.
    if (GFrameCounter != SkillListLeftFrame)
    {
        PlayUISound(EUISound::Back);
        BeginClose();
    }
}

void UCodexMenuWidget::HandleActionBarBack()
{
    // Follows the same two steps as the return key, but without the frame test.
    if (WB_EquipSkillList && WB_EquipSkillList->IsFocusing())
    {
        HandleSkillListBack();
        return;
    }
    BeginClose();
}

void UCodexMenuWidget::BeginClose()
{
    if (bClosing)
    {
        return;
    }
    bClosing = true;
    // Ends a header click's lock before input is switched off, since cancelling it turns menu
    // input on and its ticker would do the same in the middle of the closing.
    CancelCategoryInputLock();
    CancelPendingHandle();
    SetAllowMenuInput(false);
    if (EntranceAnim)
    {
        // HandleEntranceAnimFinished completes the closing when the reversed animation ends, so
        // bClosing has to stay true until then.
        PlayAnimation(EntranceAnim, 0.0f, 1, EUMGSequencePlayMode::Reverse, 1.0f);
        return;
    }
    // Without an animation no finish event will come, so the same closing steps are done here
    // directly.
    bClosing = false;
    SetAllowMenuInput(true);
    ReturnToParent(false, 0);
}

void UCodexMenuWidget::HandleEntranceAnimFinished()
{
    // The opening run of the animation ends here too, and it must not leave the menu.
    if (!bClosing)
    {
        return;
    }
    // The flag is cleared and input restored before leaving, so a NativeDestruct caused by
    // ReturnToParent finds nothing left to undo.
    bClosing = false;
    SetAllowMenuInput(true);
    ReturnToParent(false, 0);
}

FString UCodexMenuWidget::DescribeForDump() const
{
    FString Expanded;
    for (const UCodexCategoryWidget* Header : Categories)
    {
        if (Header && Header->bExpanded)
        {
            FString Name = UEnum::GetValueAsString(Header->Category);
            Name.RemoveFromStart(TEXT("ECodexCategory::"));
            // Names after the first get a comma in front; with only the skill category open the
            // list is just Skill.
            Expanded += (Expanded.IsEmpty() ? TEXT("") : TEXT(",")) + Name;
        }
    }
    // A typical addition reads codex expanded=Skill items=10 amount=6/20, with closing at the end
    // while the menu is leaving.
    return Super::DescribeForDump() + FString::Printf(TEXT(" codex expanded=%s items=%d amount=%s%s"),
                                                      Expanded.IsEmpty() ? TEXT("none") : *Expanded,
                                                      Items.Num(),
                                                      Amount ? *Amount->GetText().ToString() : TEXT("-"),
                                                      bClosing ? TEXT(" closing") : TEXT(""));
}
