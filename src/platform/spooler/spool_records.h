// The spooler's files and the JSON forms of its records: a printer's snapshot and the
// changes in its journal, and the lists of installed drivers and user forms.
#pragma once

#include "spool_store.h"

#include <qd/state_journal.h>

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

void ApplyPrinterChange(PrinterRecord& printer, PrinterChange change);

// The snapshot's text of a printer, and the journal's text of one change.
std::string PrinterSnapshotText(const PrinterRecord& printer);
std::string PrinterChangeText(const PrinterChange& change);

// Reads a printer from its files (`path` is the snapshot's), with its journal's changes
// made; false when the snapshot or a change cannot be read.
bool ReadPrinterFiles(const std::string& path, PrinterRecord& printer, StateJournal& journal);

// The list files of drivers and forms. Reading: ERROR_SUCCESS (no items when there is no
// file) or ERROR_BADDB. Writing replaces the file: ERROR_SUCCESS or the write's error.
DWORD ReadDrivers(const std::string& path, std::vector<DriverRecord>& drivers);
DWORD WriteDrivers(const std::string& path, const std::vector<DriverRecord>& drivers);
DWORD ReadForms(const std::string& path, std::vector<FormRecord>& forms);
DWORD WriteForms(const std::string& path, const std::vector<FormRecord>& forms);

} // namespace qd::spooler
