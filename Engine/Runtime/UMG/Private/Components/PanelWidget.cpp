/*
 * Owns the slots that tie child widgets to a panel and keeps three links in agreement: the panel's
 * Slots, the slot's Parent and Content, and the child's Slot. Adding and removing children update
 * all three, and screen notifications are passed down to the children. Removal by widget and
 * clearing both end in RemoveChildAt.
 */
#include "Components/PanelWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPanelWidget, "/Script/UMG", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Slots);
    REFLECT_FUNCTION(Class, AddChild, {"Content"});
    REFLECT_FUNCTION(Class, RemoveChild, {"Content"});
    REFLECT_FUNCTION(Class, RemoveChildAt, {"Index"});
    REFLECT_FUNCTION(Class, ClearChildren);
    REFLECT_FUNCTION(Class, GetChildrenCount);
    REFLECT_FUNCTION(Class, GetChildAt, {"Index"});
}

UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
    // Refuses a null child, the panel itself, and a second child in a single-child panel.
    if (!Content || Content == this || (!bCanHaveMultipleChildren && Slots.Num() > 0))
    {
        return nullptr;
    }
    // A widget sits in one panel at a time, so it leaves its old one first; re-adding a child to
    // the same panel moves it to the end.
    Content->RemoveFromParent();
    UPanelSlot* NewSlot = NewObject<UPanelSlot>(this, GetSlotClass());
    if (!NewSlot)
    {
        return nullptr;
    }
    NewSlot->Parent = this;
    NewSlot->Content = Content;
    Content->Slot = NewSlot;
    Slots.Add(NewSlot);
    OnSlotAdded(NewSlot);
    // In a panel that is off screen, the child is told later through the panel's own
    // NotifyAddedToScreen.
    if (IsOnScreen())
    {
        Content->NotifyAddedToScreen();
    }
    return NewSlot;
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
    if (!Slots.IsValidIndex(Index))
    {
        return false;
    }
    UPanelSlot* OldSlot = Slots[Index];
    Slots.RemoveAt(Index);
    // The slot has left Slots, but its Content and Parent are still set for the hook to read.
    OnSlotRemoved(OldSlot);
    if (UWidget* Content = OldSlot->Content)
    {
        Content->Slot = nullptr;
        // Sent even if the panel was not on screen, so overrides have to check their own state.
        Content->NotifyRemovedFromScreen();
    }
    OldSlot->Content = nullptr;
    OldSlot->Parent = nullptr;
    OldSlot->MarkAsGarbage();
    return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
    return RemoveChildAt(GetChildIndex(Content));
}

void UPanelWidget::ClearChildren()
{
    while (!Slots.IsEmpty())
    {
        // Taking the last slot each time means no remaining slot has to shift.
        RemoveChildAt(Slots.Num() - 1);
    }
}

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
    return Slots.IsValidIndex(Index) && Slots[Index] ? Slots[Index]->Content : nullptr;
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
    // The null test stops a null Content from matching an empty slot; the result is INDEX_NONE,
    // which makes RemoveChild return false.
    for (int32 Index = 0; Content && Index < Slots.Num(); ++Index)
    {
        if (Slots[Index] && Slots[Index]->Content == Content)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

// Empty slots are skipped, so a position in this array can differ from the slot index used by
// GetChildAt.
TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
    TArray<UWidget*> Children;
    for (const UPanelSlot* Each : Slots)
    {
        if (Each && Each->Content)
        {
            Children.Add(Each->Content);
        }
    }
    return Children;
}

void UPanelWidget::NotifyAddedToScreen()
{
    // Loops over a copy, so a child may change this panel's slots while being notified.
    for (UWidget* Child : GetAllChildren())
    {
        Child->NotifyAddedToScreen();
    }
}

void UPanelWidget::NotifyRemovedFromScreen()
{
    for (UWidget* Child : GetAllChildren())
    {
        Child->NotifyRemovedFromScreen();
    }
}
