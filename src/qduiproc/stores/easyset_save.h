// Saving a printer's favourites: the lists one Save changes (the shared favourites in the
// printer data, the personal ones and the display order in the user's key) are written as one
// whole. When a write fails, or the flush that puts them on the disk, every list the Save
// wrote gets its old values back, so a reader finds all the new lists or all the old ones.
// Each store's journal keeps room for its own roll-back, so that holds on a full disk too;
// only a process that dies between the values of a Save leaves a mix.
#pragma once

#include "easyset_order.h"
#include "easyset_store.h"

// What one Save writes; a part left null stays as it is.
struct EasySetSave {
    const EasySetBlob* shared;
    const EasySetBlob* personal;
    const EasySetOrderList* order;
};

// Writes the parts of the printer's lists, the shared one through a printer opened to
// administer it, the others into the user's key of the printer (created when missing):
// ERROR_SUCCESS, or the error of the first open, write or flush that failed.
DWORD WriteEasySetSave(LPCWSTR maker, LPCWSTR printerName, const EasySetSave& save);

// The list's favourites of the chosen kinds and its order, saved as one: TRUE, or FALSE with
// the error (ERROR_INVALID_PARAMETER for a kind of more than 30 favourites).
BOOL SaveEasySets(const EasySetList* list, LPCWSTR maker, LPCWSTR printerName, bool shared,
                  bool personal);
// One part of the list alone.
BOOL SaveSharedEasySets(const EasySetList* list, LPCWSTR printerName);
BOOL SavePersonalEasySets(const EasySetList* list, LPCWSTR maker, LPCWSTR printerName);
BOOL SaveEasySetOrder(const EasySetList* list, LPCWSTR maker, LPCWSTR printerName);
// A personal blob or an order, written alone.
BOOL WritePersonalEasySetBlob(LPCWSTR maker, LPCWSTR printerName, const EasySetBlob* blob);
BOOL WriteEasySetOrder(LPCWSTR maker, LPCWSTR printerName, const EasySetOrderList* order);
