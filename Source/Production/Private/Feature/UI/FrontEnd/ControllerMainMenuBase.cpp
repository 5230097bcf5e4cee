#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"

#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AControllerMainMenuBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, UINavComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, GoToWidget, {"NewWidgetClass", "bRemoveParent", "bDestroyParent", "ZOrder"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetUINavPCComponent, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AControllerMainMenuBase::AControllerMainMenuBase()
{
    UINavComponent = CreateDefaultSubobject<UUINavPCComponent>(TEXT("UINavPC"));
}

AControllerMainMenuBase::AControllerMainMenuBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    UINavComponent = CreateDefaultSubobject<UUINavPCComponent>(TEXT("UINavPC"));
}

UUINavWidget* AControllerMainMenuBase::GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass,
                                                  bool bRemoveParent, bool bDestroyParent, int32 ZOrder)
{
    return UINavComponent ? UINavComponent->GoToWidget(NewWidgetClass, bRemoveParent, bDestroyParent, ZOrder)
                          : nullptr;
}
