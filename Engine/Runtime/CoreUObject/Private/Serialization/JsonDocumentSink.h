// FJsonDocumentSink: builds the written events into a JSON document (the root given).
#pragma once

#include "JsonSink.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Turns writer events into a JSON tree under the caller's root, which must outlive the sink. Place
// sends each value to the root, the innermost open array or the slot of the last key. Begin events
// push the new container and End events pop it, so they must pair.
class FJsonDocumentSink final : public FJsonSink
{
public:
    explicit FJsonDocumentSink(nlohmann::json& InRoot) : Root(InRoot) {}

    void Null() override { Place(nlohmann::json(nullptr)); }
    void Bool(bool Value) override { Place(nlohmann::json(Value)); }
    void Int(int64 Value) override { Place(nlohmann::json(Value)); }
    void UInt(uint64 Value) override { Place(nlohmann::json(Value)); }
    void Double(double Value) override { Place(nlohmann::json(Value)); }
    void String(std::string_view Value) override { Place(nlohmann::json(std::string(Value))); }
    void Document(const nlohmann::json& Value) override { Place(nlohmann::json(Value)); }

    void BeginObject() override { Open.push_back(&Place(nlohmann::json::object())); }
    void Key(std::string_view Key) override { PendingKey.assign(Key); }
    void EndObject() override { Open.pop_back(); }
    void BeginArray() override { Open.push_back(&Place(nlohmann::json::array())); }
    void EndArray() override { Open.pop_back(); }

private:
    nlohmann::json& Place(nlohmann::json&& Value);

    nlohmann::json& Root;
    // The pointers stay good because a parent gains no elements while its child is open.
    std::vector<nlohmann::json*> Open;
    std::string PendingKey;
};
