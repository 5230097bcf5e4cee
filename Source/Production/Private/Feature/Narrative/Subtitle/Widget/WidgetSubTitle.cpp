/*
 * Registers the widget class and exposes its two text blocks and its image to Blueprints; no
 * behaviour is defined here.
 */
#include "Feature/Narrative/Subtitle/Widget/WidgetSubTitle.h"

#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetSubTitle, "/Script/Production")
{
    REFLECT_PROPERTY(Class, NameTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SubTitleTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CutSceneImage, CPF_BlueprintVisible);
}
