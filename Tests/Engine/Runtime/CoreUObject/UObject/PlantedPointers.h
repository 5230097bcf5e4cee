// A reflected class with object pointers planted for the registration check's test: the build
// scans this header as it scans the modules, and the test checks what the scan found against the
// class as it registered. Only Reflected has a reflect line.
#pragma once

#include "Containers/Array.h"
#include "UObject/Object.h"

// A plain type whose name reads like an object's: pointers to it are no object pointers.
struct UPlainHelper
{
    int32 Value = 0;
};

class UPlantedPointers : public UObject
{
    DECLARE_CLASS(UPlantedPointers, UObject)
public:
    UPlantedPointers* Reflected = nullptr;
    UPlantedPointers* Unreflected = nullptr;
    TArray<UPlantedPointers*> UnreflectedList;
    NOT_OWNED UObject* Holder = nullptr;
    UPlainHelper* Helper = nullptr;
    static UPlantedPointers* Latest;
    UPlantedPointers* GetReflected() const { return Reflected; }
    void Visit()
    {
        UPlantedPointers* Local = Reflected;
        (void)Local;
    }
};
