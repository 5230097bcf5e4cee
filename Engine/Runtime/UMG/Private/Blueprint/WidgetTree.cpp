/*
 * Creates widgets owned by this tree and visits the ones reachable from RootWidget. The lookup and
 * listing methods both go through ForEachWidget, which hands its callback to the recursive Walk,
 * so they share one order: parent first, then children in slot order. An empty root simply yields
 * no visits.
 */
#include "Blueprint/WidgetTree.h"

#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetTree, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, RootWidget);
}

namespace
{
void Walk(UWidget* Widget, TFunctionRef<void(UWidget*)> Predicate)
{
    if (!Widget)
    {
        return;
    }
    Predicate(Widget);
    if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
    {
        // GetAllChildren returns a separate array, so a callback that adds or removes children of
        // this panel does not disturb the loop.
        for (UWidget* Child : Panel->GetAllChildren())
        {
            Walk(Child, Predicate);
        }
    }
}
} // namespace

UWidget* UWidgetTree::ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName)
{
    if (!WidgetClass || !WidgetClass->IsChildOf(UWidget::StaticClass()) ||
        WidgetClass->HasAnyClassFlags(CLASS_Abstract))
    {
        return nullptr;
    }
    if (WidgetClass->IsChildOf(UUserWidget::StaticClass()))
    {
        // A user widget takes its player from the user widget that owns this tree; with any other
        // outer the player is null.
        UUserWidget* Outer = Cast<UUserWidget>(GetOuter());
        return CreateWidget<UUserWidget>(Outer ? Outer->GetOwningPlayerController() : nullptr, WidgetClass,
                                         WidgetName, this);
    }
    return NewObject<UWidget>(this, WidgetClass, WidgetName);
}

UWidget* UWidgetTree::FindWidget(FName Name) const
{
    UWidget* Found = nullptr;
    ForEachWidget(
        [&](UWidget* Widget)
        {
            // The walk cannot stop early, so the Found check keeps the first match when names
            // repeat.
            if (!Found && Widget->GetFName() == Name)
            {
                Found = Widget;
            }
        });
    return Found;
}

void UWidgetTree::GetAllWidgets(TArray<UWidget*>& Widgets) const
{
    // Appends to Widgets; entries already in the array stay.
    ForEachWidget([&](UWidget* Widget) { Widgets.Add(Widget); });
}

void UWidgetTree::ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const
{
    Walk(RootWidget, Predicate);
}
