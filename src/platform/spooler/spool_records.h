// The spooler's files and the JSON forms of its records: a printer's snapshot and the
// changes in its journal, and the lists of installed drivers and user forms.
#pragma once

#include "spool_store.h"

#include <machine/shaped_json.h>
#include <qd/state_journal.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

#include <string>
#include <vector>

namespace qd::spooler {

// One change of a printer: a value of its data set or deleted, or its settings replaced.
struct PrinterChange {
    enum Kind { kSetValue, kDeleteValue, kSettings };
    Kind kind = kSetValue;
    NamedValue value; // the value set, or the name of the value deleted
    PrinterFields settings;
};

// A printer in memory as its store's content, with the bytes its data and DEVMODE hold.
class PrinterContent final : public StoreContent {
public:
    // The printer kept in the file of this name, which its name must give (StateFileName).
    explicit PrinterContent(std::string fileName) : fileName_(std::move(fileName)) {}

    PrinterRecord record;

    std::string Load(std::string_view snapshot) override;
    void Clear() override;
    bool Apply(std::string_view change) override;
    std::string Snapshot() const override;
    uint64_t Bytes() const override { return bytes_; }

    void Make(PrinterChange change);
    static uint64_t AddedBytes(const PrinterChange& change);
    uint64_t DroppedBytes(const PrinterChange& change) const;

private:
    std::string fileName_;
    uint64_t bytes_ = 0;
};

// The snapshot's text of a printer, and the journal's text of one change.
std::string PrinterSnapshotText(const PrinterRecord& printer);
std::string PrinterChangeText(const PrinterChange& change);

// The items of the list files of drivers and forms (shared_list_file.h), their shapes, and
// back (false for a malformed item).
const machine::JsonShape& DriverShape();
const machine::JsonShape& FormShape();
nlohmann::json DriverToJson(const DriverRecord& driver);
bool DriverFromJson(const nlohmann::json& json, DriverRecord& driver);
nlohmann::json FormToJson(const FormRecord& form);
bool FormFromJson(const nlohmann::json& json, FormRecord& form);

} // namespace qd::spooler
