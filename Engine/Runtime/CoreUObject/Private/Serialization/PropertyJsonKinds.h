// The one place that says, for each kind of property, which function writes its values to JSON
// and which reads them back, from a document and straight from text (none: the text reader reads
// the value as a document of its own and hands it to the document reader).
#pragma once

#include "UObject/UnrealType.h"

#include <nlohmann/json_fwd.hpp>

class FPropertyJsonReader;
class FPropertyJsonStreamReader;
class FPropertyJsonWriter;

struct FPropertyJsonKind
{
    bool (FPropertyJsonWriter::*Write)(const FProperty* Property, const void* Value) = nullptr;
    bool (FPropertyJsonReader::*Read)(const nlohmann::json& In, const FProperty* Property,
                                      void* Value) = nullptr;
    bool (FPropertyJsonStreamReader::*Stream)(const FProperty* Property, void* Value) = nullptr;
};

const FPropertyJsonKind& GetPropertyJsonKind(EPropertyKind Kind);
