/*
 * Exposes the warm-up interface as Blueprint events and passes participants to one replaceable
 * handler.
 */
#include "Feature/GameCore/LevelWarmUpInterface.h"
#include "Feature/GameCore/LevelWarmUpRegistration.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevelWarmUpInterface, "/Script/Production")
{
    Class.Function(TEXT("BeginLevelWarmUp"), &ILevelWarmUpInterface::BeginLevelWarmUp, {},
                   FUNC_BlueprintEvent | FUNC_Event);
    Class.Function(TEXT("IsLevelWarmUpFinished"), &ILevelWarmUpInterface::IsLevelWarmUpFinished, {},
                   FUNC_BlueprintEvent | FUNC_Event | FUNC_Const);
}

TFunction<void(UObject*)>& FLevelWarmUpRegistration::RegisterWarmUp()
{
    // A local static is built on first use, so a handler can be installed even during static
    // initialisation.
    static TFunction<void(UObject*)> Registration;
    return Registration;
}

void FLevelWarmUpRegistration::Register(UObject* Participant)
{
    // With no handler installed, the participant is dropped, not queued.
    if (const TFunction<void(UObject*)>& Registration = RegisterWarmUp())
    {
        Registration(Participant);
    }
}
