/*
 * Registers an abstract profile class whose OnPropertyChange is left for Blueprint to implement,
 * and a function library with one Blueprint-callable function that returns -1 whatever its
 * argument.
 */
#include "PrismatiscapeBPLibrary.h"
#include "PrismatiscapeProfileBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPrismatiscapeProfileBase, "/Script/Prismatiscape", CLASS_Abstract)
{
    UPrismatiscapeProfileBase::RegisterReflection(Class);
}

void UPrismatiscapeProfileBase::RegisterReflection(TClassBuilder<UPrismatiscapeProfileBase>& Class)
{
    REFLECT_FUNCTION(Class, OnPropertyChange, {"PropertyName"}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(UPrismatiscapeBPLibrary, "/Script/Prismatiscape")
{
    REFLECT_STATIC_FUNCTION(Class, PrismatiscapeSampleFunction, {"Param"}, FUNC_BlueprintCallable);
}

float UPrismatiscapeBPLibrary::PrismatiscapeSampleFunction(float /*Param*/)
{
    return -1.0f;
}
