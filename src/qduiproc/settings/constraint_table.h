// The constraint rules of QDCSDATA.VPD beside this library, read once at attach into four
// arrays (rules, conditions, tokens, actions) that live until detach. Each rule refers to its
// own slice of the other three arrays. A file that promises more than it holds gives no
// larger arrays than the file could fill, and a rule whose slice would leave an array (or
// whose token count is negative) gets an empty slice, which never holds.
#pragma once

#include "sibling_file.h"

#include <common/constraint_format.h>
#include <windows.h>

struct ConstraintRule {
    int32_t kind;
    uint8_t conditionCount;
    const qd::ConstraintCondition* conditions; // null with an empty slice
    int32_t tokenCount;
    const int32_t* tokens;
    qd::ConstraintCondition targetFeature; // only its feature keyword is used
    qd::ConstraintCondition targetOption;  // only its option keyword is used
    uint8_t actionCount;
    const qd::ConstraintAction* actions;
};

struct ConstraintTable {
    qd::ConstraintFileHeader header; // its counts are those of the arrays below
    ConstraintRule* rules;
    qd::ConstraintCondition* conditions;
    int32_t* tokens;
    qd::ConstraintAction* actions;
};

extern ConstraintTable Constraints;

// Fills `header` and the arrays from QDCSDATA.VPD beside the module; without a file the
// header stays zeroed and each array holds one zeroed entry.
void LoadConstraintTable(HINSTANCE module, qd::ConstraintFileHeader* header);
// The same from the bytes of a rule file (none: no file).
void LoadConstraintBlock(const FileBlock& file, qd::ConstraintFileHeader* header);
// Frees the arrays and clears the header.
void FreeConstraintTable();
