// UPanelWidget: a widget that holds children, each in a slot of the panel's slot class. Adding a
// child that sits in another panel moves it. Single-child panels (content widgets) refuse a
// second child.
#pragma once

#include "Components/PanelSlot.h"
#include "Components/Widget.h"

class UMG_API UPanelWidget : public UWidget
{
    DECLARE_CLASS(UPanelWidget, UWidget)
public:
    TArray<UPanelSlot*> Slots;

    // The new slot, or null (null child, the panel itself, or a full single-child panel).
    UPanelSlot* AddChild(UWidget* Content);
    bool RemoveChild(UWidget* Content);
    bool RemoveChildAt(int32 Index);
    void ClearChildren();
    int32 GetChildrenCount() const { return Slots.Num(); }
    UWidget* GetChildAt(int32 Index) const;
    int32 GetChildIndex(const UWidget* Content) const;
    bool HasChild(const UWidget* Content) const { return GetChildIndex(Content) != INDEX_NONE; }
    TArray<UWidget*> GetAllChildren() const;
    bool CanHaveMultipleChildren() const { return bCanHaveMultipleChildren; }

    void GetDumpChildren(TArray<UWidget*>& OutChildren) const override { OutChildren = GetAllChildren(); }
    void NotifyAddedToScreen() override;
    void NotifyRemovedFromScreen() override;

protected:
    virtual UClass* GetSlotClass() const { return UPanelSlot::StaticClass(); }
    virtual void OnSlotAdded(UPanelSlot* InSlot) { (void)InSlot; }
    virtual void OnSlotRemoved(UPanelSlot* InSlot) { (void)InSlot; }

    bool bCanHaveMultipleChildren = true;
};
