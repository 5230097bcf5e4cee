/*
 * Exposes the slow time calls to Blueprint and resolves the activation input action from a soft
 * reference on first use.
 */
#include "Feature/TimeEffect/PlayerAimBulletTimeComponent.h"

#include "InputAction.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerAimBulletTimeComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActivationInputAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LoadedInputAction, CPF_Transient);
    REFLECT_FUNCTION(Class, StartSlowTime, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopSlowTime, {}, FUNC_BlueprintCallable);
}

UInputAction* UPlayerAimBulletTimeComponent::GetActivationInputAction()
{
    // Loads synchronously once and then reuses the result; an unset reference returns null without
    // a load attempt.
    if (!LoadedInputAction && !ActivationInputAction.IsNull())
    {
        LoadedInputAction = ActivationInputAction.LoadSynchronous();
    }
    return LoadedInputAction;
}
