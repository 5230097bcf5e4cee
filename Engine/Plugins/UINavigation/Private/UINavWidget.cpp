/*
 * Runs a menu: which component is current, how directions move between components, and how menus
 * open over one another and return. The navigable components are gathered from the widget tree on
 * each request, and their order there is the navigation order. Opening a menu links it to its
 * opener through ParentWidget; BecomeActive then registers it with the player's UUINavPCComponent,
 * sets the focus and reports setup, and ReturnToParent follows the link back. Events are offered
 * to script first and fall back to the native implementation.
 */
#include "UINavWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "UINavComponent.h"
#include "UINavCustomNavigation.h"
#include "UINavInputBox.h"
#include "UINavInputContainer.h"
#include "UINavOptionBox.h"
#include "UINavPCComponent.h"
#include "UINavPromptWidget.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UUINavWidget, "/Script/UINavigation")
{
    REFLECT_PROPERTY(Class, ParentWidget, CPF_Transient);
    REFLECT_PROPERTY(Class, NumberOfSections);
    REFLECT_PROPERTY(Class, TheSelector, CPF_Transient);
    REFLECT_PROPERTY(Class, SelectorPositioning);
    REFLECT_PROPERTY(Class, SelectorOffset);
    REFLECT_FUNCTION(Class, NavigateTo, {"Component", "bNotifyUINavPC"});
    REFLECT_FUNCTION(Class, GoToBuiltWidget, {"NewWidget", "bRemoveParent", "bDestroyParent", "ZOrder"});
    REFLECT_FUNCTION(Class, ReturnToParent, {"bRemoveAllParents", "ZOrder"});
    REFLECT_FUNCTION(Class, GetCurrentComponent);
    REFLECT_FUNCTION(Class, SetSelectorOffset, {"Offset"});
    REFLECT_FUNCTION(Class, UpdateSelectorLocation, {"Component"});
}

namespace
{
// The components of a tree, with the input buttons of the input containers and boxes in it.
void CollectNavComponents(const UWidgetTree* Tree, TArray<UUINavComponent*>& Components)
{
    if (!Tree)
    {
        return;
    }
    // The walk stays within one tree and does not enter nested user widgets, so the trees of input
    // containers and boxes are collected by recursion at their place in the order. Components
    // inside other nested user widgets are not found, and NavigateTo refuses them.
    Tree->ForEachWidget(
        [&Components](UWidget* Widget)
        {
            if (UUINavComponent* Component = Cast<UUINavComponent>(Widget))
            {
                Components.Add(Component);
            }
            else if (Cast<UUINavInputContainer>(Widget) || Cast<UUINavInputBox>(Widget))
            {
                CollectNavComponents(static_cast<UUserWidget*>(Widget)->WidgetTree, Components);
            }
        });
}
} // namespace

// The search starts at the owner of the widget, so passing a menu gives the menu around it, not
// the menu itself. Null input gives null.
UUINavWidget* UUINavWidget::FindOwningNavWidget(const UWidget* Widget)
{
    for (UUserWidget* Owner = Widget ? Widget->GetOwningUserWidget() : nullptr; Owner;
         Owner = Owner->GetOwningUserWidget())
    {
        if (UUINavWidget* Menu = Cast<UUINavWidget>(Owner))
        {
            return Menu;
        }
    }
    return nullptr;
}

TArray<UUINavComponent*> UUINavWidget::GetNavComponents() const
{
    TArray<UUINavComponent*> Components;
    CollectNavComponents(WidgetTree, Components);
    return Components;
}

UUINavComponent* UUINavWidget::GetCurrentComponent() const
{
    return CurrentComponent.Get();
}

// The first component in tree order, so rearranging the tree changes where a newly opened menu
// starts.
UUINavComponent* UUINavWidget::GetInitialFocusComponent()
{
    const TArray<UUINavComponent*> Components = GetNavComponents();
    return Components.IsEmpty() ? nullptr : Components[0];
}

// Null without an owning controller or without the component on it, so callers must check.
UUINavPCComponent* UUINavWidget::GetUINavPC() const
{
    APlayerController* Controller = GetOwningPlayerController();
    return Controller ? Controller->FindComponentByClass<UUINavPCComponent>() : nullptr;
}

bool UUINavWidget::NavigateTo(UUINavComponent* Component, bool bNotifyUINavPC)
{
    // A component of another menu is refused; otherwise CurrentComponent could point outside this
    // tree and stepping from it would lose its place.
    if (!IsValid(Component) || !GetNavComponents().Contains(Component))
    {
        return false;
    }
    UUINavComponent* From = CurrentComponent.Get();
    // Already being there counts as success but sends no events and does not set the focus again;
    // BecomeActive sets it itself for that reason.
    if (From == Component)
    {
        return true;
    }
    if (From)
    {
        From->OnNavigatedFrom();
    }
    // Set between the two calls, so OnNavigatedFrom still sees the old component as current and
    // OnNavigatedTo sees the new one.
    CurrentComponent = Component;
    Component->OnNavigatedTo();
    Component->SetKeyboardFocus();
    if (bNotifyUINavPC)
    {
        OnNavigate(From, Component);
    }
    return true;
}

void UUINavWidget::NavigateInDirection(EUINavigation Direction)
{
    const APlayerController* Player = GetOwningPlayer();
    const ULocalPlayer* LocalPlayer = Player ? Player->GetLocalPlayer() : nullptr;
    // A custom rule on the focused widget replaces the whole move, including the value change of a
    // horizontal component. Without a local player the focus of user 0 is asked.
    if (FUINavCustomNavigation::Run(
            UWidget::GetUserFocusedWidget(LocalPlayer ? LocalPlayer->GetControllerId() : 0), Direction))
    {
        return;
    }
    const TArray<UUINavComponent*> Components = GetNavComponents();
    if (Components.IsEmpty())
    {
        return;
    }
    bHasNavigation = true;
    UUINavComponent* Current = CurrentComponent.Get();
    // Left and right change the value of a horizontal component and leave the focus alone; up and
    // down still move past it. The option box steps first, so the event sees the new option.
    if (Current && Current->bIsHorizontal &&
        (Direction == EUINavigation::Left || Direction == EUINavigation::Right))
    {
        if (Direction == EUINavigation::Left)
        {
            if (UUINavOptionBox* Box = Cast<UUINavOptionBox>(Current))
            {
                Box->NavigateLeft();
            }
            OnHorizCompNavigateLeft(Current);
        }
        else
        {
            if (UUINavOptionBox* Box = Cast<UUINavOptionBox>(Current))
            {
                Box->NavigateRight();
            }
            OnHorizCompNavigateRight(Current);
        }
        return;
    }
    int32 Index = Current ? Components.Find(Current) : INDEX_NONE;
    // Nothing is current yet, or the current component has left the tree: any direction then
    // starts at the first component.
    if (Index == INDEX_NONE)
    {
        NavigateTo(Components[0]);
        return;
    }
    const bool bBack = Direction == EUINavigation::Up || Direction == EUINavigation::Left;
    // The ends do not wrap. With three components, down from index 2 gives 3, clamped to 2, and
    // NavigateTo then finds the same component and changes nothing.
    Index = FMath::Clamp(Index + (bBack ? -1 : 1), 0, Components.Num() - 1);
    // An input box hears which of its buttons is about to be reached, before the focus moves. The
    // comparison with Current keeps a clamped step from reporting again.
    if (UUINavInputBox* Box = Cast<UUINavInputBox>(Components[Index]->GetOwningUserWidget());
        Box && Components[Index] != Current)
    {
        Box->NativeOnInputButtonNavigatedTo(Components[Index]);
    }
    NavigateTo(Components[Index]);
}

FVector2D UUINavWidget::GetSelectorAnchor(const UWidget* Widget) const
{
    if (!Widget)
    {
        return FVector2D::ZeroVector;
    }
    const FGeometry Geometry = Widget->GetCachedGeometry();
    // A widget at (100, 50) of size (200, 40) with a positioning of 0.5 gives the anchor (200,
    // 70). The geometry is the cached one from the last layout, so a widget not yet laid out gives
    // no useful position.
    return Geometry.GetAbsolutePosition() + Geometry.GetAbsoluteSize() * SelectorPositioning;
}

UUINavComponent* UUINavWidget::GetSelectorComponent() const
{
    return SelectorComponent.Get();
}

void UUINavWidget::UpdateSelectorLocation(UUINavComponent* Component)
{
    if (!Component)
    {
        return;
    }
    SelectorComponent = Component;
    // The location is computed and stored even without a selector widget, so it can be read either
    // way.
    SelectorLocation = GetSelectorAnchor(Component) + SelectorOffset;
    if (TheSelector)
    {
        TheSelector->SetRenderTranslation(SelectorLocation);
    }
}

void UUINavWidget::SelectCurrent()
{
    // The component is held in a local, so OnSelect reports the one that was selected even if a
    // click handler has moved the focus or opened another menu.
    if (UUINavComponent* Component = CurrentComponent.Get())
    {
        Component->OnSelected();
        Component->OnClicked.Broadcast();
        if (Component->NavButton)
        {
            Component->NavButton->Click();
        }
        OnSelect(Component);
    }
}

void UUINavWidget::SetCurrentSection(int32 Section)
{
    if (NumberOfSections <= 0)
    {
        return;
    }
    // The second modulo is needed because the remainder of a negative number is negative in C++.
    // With 3 sections, -1 gives (-1 + 3) % 3 = 2 and 3 gives 0, so stepping past either end wraps.
    const int32 NewSection = ((Section % NumberOfSections) + NumberOfSections) % NumberOfSections;
    const int32 OldSection = CurrentSection;
    CurrentSection = NewSection;
    // Sent even when the section stays the same, as with a single section.
    OnChangedSection(OldSection, NewSection);
}

// ---- Menus --------------------------------------------------------------------------------------

UUINavWidget* UUINavWidget::GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                                       bool bDestroyParent, int32 ZOrder)
{
    UUINavWidget* NewWidget = CreateWidget<UUINavWidget>(GetOwningPlayerController(), NewWidgetClass.Get());
    return NewWidget ? GoToBuiltWidget(NewWidget, bRemoveParent, bDestroyParent, ZOrder) : nullptr;
}

// Returns null for an invalid widget or for this menu itself, which would otherwise become its own
// parent.
UUINavWidget* UUINavWidget::GoToBuiltWidget(UUINavWidget* NewWidget, bool bRemoveParent, bool bDestroyParent,
                                            int32 ZOrder)
{
    if (!IsValid(NewWidget) || NewWidget == this)
    {
        return nullptr;
    }
    // A menu laid in a panel (a page of this one) opens where it is: the menu around it stays.
    const bool bLaidInPanel = NewWidget->GetParent() != nullptr;
    // With bDestroyParent the new menu gets no parent, so returning from it closes it and leaves
    // no active menu.
    NewWidget->ParentWidget = bDestroyParent ? nullptr : this;
    // Remembers that this menu was taken off the screen and has to be added again on return. It
    // stays false when the menu remained visible or is not coming back.
    NewWidget->bParentRemoved = bRemoveParent && !bDestroyParent && !bLaidInPanel;
    if ((bRemoveParent || bDestroyParent) && !bLaidInPanel)
    {
        RemoveFromParent();
    }
    NewWidget->BecomeActive(ZOrder);
    return NewWidget;
}

void UUINavWidget::BecomeActive(int32 ZOrder)
{
    // A menu laid in a panel is already on screen through its parent, so only a free one is added
    // to the viewport.
    if (!IsInViewport() && !GetParent())
    {
        AddToViewport(ZOrder);
    }
    if (UUINavPCComponent* PC = GetUINavPC())
    {
        // Registered before the focus moves, so handlers called by the navigation already see this
        // menu as the active one.
        PC->SetActiveWidget(this);
    }
    // A menu that is returned to keeps its earlier component; only a menu without one starts at
    // the first.
    UUINavComponent* Initial = CurrentComponent.Get() ? CurrentComponent.Get() : GetInitialFocusComponent();
    if (Initial)
    {
        NavigateTo(Initial, false);
        Initial->SetKeyboardFocus();
    }
    else
    {
        SetKeyboardFocus();
    }
    // Reached on each activation, including a return from a child menu, so a handler must cope
    // with being called more than once.
    OnSetupCompleted();
}

void UUINavWidget::ClearReceivedReturnPress()
{
    // Clears the flag on this menu and on each menu in its chain of outer objects, so a page
    // inside another menu resets both.
    for (UObject* Outer = this; Outer; Outer = Outer->GetOuter())
    {
        if (UUINavWidget* Menu = Cast<UUINavWidget>(Outer))
        {
            Menu->bReceivedReturnPress = false;
        }
    }
}

UUINavPromptWidget* UUINavWidget::GoToPromptWidget(TSubclassOf<UUINavPromptWidget> PromptWidgetClass,
                                                   const FPromptWidgetDecided& Callback,
                                                   const FText& PromptTitle, const FText& PromptMessage,
                                                   bool bRemoveParent, int32 ZOrder)
{
    UUINavPromptWidget* Prompt =
        CreateWidget<UUINavPromptWidget>(GetOwningPlayerController(), PromptWidgetClass.Get());
    if (!Prompt)
    {
        return nullptr;
    }
    // Filled in before the prompt opens, because opening it already runs OnSetupCompleted, where
    // the texts may be read.
    Prompt->Title = PromptTitle;
    Prompt->Message = PromptMessage;
    Prompt->Callback = Callback;
    // The parent is never given up here, so the prompt can return to this menu before its callback
    // runs.
    return GoToBuiltWidget(Prompt, bRemoveParent, false, ZOrder) ? Prompt : nullptr;
}

void UUINavWidget::ReturnToParent(bool bRemoveAllParents, int32 ZOrder)
{
    // The link is copied and cleared first, so this menu can be opened again later from a
    // different parent.
    UUINavWidget* Parent = ParentWidget;
    const bool bWasParentRemoved = bParentRemoved;
    bParentRemoved = false;
    ParentWidget = nullptr;
    // A menu laid in a panel stays where it is and only gives up being active.
    if (!GetParent())
    {
        RemoveFromParent();
    }
    if (bRemoveAllParents)
    {
        for (UUINavWidget* Ancestor = Parent; Ancestor;)
        {
            // The next ancestor is read before the link is cut, otherwise the walk would stop
            // after the first one.
            UUINavWidget* Next = Ancestor->ParentWidget;
            Ancestor->ParentWidget = nullptr;
            Ancestor->RemoveFromParent();
            Ancestor = Next;
        }
        // With the whole chain closed there is no menu to go back to, so the code below clears the
        // active menu.
        Parent = nullptr;
    }
    if (IsValid(Parent))
    {
        if (bWasParentRemoved && !Parent->IsInViewport())
        {
            Parent->AddToViewport(ZOrder);
        }
        Parent->BecomeActive(ZOrder);
        return;
    }
    UUINavPCComponent* PC = GetUINavPC();
    // Only the active menu may clear the field; another one may have taken over by now.
    if (PC && PC->GetActiveWidget() == this)
    {
        PC->SetActiveWidget(nullptr);
    }
}

// ---- Events -------------------------------------------------------------------------------------

void UUINavWidget::OnNavigate(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    if (!DispatchScriptEvent(this, TEXT("OnNavigate"), FromComponent, ToComponent))
    {
        OnNavigate_Implementation(FromComponent, ToComponent);
    }
}

void UUINavWidget::OnStartSelect(UUINavComponent* Component)
{
    if (!DispatchScriptEvent(this, TEXT("OnStartSelect"), Component))
    {
        OnStartSelect_Implementation(Component);
    }
}

void UUINavWidget::OnStopSelect(UUINavComponent* Component)
{
    if (!DispatchScriptEvent(this, TEXT("OnStopSelect"), Component))
    {
        OnStopSelect_Implementation(Component);
    }
}

void UUINavWidget::OnSelect(UUINavComponent* Component)
{
    if (!DispatchScriptEvent(this, TEXT("OnSelect"), Component))
    {
        OnSelect_Implementation(Component);
    }
}

void UUINavWidget::OnReturn()
{
    if (!DispatchScriptEvent(this, TEXT("OnReturn")))
    {
        OnReturn_Implementation();
    }
}

void UUINavWidget::OnNext()
{
    if (!DispatchScriptEvent(this, TEXT("OnNext")))
    {
        OnNext_Implementation();
    }
}

void UUINavWidget::OnPrevious()
{
    if (!DispatchScriptEvent(this, TEXT("OnPrevious")))
    {
        OnPrevious_Implementation();
    }
}

void UUINavWidget::OnChangedSection(int32 FromIndex, int32 ToIndex)
{
    if (!DispatchScriptEvent(this, TEXT("OnChangedSection"), FromIndex, ToIndex))
    {
        OnChangedSection_Implementation(FromIndex, ToIndex);
    }
}

void UUINavWidget::OnHorizCompNavigateLeft(UUINavComponent* Component)
{
    if (!DispatchScriptEvent(this, TEXT("OnHorizCompNavigateLeft"), Component))
    {
        OnHorizCompNavigateLeft_Implementation(Component);
    }
}

void UUINavWidget::OnHorizCompNavigateRight(UUINavComponent* Component)
{
    if (!DispatchScriptEvent(this, TEXT("OnHorizCompNavigateRight"), Component))
    {
        OnHorizCompNavigateRight_Implementation(Component);
    }
}

void UUINavWidget::OnSetupCompleted()
{
    if (!DispatchScriptEvent(this, TEXT("OnSetupCompleted")))
    {
        OnSetupCompleted_Implementation();
    }
}

void UUINavWidget::OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent)
{
    (void)FromComponent;
    (void)ToComponent;
}

void UUINavWidget::OnSelect_Implementation(UUINavComponent* Component)
{
    (void)Component;
}

// Stepping the section is only the default: a script that handles OnNext replaces it and must
// change the section itself. SetCurrentSection wraps past the last one.
void UUINavWidget::OnNext_Implementation()
{
    SetCurrentSection(CurrentSection + 1);
}

void UUINavWidget::OnPrevious_Implementation()
{
    SetCurrentSection(CurrentSection - 1);
}

void UUINavWidget::NativeConstruct()
{
    Super::NativeConstruct();
}

void UUINavWidget::NativeDestruct()
{
    UUINavPCComponent* PC = GetUINavPC();
    // A menu opened in place of this one may already be active when this one is destructed; the
    // comparison keeps its registration intact.
    if (PC && PC->GetActiveWidget() == this)
    {
        PC->SetActiveWidget(nullptr);
    }
    Super::NativeDestruct();
}

FString UUINavWidget::DescribeForDump() const
{
    FString Out = Super::DescribeForDump();
    if (ParentWidget)
    {
        Out += TEXT(" parent=") + ParentWidget->GetName();
    }
    const UUINavPCComponent* PC = GetUINavPC();
    if (PC && PC->GetActiveWidget() == this)
    {
        Out += TEXT(" active-menu");
    }
    return Out;
}
