/*
 * Dispatches by kind of property through a fixed table of member functions.
 * FPropertyJsonReader::Value calls the Read column, and the readers of containers come back
 * through Value for their elements, so the table carries the whole recursion. Rows are found by
 * position: a new kind needs its row at the same place as in the enum.
 */
#include "PropertyJsonKinds.h"

#include "PropertyJsonReader.h"
#include "PropertyJsonStreamReader.h"
#include "PropertyJsonWriter.h"

namespace
{
using W = FPropertyJsonWriter;
using R = FPropertyJsonReader;
using S = FPropertyJsonStreamReader;

// In the order of EPropertyKind.
const FPropertyJsonKind Kinds[] = {
    {&W::Bool, &R::Bool, &S::Bool},                      // Bool
    {&W::Integer, &R::Number, &S::Number},               // Int8
    {&W::Integer, &R::Number, &S::Number},               // Int16
    {&W::Integer, &R::Number, &S::Number},               // Int32
    {&W::Integer, &R::Number, &S::Number},               // Int64
    {&W::Integer, &R::Number, &S::Number},               // Byte
    {&W::Integer, &R::Number, &S::Number},               // UInt16
    {&W::Integer, &R::Number, &S::Number},               // UInt32
    {&W::Integer, &R::Number, &S::Number},               // UInt64
    {&W::Float, &R::Number, &S::Number},                 // Float
    {&W::Double, &R::Number, &S::Number},                // Double
    {&W::Enum, &R::Enum},                                // Enum
    {&W::Name, &R::Name, &S::Name},                      // Name
    {&W::Str, &R::Str, &S::Str},                         // Str
    {&W::Text, &R::Text},                                // Text
    {&W::StructValue, &R::StructValue, &S::StructValue}, // Struct
    {&W::ObjectReference, &R::ObjectOrInstanced},        // Object
    {&W::ObjectReference, &R::ObjectReference},          // Class
    {&W::WeakObject, &R::ObjectReference},               // WeakObject
    {&W::SoftObject, &R::ObjectReference},               // SoftObject
    {&W::SoftObject, &R::ObjectReference},               // SoftClass
    {&W::Interface, &R::Interface},                      // Interface
    {&W::Array, &R::Array, &S::Array},                   // Array
    {&W::Map, &R::Map, &S::Map},                         // Map
    {&W::Set, &R::Set, &S::Set},                         // Set
    {&W::Delegate, &R::Delegate},                        // Delegate
    {&W::MulticastDelegate, &R::MulticastDelegate},      // MulticastDelegate
};
// Compares the count alone: 27 rows need a last enumerator of 26. Two swapped rows would still
// compile, and their functions would then cast values to the wrong type.
static_assert(sizeof(Kinds) / sizeof(Kinds[0]) == static_cast<SIZE_T>(EPropertyKind::MulticastDelegate) + 1,
              "every kind of property has its JSON functions");
} // namespace

// Kind becomes an index without a range check, so it must be a real enumerator. In the result
// Write and Read are set for every kind, while Stream is null for some, such as Enum and Text.
const FPropertyJsonKind& GetPropertyJsonKind(EPropertyKind Kind)
{
    return Kinds[static_cast<SIZE_T>(Kind)];
}
