/*
 * Registers the notify class and exposes its deflect, block-reaction and hit-tag settings to the
 * editor and Blueprints.
 */
#include "Feature/CombatNotify/NotifyAITemporarySpecialShield.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAITemporarySpecialShield, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bCanDeflect, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bShieldBlockReact, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ExceptionHitTag, CPF_Edit | CPF_BlueprintVisible);
}
