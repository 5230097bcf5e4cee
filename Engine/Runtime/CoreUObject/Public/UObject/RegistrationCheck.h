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
// - The collector keeps alive and clears only reflected object pointers: one whose reflect line
//   was forgotten dangles once its object is freed. The build lists the object-pointer members of
//   each module's reflected types (cmake/ObjectPointerScan.cmake), and FindUnreflectedPointers
//   answers one line per member that its registered type does not reflect. A member that does not
//   own its object on purpose says so with NOT_OWNED (UObject/ObjectMacros.h).
// - Test binaries run both checks before their first test; the host runs them in debug builds.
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

// An object-pointer member of a reflected type, as the build found it in the sources.
struct COREUOBJECT_API FObjectPointerMember
{
    const TCHAR* Module = nullptr;
    // True: a member of a class; false: of a struct.
    bool bClass = true;
    // The C++ names of the type that holds the member, of the member and of the pointed-to type.
    const TCHAR* OwnerName = nullptr;
    const TCHAR* Member = nullptr;
    const TCHAR* Pointee = nullptr;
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

    // Adds a list of members that lives for the whole process. Returns true, for static registration.
    static bool AddPointerMembers(const FObjectPointerMember* Members, int32 Num);
    static TArray<FString> FindUnreflectedPointers();
    // The same for a given list: one line per member whose pointee is a registered class and
    // which its registered type has no property for ("Engine: AActor::Owner (AActor*)").
    static TArray<FString> FindUnreflectedPointers(const FObjectPointerMember* Members, int32 Num);
};
