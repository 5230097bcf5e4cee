/*
 * Registers the marking and aiming functions of the interface as events that Blueprints can
 * implement. Each is registered under a literal name, which implementing Blueprints depend on.
 */
#include "Feature/Combat/QuickShotInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UQuickShotInterface, "/Script/Production")
{
    constexpr auto Event = FUNC_Event | FUNC_BlueprintEvent;
    Class.Function(TEXT("CanMark"), &IQuickShotInterface::CanMark, {}, Event);
    Class.Function(TEXT("OnMark"), &IQuickShotInterface::OnMark, {}, Event);
    Class.Function(TEXT("OnUnMark"), &IQuickShotInterface::OnUnMark, {}, Event);
    Class.Function(TEXT("OnAim"), &IQuickShotInterface::OnAim, {}, Event);
    Class.Function(TEXT("OnUnAim"), &IQuickShotInterface::OnUnAim, {}, Event);
}
