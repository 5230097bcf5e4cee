#include "Feature/Enemy/BodyPartCutComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBodyPartCutComponent, "/Script/Production") {}

bool UBodyPartCutComponent::CutBodyPart(EBodyPart Part)
{
    if (Part == EBodyPart::None || IsBodyPartCut(Part))
    {
        return false;
    }
    CutParts |= uint8(1u << uint8(Part));
    return true;
}

void UBodyPartCutComponent::ResetBodyParts()
{
    CutParts = 0;
}

bool UBodyPartCutComponent::IsBodyPartCut(EBodyPart Part) const
{
    return (CutParts & (1u << uint8(Part))) != 0;
}
