// Object references by bare name while JSON is read into properties. A reader of object
// references (FPropertyJson's JSON-to-property reads) hands a reference written as a bare name
// ("Runner": no '/', '.' or ':') to the innermost resolver in scope before it looks the name up
// among all live objects, so that a caller (the map loader) can resolve names against its own set
// of objects (the actors of the level being loaded).
//
// Rules a caller must know:
// - Game thread only: the scope is one per thread, nested scopes stack, the innermost answers.
// - The resolver answers true when the name is its to resolve: OutObject (null clears the
//   reference) is then taken, and checked against the property's class like any other reference;
//   false lets the usual lookup go on.
// - Where is the property's place in the read ("GuidanceDatas.[0].GuidanceSpline"): its first
//   part is the top-level property.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/Function.h"

class UClass;
class UObject;

class COREUOBJECT_API FScopedJsonObjectNameResolver
{
public:
    using FResolveFn =
        TFunction<bool(const FString& Name, const UClass* PropertyClass, const FString& Where, UObject*& OutObject)>;

    explicit FScopedJsonObjectNameResolver(FResolveFn InResolve);
    ~FScopedJsonObjectNameResolver();
    FScopedJsonObjectNameResolver(const FScopedJsonObjectNameResolver&) = delete;
    FScopedJsonObjectNameResolver& operator=(const FScopedJsonObjectNameResolver&) = delete;

    // A reference text without '/', '.' or ':'.
    static bool IsBareName(const FString& Text);
    // Asks the innermost resolver in scope; false when there is none or it declines.
    static bool Resolve(const FString& Name, const UClass* PropertyClass, const FString& Where, UObject*& OutObject);

private:
    FResolveFn ResolveFn;
    FScopedJsonObjectNameResolver* Outer = nullptr;
};
