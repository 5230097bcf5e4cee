// FRegistrationCheck: the start-up check that every class and struct the loaded modules declare
// has registered with the object system. Registration runs from static objects in each module's
// sources; a module that was not loaded whole, or a declaration whose registration was left out,
// shows up here instead of as a lookup that fails later.
//
// Rules a caller must know:
// - The build lists what each module declares (DECLARE_CLASS / DECLARE_STRUCT in its sources) in
//   a source it adds to every program and test binary linking the object system; that source adds
//   the list with AddDeclared at static-initialisation time.
// - FindUnregistered runs the queued registrations, then answers one line per declared type that
//   has no registered class or struct of its name ("Engine: class AActor"). Empty: all is well.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"

struct COREUOBJECT_API FDeclaredType
{
    const TCHAR* Module = nullptr;
    // True: a class (DECLARE_CLASS); false: a struct (DECLARE_STRUCT).
    bool bClass = true;
    // The C++ name as declared ("AActor", "FHitResult", "UE::Foo::UBar").
    const TCHAR* CppName = nullptr;
};

class COREUOBJECT_API FRegistrationCheck
{
public:
    // Adds a list that lives for the whole process. Returns true, for static registration.
    static bool AddDeclared(const FDeclaredType* Types, int32 Num);
    static int32 NumDeclared();
    static TArray<FString> FindUnregistered();
    // The same for a given list.
    static TArray<FString> FindUnregistered(const FDeclaredType* Types, int32 Num);
};
