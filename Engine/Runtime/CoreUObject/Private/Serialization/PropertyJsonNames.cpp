/*
 * Keeps a stack of name resolvers per thread, linked through Outer, of which only the innermost
 * answers; scopes must therefore end in reverse order, on the thread that began them.
 */
#include "Serialization/PropertyJsonNames.h"

namespace
{
thread_local FScopedJsonObjectNameResolver* GInnermostResolver = nullptr;
} // namespace

FScopedJsonObjectNameResolver::FScopedJsonObjectNameResolver(FResolveFn InResolve)
    : ResolveFn(MoveTemp(InResolve)), Outer(GInnermostResolver)
{
    GInnermostResolver = this;
}

FScopedJsonObjectNameResolver::~FScopedJsonObjectNameResolver()
{
    GInnermostResolver = Outer;
}

// True for Sword; false for /Game/Sword, Sword.Blade and an empty text.
bool FScopedJsonObjectNameResolver::IsBareName(const FString& Text)
{
    if (Text.IsEmpty())
    {
        return false;
    }
    for (const TCHAR Char : Text)
    {
        if (Char == '/' || Char == '.' || Char == ':')
        {
            return false;
        }
    }
    return true;
}

bool FScopedJsonObjectNameResolver::Resolve(const FString& Name, const UClass* PropertyClass, const FString& Where,
                                            UObject*& OutObject)
{
    FScopedJsonObjectNameResolver* Resolver = GInnermostResolver;
    // False sends the reader on to search by path. True with a null OutObject is an answer too:
    // the reader clears the reference and searches no further.
    return Resolver && Resolver->ResolveFn && Resolver->ResolveFn(Name, PropertyClass, Where, OutObject);
}
