/*
 * Runs a paged skill menu: four page widgets share one canvas, and CurrentPage decides which of
 * them is visible and which takes focus. NativeConstruct finds the player, binds the skill-learned
 * delegates and the currency display, and resets the page state. Later page changes go through
 * MoveToPage or MovePage, which record the page being left, update visibility and focus, then
 * raise a script event. When a passive skill is learned on either passive page, the delegate leads
 * back to RefreshSkillSetup, so the equip page shows the new level. NativeDestruct removes those
 * delegate bindings again.
 */
#include "Feature/Player/Controller/Widget/Skill/SkillMenuUI.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Codex/CodexMenuWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CurrencyDisplayWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillSetupWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/PassiveSkillWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerComponent.h"
#include "Kismet/GameplayStatics.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(USkillMenuUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillCanvas);
    REFLECT_PROPERTY(Class, CurrencyDisplay);
    REFLECT_PROPERTY(Class, EquipSkillUI);
    REFLECT_PROPERTY(Class, PassiveSkillUI);
    REFLECT_PROPERTY(Class, DefenseSkillUI);
    REFLECT_PROPERTY(Class, CodexUI);
    REFLECT_PROPERTY(Class, PreviousPage, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentPage, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_FUNCTION(Class, MovePage, {"Offset"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, MoveToPage, {"InPage"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, NavigateToMenu, {"Widget"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RefreshSkillSetup, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SelectComponent, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ToggleDescription, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnMoveToPageEvent, {"InPage"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnResetPage, {}, FUNC_BlueprintEvent);
}

void USkillMenuUI::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // A tree that already has a root comes from a designed layout and is left untouched; the code
    // below only supplies a fallback. The widget names there match the property names registered
    // above, so renaming one means renaming the other.
    if (Tree.RootWidget)
    {
        return;
    }
    UCanvasPanel* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("SkillMenuRoot")));
    Tree.RootWidget = Root;
    UCanvasPanel* Canvas = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("SkillCanvas")));
    Root->AddChild(Canvas);
    Canvas->AddChild(Tree.ConstructWidget<UEquipSkillWidget>(UEquipSkillWidget::StaticClass(), FName(TEXT("EquipSkillUI"))));
    Canvas->AddChild(Tree.ConstructWidget<UPassiveSkillWidget>(UPassiveSkillWidget::StaticClass(), FName(TEXT("PassiveSkillUI"))));
    Canvas->AddChild(Tree.ConstructWidget<UPassiveSkillWidget>(UPassiveSkillWidget::StaticClass(), FName(TEXT("DefenseSkillUI"))));
    Canvas->AddChild(
        Tree.ConstructWidget<UCodexMenuWidget>(UCodexMenuWidget::StaticClass(), FName(TEXT("CodexUI"))));
    Canvas->AddChild(Tree.ConstructWidget<UCurrencyDisplayWidget>(UCurrencyDisplayWidget::StaticClass(), FName(TEXT("CurrencyDisplay"))));
}

void USkillMenuUI::NativeConstruct()
{
    Super::NativeConstruct();
    PlayerCharacter = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    // Without a player character of the expected class nothing is bound and the page state is not
    // reset, so SkillManager and CurrencyComponent keep whatever they held before.
    if (!Player)
    {
        return;
    }
    SkillManager = Player->GetSkillManagerComponent();
    for (UPassiveSkillWidget* Page : {PassiveSkillUI, DefenseSkillUI})
    {
        if (Page)
        {
            // The unique form matters because a widget can be constructed more than once in its
            // life; a plain add would bind the same handler twice.
            Page->OnPassiveSkillLearned.AddUniqueDynamic(this, &USkillMenuUI::RefreshSkillSetup);
        }
    }
    if (UPlayerCurrencyComponent* Currency = Player->GetPlayerCurrencyComponent())
    {
        CurrencyComponent = Currency;
        if (CurrencyDisplay)
        {
            CurrencyDisplay->BindToComponent(Currency);
        }
    }
    // Both pages are set before OnResetPage, so a script handling that event reads the fresh state
    // rather than the pages from an earlier opening.
    PreviousPage = ESkillMenuPage::Ignite;
    CurrentPage = ESkillMenuPage::Instant;
    OnResetPage();
    if (EquipSkillUI)
    {
        EquipSkillUI->OnFocus();
    }
}

void USkillMenuUI::NativeDestruct()
{
    Super::NativeDestruct();
    // Mirrors the binding loop in NativeConstruct; a page added to one list has to be added to the
    // other, or its delegate keeps a binding to this menu.
    for (UPassiveSkillWidget* Page : {PassiveSkillUI, DefenseSkillUI})
    {
        if (Page)
        {
            Page->OnPassiveSkillLearned.RemoveDynamic(this, &USkillMenuUI::RefreshSkillSetup);
        }
    }
}

// The single mapping from page to widget, used for visibility and for the dump. Null means either
// an unbound widget or a value that names no page, so callers must check the result.
UWidget* USkillMenuUI::GetPageWidget(ESkillMenuPage Page) const
{
    switch (Page)
    {
    case ESkillMenuPage::Instant: return EquipSkillUI;
    case ESkillMenuPage::Ignite: return PassiveSkillUI;
    case ESkillMenuPage::Charm: return DefenseSkillUI;
    case ESkillMenuPage::InnerPower: return CodexUI;
    default: return nullptr;
    }
}

void USkillMenuUI::ApplyPageVisibility()
{
    for (ESkillMenuPage Page : {ESkillMenuPage::Instant, ESkillMenuPage::Ignite, ESkillMenuPage::Charm,
                                ESkillMenuPage::InnerPower})
    {
        if (UWidget* Widget = GetPageWidget(Page))
        {
            const bool bCurrent = Page == CurrentPage;
            // Opacity and visibility are changed together. Collapsed also takes the hidden page
            // out of layout, so it neither occupies space nor receives input.
            Widget->SetRenderOpacity(bCurrent ? 1.0f : 0.0f);
            Widget->SetVisibility(bCurrent ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
        }
    }
}

void USkillMenuUI::FocusPage(ESkillMenuPage Page)
{
    // An unbound page is skipped.
    switch (Page)
    {
    case ESkillMenuPage::Instant:
        if (EquipSkillUI)
        {
            EquipSkillUI->OnFocus();
        }
        break;
    case ESkillMenuPage::Ignite:
    case ESkillMenuPage::Charm:
        // Both passive pages use the same widget class, so one branch serves them and only the
        // instance differs.
        if (UPassiveSkillWidget* Passive = Page == ESkillMenuPage::Ignite ? PassiveSkillUI : DefenseSkillUI)
        {
            Passive->OnFocus();
        }
        break;
    case ESkillMenuPage::InnerPower:
        if (CodexUI)
        {
            CodexUI->SetKeyboardFocus();
        }
        break;
    default: break;
    }
}

// Jumps straight to a page, without wrapping or checking the value. Asking for the current page
// still runs every step and leaves PreviousPage equal to CurrentPage.
void USkillMenuUI::MoveToPage(ESkillMenuPage InPage)
{
    PreviousPage = CurrentPage;
    CurrentPage = InPage;
    ApplyPageVisibility();
    FocusPage(CurrentPage);
    OnMoveToPageEvent(CurrentPage);
}

void USkillMenuUI::MovePage(int32 Offset)
{
    PreviousPage = CurrentPage;
    // Wrapped into 0..1 also for a negative sum (which would otherwise name no page).
    const int64 Sum = static_cast<int64>(Offset) + 2 + static_cast<int64>(CurrentPage);
    // The remainder of a negative number is negative in C++, hence the second addition and
    // remainder. From page value 1 with Offset -4, Sum is -1, Sum % 2 is -1, and (-1 + 2) % 2
    // gives 1. The 64-bit sum keeps a very large Offset from overflowing. Only values 0 and 1 can
    // come out, so pages with higher values are reached through MoveToPage alone.
    CurrentPage = static_cast<ESkillMenuPage>(((Sum % 2) + 2) % 2);
    FocusPage(CurrentPage);
    ApplyPageVisibility();
    OnMoveToPageEvent(CurrentPage);
}

void USkillMenuUI::RefreshSkillSetup()
{
    if (!EquipSkillUI)
    {
        return;
    }
    if (EquipSkillUI->EquipSkillSetup)
    {
        // There may be no selected icon at the moment a skill is learned; the list below is
        // refreshed regardless.
        if (UUpgradeSkillIconWidget* Selected = EquipSkillUI->EquipSkillSetup->GetSelectingSkillIconWidget())
        {
            Selected->UpdateWidgetInfo();
        }
    }
    if (EquipSkillUI->EquipSkillList)
    {
        EquipSkillUI->EquipSkillList->RefreshCurrentIconLevel();
    }
}

void USkillMenuUI::SelectComponent()
{
    if (UUINavComponent* Component = GetCurrentComponent(); Component && Component->NavButton)
    {
        // Broadcasting the button's own click delegate runs the same handlers as a real click, so
        // keyboard or gamepad selection needs no separate path.
        Component->NavButton->OnClicked.Broadcast();
    }
}

void USkillMenuUI::NavigateToMenu(UWidget* Widget)
{
    // The canvas can only be moved when it sits in a canvas slot itself. A null Widget, an unbound
    // SkillCanvas or another kind of parent panel ends the call with nothing moved.
    UCanvasPanelSlot* CanvasSlot = Widget && SkillCanvas ? Cast<UCanvasPanelSlot>(SkillCanvas->Slot) : nullptr;
    if (!CanvasSlot)
    {
        return;
    }
    const UCanvasPanelSlot* Target = Cast<UCanvasPanelSlot>(Widget->Slot);
    // The canvas takes over the target's slot position unchanged, for example (200, 0) for a
    // widget placed at (200, 0). A target outside a canvas panel has no such position and sends
    // the canvas to the origin.
    CanvasSlot->SetPosition(Target ? Target->GetPosition() : FVector2D::ZeroVector);
}

void USkillMenuUI::ToggleDescription()
{
    // The menu owns the flag and copies it to the three description panels, which keeps them in
    // step whichever page is open. It flips even when no panel is bound.
    bShowSkillLore = !bShowSkillLore;
    USkillDescriptionWidget* Panels[] = {EquipSkillUI ? EquipSkillUI->SkillDescriptionUI : nullptr,
                                         PassiveSkillUI ? PassiveSkillUI->SkillDescriptionUI : nullptr,
                                         DefenseSkillUI ? DefenseSkillUI->SkillDescriptionUI : nullptr};
    for (USkillDescriptionWidget* Panel : Panels)
    {
        if (Panel)
        {
            Panel->bShowLore = bShowSkillLore;
            Panel->RefreshDescriptionText();
        }
    }
}

void USkillMenuUI::OnMoveToPageEvent(ESkillMenuPage InPage)
{
    // The native implementation is a fallback, run only when the dispatch reports that no script
    // handled the event.
    if (!DispatchScriptEvent(this, TEXT("OnMoveToPageEvent"), InPage))
    {
        OnMoveToPageEvent_Implementation(InPage);
    }
}

void USkillMenuUI::OnResetPage()
{
    DispatchScriptEvent(this, TEXT("OnResetPage"));
}

FString USkillMenuUI::DescribeForDump() const
{
    FString Pages;
    for (ESkillMenuPage Page : {ESkillMenuPage::Instant, ESkillMenuPage::Ignite, ESkillMenuPage::Charm,
                                ESkillMenuPage::InnerPower})
    {
        FString Name = UEnum::GetValueAsString(Page);
        // The enum text carries its type name as a prefix; stripping it leaves entries such as
        // "Instant=bound" or "Charm=none", each preceded by a space.
        Name.RemoveFromStart(TEXT("ESkillMenuPage::"));
        Pages += FString::Printf(TEXT(" %s=%s"), *Name, GetPageWidget(Page) ? TEXT("bound") : TEXT("none"));
    }
    FString Current = UEnum::GetValueAsString(CurrentPage);
    Current.RemoveFromStart(TEXT("ESkillMenuPage::"));
    return Super::DescribeForDump() + FString::Printf(TEXT(" page=%s lore=%s pages:%s"), *Current,
                                                      bShowSkillLore ? TEXT("on") : TEXT("off"), *Pages);
}
