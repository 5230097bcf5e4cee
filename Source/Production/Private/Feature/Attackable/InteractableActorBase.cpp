/*
 * Registers the editable settings of an actor that can be interacted with, declares its
 * interactable interface and creates the widget interact component in the constructor.
 */
#include "Feature/Attackable/InteractableActorBase.h"

#include "Animation/AnimMontage.h"
#include "Blueprint/UserWidget.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AInteractableActorBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WidgetInteractComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    // Transient, so the widget instance is not saved with the actor; the template above is the
    // setting edited in its place.
    REFLECT_PROPERTY(Class, WidgetInteractable, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsForcePlayerRotateToActor, Edit);
    REFLECT_PROPERTY(Class, bIsIgnoreInteractDegree, Edit);
    REFLECT_PROPERTY(Class, InteractAnimation, Edit);
    REFLECT_PROPERTY(Class, OverrideInteractDegree, Edit);
    REFLECT_PROPERTY(Class, bIgnoreSoftTarget, Edit);
    Class.Interface<IInteractableInterface>();
}

AInteractableActorBase::AInteractableActorBase()
{
    WidgetInteractComp = CreateDefaultSubobject<UWidgetInteractComponent>(TEXT("WidgetInteractComp"));
    // Base constructors have finished by now, so the component hangs from whichever root they
    // chose.
    WidgetInteractComp->SetupAttachment(GetRootComponent());
}
