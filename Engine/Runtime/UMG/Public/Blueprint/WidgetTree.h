// UWidgetTree: the widgets of one user widget, under RootWidget. Widgets made with
// ConstructWidget belong to the tree. Walks do not enter the trees of nested user widgets.
#pragma once

#include "Components/Widget.h"
#include "Templates/Function.h"

class UMG_API UWidgetTree : public UObject
{
    DECLARE_CLASS(UWidgetTree, UObject)
public:
    UWidget* RootWidget = nullptr;

    template <class T = UWidget>
    T* ConstructWidget(UClass* WidgetClass = T::StaticClass(), FName WidgetName = NAME_None)
    {
        return Cast<T>(ConstructWidgetOfClass(WidgetClass, WidgetName));
    }
    UWidget* ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName);
    UWidget* FindWidget(FName Name) const;
    template <class T> T* FindWidget(FName Name) const { return Cast<T>(FindWidget(Name)); }
    // Every widget of the tree, root first, depth first.
    void GetAllWidgets(TArray<UWidget*>& Widgets) const;
    void ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const;
};
