/*
 * Registers a decal component's material, size and sort order as editable, Blueprint-visible
 * properties. The default constructor delegates to the initializer one, so setup added there
 * covers both ways of construction.
 */
#include "Components/DecalComponent.h"

#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDecalComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, DecalMaterial, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DecalSize, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SortOrder, CPF_Edit | CPF_BlueprintVisible);
}

UDecalComponent::UDecalComponent() : UDecalComponent(FObjectInitializer::Get()) {}

UDecalComponent::UDecalComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
