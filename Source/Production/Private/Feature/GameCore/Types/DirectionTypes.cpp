/*
 * Gives the ESimpleDirection enumerators their reflected names.
 * DamageProperty::CalculateHitDirection branches on Left, Right and Backward and treats the other
 * values as a frontal attack.
 */
#include "Feature/GameCore/Types/DirectionTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESimpleDirection, "/Script/Production")
{
    Enum.Value(ESimpleDirection::None, "None");
    Enum.Value(ESimpleDirection::Forward, "Forward");
    Enum.Value(ESimpleDirection::Backward, "Backward");
    Enum.Value(ESimpleDirection::Left, "Left");
    Enum.Value(ESimpleDirection::Right, "Right");
    Enum.Value(ESimpleDirection::Above, "Above");
    Enum.Value(ESimpleDirection::Below, "Below");
}
