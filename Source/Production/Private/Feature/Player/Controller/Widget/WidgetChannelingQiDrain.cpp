/*
 * Registers a widget class whose progress bar is exposed to Blueprints.
 */
#include "Feature/Player/Controller/Widget/WidgetChannelingQiDrain.h"

#include "Components/ProgressBar.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetChannelingQiDrain, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ProgressBar, CPF_BlueprintVisible);
}
