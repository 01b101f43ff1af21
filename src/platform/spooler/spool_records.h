// The JSON forms of the spooler's persisted records.
#pragma once

#include "spool_store.h"

#include <nlohmann/json.hpp>

namespace qd::spooler {

nlohmann::json PrinterToJson(const PrinterRecord& printer);
bool PrinterFromJson(const nlohmann::json& json, PrinterRecord& printer);
nlohmann::json DriverToJson(const DriverRecord& driver);
bool DriverFromJson(const nlohmann::json& json, DriverRecord& driver);
nlohmann::json FormToJson(const FormRecord& form);
bool FormFromJson(const nlohmann::json& json, FormRecord& form);

} // namespace qd::spooler
