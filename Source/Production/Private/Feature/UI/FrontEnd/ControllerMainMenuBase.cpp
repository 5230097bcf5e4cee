/*
 * Gives a menu player controller two ways to handle its widgets. GoToWidget hands navigation to
 * the UINav component that the constructors create, while OpenWidget and CloseWidget look up a
 * widget by name through GetWidget and change its visibility. These two create nothing, so a
 * widget has to be in AllWidgets before its name has any effect.
 */
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"

#include "Blueprint/UserWidget.h"
#include "Sound/AmbientSound.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(MainMenuWidgetClass, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, WidgetClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, WidgetLayer, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(AControllerMainMenuBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WidgetsClass, CPF_Edit);
    // Blueprints may read the map but not assign it, and Transient keeps its runtime widgets out
    // of saved data.
    REFLECT_PROPERTY(Class, AllWidgets, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_PROPERTY(Class, UINavComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WatermarkWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, WatermarkZOrder, CPF_Edit);
    REFLECT_PROPERTY(Class, LogoWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, LogoAnimationName, CPF_Edit);
    REFLECT_PROPERTY(Class, MainMenuWidgetName, CPF_Edit);
    REFLECT_PROPERTY(Class, MenuMusicTag, CPF_Edit);
    REFLECT_PROPERTY(Class, MenuMusic, CPF_Transient);
    REFLECT_PROPERTY(Class, LogoWidget, CPF_Transient);
    REFLECT_FUNCTION(Class, GoToWidget, {"NewWidgetClass", "bRemoveParent", "bDestroyParent", "ZOrder"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OpenWidget, {"WidgetName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CloseWidget, {"WidgetName"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetWidget, {"WidgetName"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetAllWidgets, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetMenuMusic, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetUINavPCComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnFinishCreateWidget, {}, FUNC_BlueprintEvent);
    // Registered without Blueprint flags: it can be found by name through reflection, but graphs
    // are not offered it.
    REFLECT_FUNCTION(Class, HandleLogoFinished);
}

AControllerMainMenuBase::AControllerMainMenuBase()
{
    // CreateDefaultSubobject may be called only during construction. The subobject name is what
    // saved component settings are matched by, so changing it would detach them.
    UINavComponent = CreateDefaultSubobject<UUINavPCComponent>(TEXT("UINavPC"));
}

// Does the same set-up as the default constructor; a change to one belongs in the other as well,
// or the controller would depend on which one ran.
AControllerMainMenuBase::AControllerMainMenuBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    UINavComponent = CreateDefaultSubobject<UUINavPCComponent>(TEXT("UINavPC"));
}

UUINavWidget* AControllerMainMenuBase::GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass,
                                                  bool bRemoveParent, bool bDestroyParent, int32 ZOrder)
{
    // A null result can mean a missing component as well as whatever the component itself returns,
    // so callers have to check it.
    return UINavComponent ? UINavComponent->GoToWidget(NewWidgetClass, bRemoveParent, bDestroyParent, ZOrder)
                          : nullptr;
}

void AControllerMainMenuBase::OpenWidget(FName WidgetName)
{
    // An unknown name, or one stored with a null widget, is silently ignored.
    if (UUINavWidget* Widget = GetWidget(WidgetName))
    {
        Widget->SetVisibility(ESlateVisibility::Visible);
    }
}

void AControllerMainMenuBase::CloseWidget(FName WidgetName)
{
    if (UUINavWidget* Widget = GetWidget(WidgetName))
    {
        // Hidden keeps the widget's place in the layout and its entry in AllWidgets, so OpenWidget
        // can bring back the same instance with its state.
        Widget->SetVisibility(ESlateVisibility::Hidden);
    }
}

UUINavWidget* AControllerMainMenuBase::GetWidget(FName WidgetName) const
{
    // Find returns a pointer to the map's value, or null when the name is absent. The widget
    // pointer is copied out at once, because a later change to the map could move the value.
    UUINavWidget* const* Found = AllWidgets.Find(WidgetName);
    return Found ? *Found : nullptr;
}
