/*
 * Stores a value where the next event belongs and returns its final place.
 */
#include "JsonDocumentSink.h"

nlohmann::json& FJsonDocumentSink::Place(nlohmann::json&& Value)
{
    if (Open.empty())
    {
        Root = std::move(Value);
        return Root;
    }
    nlohmann::json& Container = *Open.back();
    if (Container.is_array())
    {
        Container.push_back(std::move(Value));
        return Container.back();
    }
    // A repeated key replaces the earlier value.
    nlohmann::json& Slot = Container[PendingKey];
    Slot = std::move(Value);
    return Slot;
}
