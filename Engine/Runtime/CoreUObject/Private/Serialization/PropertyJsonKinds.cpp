#include "PropertyJsonKinds.h"

#include "PropertyJsonReader.h"
#include "PropertyJsonWriter.h"

namespace
{
using W = FPropertyJsonWriter;
using R = FPropertyJsonReader;

// In the order of EPropertyKind.
const FPropertyJsonKind Kinds[] = {
    {&W::Bool, &R::Bool},                           // Bool
    {&W::Integer, &R::Number},                      // Int8
    {&W::Integer, &R::Number},                      // Int16
    {&W::Integer, &R::Number},                      // Int32
    {&W::Integer, &R::Number},                      // Int64
    {&W::Integer, &R::Number},                      // Byte
    {&W::Integer, &R::Number},                      // UInt16
    {&W::Integer, &R::Number},                      // UInt32
    {&W::Integer, &R::Number},                      // UInt64
    {&W::Float, &R::Number},                        // Float
    {&W::Double, &R::Number},                       // Double
    {&W::Enum, &R::Enum},                           // Enum
    {&W::Name, &R::Name},                           // Name
    {&W::Str, &R::Str},                             // Str
    {&W::Text, &R::Text},                           // Text
    {&W::StructValue, &R::StructValue},             // Struct
    {&W::ObjectReference, &R::ObjectOrInstanced},   // Object
    {&W::ObjectReference, &R::ObjectReference},     // Class
    {&W::WeakObject, &R::ObjectReference},          // WeakObject
    {&W::SoftObject, &R::ObjectReference},          // SoftObject
    {&W::SoftObject, &R::ObjectReference},          // SoftClass
    {&W::Interface, &R::Interface},                 // Interface
    {&W::Array, &R::Array},                         // Array
    {&W::Map, &R::Map},                             // Map
    {&W::Set, &R::Set},                             // Set
    {&W::Delegate, &R::Delegate},                   // Delegate
    {&W::MulticastDelegate, &R::MulticastDelegate}, // MulticastDelegate
};
static_assert(sizeof(Kinds) / sizeof(Kinds[0]) == static_cast<SIZE_T>(EPropertyKind::MulticastDelegate) + 1,
              "every kind of property has its JSON functions");
} // namespace

const FPropertyJsonKind& GetPropertyJsonKind(EPropertyKind Kind)
{
    return Kinds[static_cast<SIZE_T>(Kind)];
}
