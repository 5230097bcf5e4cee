// Writes of a planted gameplay event log (UGameplayEventLog) for the event-log document check's own
// test: one documented type, one undocumented, and one whose type is not a literal.
void PlantedWrites(UGameplayEventLog* Log, const char* Computed)
{
    Log->Write(nullptr, "PlantedDocumented", Fields{});
    Log->Write(nullptr, bFlag ? "PlantedUndocumented" : "PlantedDocumented", Fields{{"a", f(1, 2)}});
    // Write(nullptr, "PlantedInAComment", {}) is no write.
    Log->Write(nullptr, Computed, Fields{});
}
