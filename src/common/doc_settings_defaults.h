// Default settings: the deliverable's default record (the template that its capability
// reader patches at load) and the filling of a fresh record from it.
#pragma once

#include "doc_settings.h"

// The built-in defaults: every field at its default value.
extern const DocSettings BuiltInDocSettings;

// The deliverable's process-wide default record. It starts with the built-in defaults; the
// deliverable's capability reader patches it once at load and only reads it afterwards.
extern DocSettings DocSettingsTemplate;

// Puts the built-in defaults back into DocSettingsTemplate.
void ResetDocSettingsTemplate();

// Fills a whole record with the defaults: constants, and the fields that the capability file
// may patch taken from DocSettingsTemplate. A null record is ignored.
void InitDocSettingsDefaults(DocSettings* record);
