// UUIComponent: a piece of behaviour attached to a widget of a user widget's tree (or to the user
// widget itself) without a subclass of that widget: it follows the user widget on and off screen,
// OnConstruct when the user widget is constructed and OnDestruct when it is destructed.
//
// Rules a caller must know:
// - Components are made with UUserWidget::AddUIComponent; the user widget owns them. One added
//   while the user widget is on screen is constructed at once.
// - GetOwner is the widget the component was attached to (null once it is freed).
#pragma once

#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class UUserWidget;
class UWidget;

class UMG_API UUIComponent : public UObject
{
    DECLARE_CLASS(UUIComponent, UObject)
public:
    UWidget* GetOwner() const;

protected:
    friend class UUserWidget;
    virtual void OnConstruct() {}
    virtual void OnDestruct() {}

private:
    TWeakObjectPtr<UWidget> Owner;
};
